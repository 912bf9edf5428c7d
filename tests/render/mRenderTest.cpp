#include "render/mRender.h"

#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "render/ViewPane.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The default scheme, rulers off, nothing selected or shown but what a test sets.
void ResetDrawingState()
{
    Settings = SettingsState{};
    for (size_t i = 0; i < Settings.Colors.size(); ++i) {
        Settings.Colors[i] = ColorTable[i].Default;
    }
    Settings.ShowRulers = false;
    Render = RenderState{};
}

QRgb Scheme(int entry)
{
    return SchemeColor(Settings.Colors[static_cast<size_t>(entry)]).rgb();
}

ViewState CentredView(QSize pane, int32_t zoom = 80)
{
    ViewState v;
    v.Zoom = zoom;
    RecenterViewState(v, pane);
    return v;
}

QImage DrawFrame(int16_t index, QSize pane, const ViewState& view)
{
    ViewBuffer buffer;
    DrawViewFrame(buffer, index, pane, view);
    return buffer.Image;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDrawingState(); }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        Render = RenderState{};
    }
};

// ---- View states -----------------------------------------------------------------

class ViewStateTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        host = std::make_unique<QWidget>();
        for (size_t i = 0; i < 3; ++i) {
            views[i] = new ViewPane(host.get());
            Render.pbView[i] = views[i];
        }
        depth = new ViewPane(host.get());
        Render.pbDepth = depth;
    }
    std::unique_ptr<QWidget> host;
    std::array<ViewPane*, 3> views{};
    ViewPane* depth = nullptr;
};

TEST_F(ViewStateTest, ResetPutsWorldZeroAtTheLeftOfTheCentreColumns)
{
    views[0]->resize(401, 300);
    depth->resize(53, 401);
    Render.Views[0] = ViewState{1, 2, 3, 4, 300};
    Render.Camera.Position = {9.0f, 9.0f, 9.0f};
    Render.SplitX = 0.2f;
    Settings.DepthHigh = 7.0f;
    ResetAllViews();
    const ViewState& v = Render.Views[0];
    EXPECT_EQ(v.OriginX, 200);
    EXPECT_EQ(v.OriginY, 150);
    EXPECT_EQ(v.PanX, 0);
    EXPECT_EQ(v.PanY, 0);
    EXPECT_EQ(v.Zoom, 80);
    EXPECT_EQ(Render.DepthView.OriginY, 200);
    EXPECT_EQ(Render.DepthView.Zoom, 80);
    EXPECT_EQ(Render.Camera.Position.Y, 3.0f);
    EXPECT_EQ(Render.Camera.Position.Z, 5.0f);
    EXPECT_EQ(Render.Camera.Rotation.X, -30.0f);
    EXPECT_EQ(Render.SplitX, 0.5f);
    EXPECT_EQ(Render.SplitY, 0.5f);
    EXPECT_EQ(Settings.DepthHigh, 7.0f);
    const QPointF zero = WorldToPane(OrthoTop, v, Vec3{});
    EXPECT_EQ(zero, QPointF(200, 150));
}

TEST_F(ViewStateTest, ResizeKeepsThePanAndMovesTheOrigin)
{
    views[1]->resize(400, 300);
    ResetAllViews();
    Render.Views[1].PanX = 30;
    Render.Views[1].PanY = -20;
    views[1]->resize(600, 400);
    RecenterAllViews();
    EXPECT_EQ(Render.Views[1].OriginX, 330);
    EXPECT_EQ(Render.Views[1].OriginY, 180);
    RecenterView(3);  // out of range: nothing happens
    RecenterView(-1);
}

TEST_F(ViewStateTest, HugePanHoldsTheOriginInRange)
{
    views[0]->resize(400, 300);
    Render.Views[0].PanX = INT32_MAX;
    Render.Views[0].PanY = INT32_MIN;
    RecenterView(0);
    EXPECT_EQ(Render.Views[0].OriginX, INT32_MAX);
    EXPECT_EQ(Render.Views[0].OriginY, INT32_MIN + 150);
}

struct MappingCase {
    int16_t View;
    Vec3 World;
    QPointF Pane;
};

TEST_F(RenderTest, WorldMapsToPaneAndBackInEveryView)
{
    const ViewState v{200, 150, 0, 0, 80};
    const MappingCase cases[] = {
        {OrthoTop, {1.0f, 7.0f, 0.5f}, {280, 190}},   // Z grows downwards
        {OrthoLeft, {7.0f, 1.0f, 0.5f}, {240, 70}},   // Z across, Y upwards
        {OrthoFront, {1.0f, 0.5f, 7.0f}, {280, 110}},  // X across, Y upwards
        {OrthoTop, {-2.5f, 0.0f, -1.25f}, {0, 50}},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(WorldToPane(c.View, v, c.World), c.Pane) << c.View;
        Vec3 back{-9.0f, -9.0f, -9.0f};
        PaneToWorld(c.View, v, c.Pane.x(), c.Pane.y(), back);
        EXPECT_EQ(WorldToPane(c.View, v, back), c.Pane) << c.View;
    }
    // The inverse writes only the view's two axes.
    Vec3 p{-9.0f, -9.0f, -9.0f};
    PaneToWorld(OrthoLeft, v, 240, 70, p);
    EXPECT_EQ(p.X, -9.0f);
    EXPECT_EQ(p.Z, 0.5f);
    EXPECT_EQ(p.Y, 1.0f);
}

TEST_F(RenderTest, EveryPanePixelSurvivesTheRoundTrip)
{
    const ViewState v{213, 97, 13, -53, 82};
    for (int16_t view = OrthoTop; view <= OrthoFront; ++view) {
        for (int x = -5; x < 420; x += 7) {
            for (int y = -5; y < 320; y += 11) {
                Vec3 p;
                PaneToWorld(view, v, x, y, p);
                const QPointF back = WorldToPane(view, v, p);
                ASSERT_EQ(PanePixel(back.x()), x) << view;
                ASSERT_EQ(PanePixel(back.y()), y) << view;
            }
        }
        const double depthRow = 123;
        EXPECT_EQ(PanePixel(DepthToPaneY(v, ToFloat32(PaneYToDepth(v, depthRow)))), depthRow);
    }
}

// ---- Grid arithmetic and labels ---------------------------------------------------

struct RangeCase {
    int32_t Size, Origin, Zoom;
    double A, B;
};

TEST(GridRange, EndsFollowTheCentreValueRoundedHalfToEven)
{
    const RangeCase cases[] = {
        {400, 200, 80, 2, -3},   // h / Z = 2.5 rounds to 2
        {300, 150, 80, 2, -2},   // 1.875 rounds to 2
        {400, 200, 10, 20, -20},
        {400, 240, 80, 2, -3},   // Round(0.5) = 0: the pan of half a unit is dropped
        {400, 280, 80, 4, -1},   // Round(2.5 + 1) = 4
        {400, 200, 0, 20, -20},  // an invalid zoom is held at 10
        {0, 0, 80, 0, 0},
    };
    for (const RangeCase& c : cases) {
        const GridRange r = GetGridRange(c.Size, c.Origin, c.Zoom);
        EXPECT_EQ(r.A, c.A) << c.Size << " " << c.Origin << " " << c.Zoom;
        EXPECT_EQ(r.B, c.B) << c.Size << " " << c.Origin << " " << c.Zoom;
    }
}

TEST(GridLines, ColourFollowsTheGridValue)
{
    const struct {
        double T;
        int Color;
    } cases[] = {{0, ColorGridCenter},   {10, ColorGridMajor},  {-20, ColorGridMajor}, {1, ColorGridNormal},
                 {-9, ColorGridNormal},  {0.5, ColorGridMinor}, {-0.5, ColorGridMinor}, {9.5, ColorGridMinor},
                 {-10.5, ColorGridMinor}, {1e9, ColorGridMajor}};
    for (const auto& c : cases) {
        EXPECT_EQ(GridLineColor(c.T), c.Color) << c.T;
    }
}

TEST(GridLines, LabelStepFollowsTheZoom)
{
    const struct {
        int32_t Zoom;
        double T;
        bool Labelled;
    } cases[] = {{80, 0.5, true},  {500, -1.5, true}, {79, 0.5, false}, {40, 3, true},   {40, -2.5, false},
                 {39, 3, false},   {20, -4, true},    {30, -3, false},  {19, 10, true},  {16, -5, true},
                 {16, -4, false},  {10, 2.5, false},  {16, 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(GridValueLabelled(c.T, c.Zoom), c.Labelled) << c.Zoom << " " << c.T;
    }
}

TEST_F(RenderTest, LabelsUseTheLocaleSeparatorAndNoGrouping)
{
    const struct {
        const char* Locale;
        double Value;
        const char* Text;
    } cases[] = {{"en_US", 0.0, "0.0"},       {"en_US", -0.0, "0.0"},      {"en_US", -2.5, "-2.5"},
                 {"en_US", 120, "120.0"},     {"en_US", 1234.5, "1234.5"}, {"de_DE", -2.5, "-2,5"},
                 {"de_DE", 10000, "10000,0"}, {"sv_SE", -3, "-3,0"},       {"en_US", -0.04, "0.0"}};
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.Locale)));
        EXPECT_EQ(FormatRulerLabel(c.Value).toStdString(), c.Text) << c.Locale << " " << c.Value;
    }
}

TEST(PanePixel, RoundsTheSingleHalfToEven)
{
    EXPECT_EQ(PanePixel(202.5), 202);
    EXPECT_EQ(PanePixel(207.5), 208);
    EXPECT_EQ(PanePixel(-0.5), 0);
    EXPECT_EQ(PanePixel(10.49), 10);
    EXPECT_EQ(PanePixel(1e300), static_cast<double>(FLT_MAX));
    EXPECT_TRUE(std::isnan(PanePixel(std::nan(""))));
}

TEST(SchemeColor, IgnoresTheHighByte)
{
    EXPECT_EQ(SchemeColor(0x8040FF).rgb(), qRgb(255, 64, 128));
    EXPECT_EQ(SchemeColor(static_cast<int32_t>(0x8000000F)).rgb(), qRgb(15, 0, 0));
}

// ---- Grid pixels ---------------------------------------------------------------------

struct PixelCase {
    int X, Y;
    int Color;  // scheme entry
    const char* Why;
};

void ExpectPixels(const QImage& image, std::initializer_list<PixelCase> cases)
{
    for (const PixelCase& c : cases) {
        EXPECT_EQ(image.pixel(c.X, c.Y), Scheme(c.Color)) << "(" << c.X << ", " << c.Y << ") " << c.Why;
    }
}

TEST_F(RenderTest, GridLinesAtZoom80)
{
    const QSize pane(400, 300);
    const QImage image = DrawFrame(OrthoTop, pane, CentredView(pane));
    ExpectPixels(image, {
                            {200, 50, ColorGridCenter, "t = 0 column"},
                            {120, 50, ColorGridNormal, "t = 1"},
                            {160, 50, ColorGridMinor, "t = 0.5"},
                            {40, 50, ColorGridNormal, "t = 2, the first line"},
                            {0, 50, Color2DBackground, "no line at x = 0: A = Round(2.5) = 2"},
                            {210, 50, Color2DBackground, "between lines"},
                            {200, 70, ColorGridNormal, "rows are drawn over columns"},
                            {50, 150, ColorGridCenter, "t = 0 row"},
                            {50, 30, ColorGridMinor, "t = 1.5, the first row"},
                            {50, 70, ColorGridNormal, "t = 1 row"},
                            {50, 270, ColorGridMinor, "t = -1.5, the last row"},
                            {50, 10, Color2DBackground, "t = 2 lies off the pane"},
                            {399, 299, Color2DBackground, "corner"},
                        });
}

TEST_F(RenderTest, GridLinesAtZoom10)
{
    const QSize pane(400, 300);
    const QImage image = DrawFrame(OrthoFront, pane, CentredView(pane, 10));
    ExpectPixels(image, {
                            {100, 2, ColorGridMajor, "t = 10"},
                            {0, 2, ColorGridMajor, "t = 20"},
                            {300, 2, ColorGridMajor, "t = -10"},
                            {105, 2, ColorGridMinor, "t = 9.5"},
                            {110, 2, ColorGridNormal, "t = 9"},
                            {102, 3, Color2DBackground, "between lines"},
                            {102, 50, ColorGridMajor, "row of t = 10"},
                        });
}

TEST_F(RenderTest, HiddenStripAtAnEdgeIsTheGridsExtent)
{
    // A pan of half a unit is dropped by the rounding: the range stays 2 .. -3 and the
    // line of t = 2.5 at x = 0 (origin 240) is not drawn.
    const QSize pane(400, 300);
    ViewState v = CentredView(pane);
    v.OriginX = 240;
    const QImage image = DrawFrame(OrthoTop, pane, v);
    EXPECT_EQ(image.pixel(80, 50), Scheme(ColorGridNormal));
    EXPECT_EQ(image.pixel(40, 50), Scheme(Color2DBackground));
    EXPECT_EQ(image.pixel(0, 50), Scheme(Color2DBackground));
}

}  // namespace
