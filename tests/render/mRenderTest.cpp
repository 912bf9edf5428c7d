#include "render/mRender.h"

#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "render/ViewPane.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The default scheme, rulers off, nothing selected or shown but what a test sets.
void ResetDrawingState()
{
    // These globals outlive a test, so whatever an earlier test changed, such as a colour or the
    // edit mode, would otherwise leak into the next one.
    Settings = SettingsState{};
    for (size_t i = 0; i < Settings.Colors.size(); ++i) {
        // Settings.Colors and ColorTable run in parallel: entry i of one is the default for entry
        // i of the other.
        Settings.Colors[i] = ColorTable[i].Default;
    }
    Settings.ShowRulers = false;
    Render = RenderState{};
    InitBrushArrays();
}

QRgb Scheme(int entry)
{
    // QColor::rgb() returns a value with alpha 255, which is also what QImage::pixel() gives for
    // an RGB32 image, so the two can be compared directly.
    return SchemeColor(Settings.Colors[static_cast<size_t>(entry)]).rgb();
}

// The pan stays at its default, so the origin lands on half the pane: (200, 150) for 400 x 300.
// Tests that move OriginX or OriginY afterwards bypass the pan and must not recenter again.
ViewState CentredView(QSize pane, int32_t zoom = 80)
{
    ViewState v;
    v.Zoom = zoom;
    RecenterViewState(v, pane);
    return v;
}

QImage DrawFrame(int16_t index, QSize pane, const ViewState& view)
{
    // A fresh buffer per call gives an image of exactly the pane's size and carries no font or
    // pixels over from an earlier frame.
    ViewBuffer buffer;
    DrawViewFrame(buffer, index, pane, view);
    return buffer.Image;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDrawingState(); }
    void TearDown() override
    {
        // The label test replaces the default locale, which is process-wide, so it is put back
        // here even when an assertion in that test fails.
        QLocale::setDefault(QLocale::c());
        // TearDown runs before the fixture's members are destroyed. Clearing Render here drops the
        // raw pane pointers while the host widget, which owns the panes, is still alive.
        Render = RenderState{};
        InitBrushArrays();
    }
};

// ---- View states -------------------------------------------------------------------

class ViewStateTest : public RenderTest {
protected:
    void SetUp() override
    {
        // The base SetUp must come first: it assigns a new RenderState and would wipe pane
        // pointers that were set before it.
        RenderTest::SetUp();
        host = std::make_unique<QWidget>();
        for (size_t i = 0; i < 3; ++i) {
            views[i] = new ViewPane(host.get());
            Render.pbView[i] = views[i];
        }
        depth = new ViewPane(host.get());
        Render.pbDepth = depth;
    }
    // Owns the four panes through Qt's parent-child rule, so the raw pointers below must not be
    // deleted and become invalid together with the host.
    std::unique_ptr<QWidget> host;
    std::array<ViewPane*, 3> views{};
    ViewPane* depth = nullptr;
};

// The fields are filled with odd values first, so that one the reset forgets shows up. The odd
// sizes pin the integer halving: 401 / 2 gives 200 for the pane's column and for the gauge's row.
// The depth setting and the selected brush check the other side, that a reset of the views leaves
// settings and geometry alone.
TEST_F(ViewStateTest, ResetPutsWorldZeroAtTheLeftOfTheCentreColumns)
{
    views[0]->resize(401, 300);
    depth->resize(53, 401);
    Render.Views[0] = ViewState{1, 2, 3, 4, 300};
    Render.Camera.Position = {9.0f, 9.0f, 9.0f};
    Render.SplitX = 0.2f;
    Settings.DepthHigh = 7.0f;
    const int32_t b = AddBrush();
    BrushAt(b).Selected = true;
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
    ASSERT_EQ(BrushCount(), 1);
    EXPECT_TRUE(BrushAt(b).Selected);
    const QPointF zero = WorldToPane(OrthoTop, v, Vec3{});
    EXPECT_EQ(zero, QPointF(200, 150));
}

// The origin is derived as half the pane plus the pan. After the resize to 600 x 400 that is 300 +
// 30 = 330 and 200 - 20 = 180; the pan itself is not scaled with the pane.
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

// The sum of half pane and pan must saturate instead of wrapping. 200 + INT32_MAX does not fit and
// is held at INT32_MAX, while 150 + INT32_MIN fits and has to come out exactly, so a clamp that is
// too eager fails too.
TEST_F(ViewStateTest, HugePanHoldsTheOriginInRange)
{
    views[0]->resize(400, 300);
    Render.Views[0].PanX = INT32_MAX;
    Render.Views[0].PanY = INT32_MIN;
    RecenterView(0);
    EXPECT_EQ(Render.Views[0].OriginX, INT32_MAX);
    EXPECT_EQ(Render.Views[0].OriginY, INT32_MIN + 150);
}

// One world point and the pane point it must land on. The coordinate along the axis the view looks
// down is set to 7 in three of the cases, so that mixing up the axes moves the point far away.
struct MappingCase {
    int16_t View;
    Vec3 World;
    QPointF Pane;
};

TEST_F(RenderTest, WorldMapsToPaneAndBackInEveryView)
{
    // With origin (200, 150) and zoom 80 the first case gives 200 + 1 * 80 = 280 and 150 + 0.5 *
    // 80 = 190. In the Left and Front views the vertical term is subtracted: 150 - 1 * 80 = 70.
    const ViewState v{200, 150, 0, 0, 80};
    const MappingCase cases[] = {
        {OrthoTop, {1.0f, 7.0f, 0.5f}, {280, 190}},   // Z grows downwards
        {OrthoLeft, {7.0f, 1.0f, 0.5f}, {240, 70}},   // Z across, Y upwards
        {OrthoFront, {1.0f, 0.5f, 7.0f}, {280, 110}},  // X across, Y upwards
        {OrthoTop, {-2.5f, 0.0f, -1.25f}, {0, 50}},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(WorldToPane(c.View, v, c.World), c.Pane) << c.View;
        // The start values differ from each expected coordinate, so an axis that PaneToWorld fails
        // to write shows up in the mapping back.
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

// Dragging and picking depend on a pixel coming back as itself. World values are stored as floats
// and zoom 82 is not a power of two, so the raw result may be off by a tiny amount; PanePixel has
// to absorb that. The loops start below zero and run past 400 x 300 to include points off the
// pane.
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
        // The gauge has its own pair of functions. The depth passes through ToFloat32 because it
        // is kept as a float setting, and the row must survive that loss of precision.
        EXPECT_EQ(PanePixel(DepthToPaneY(v, ToFloat32(PaneYToDepth(v, depthRow)))), depthRow);
    }
}

// ---- Grid arithmetic and labels ----------------------------------------------------

struct RangeCase {
    int32_t Size, Origin, Zoom;
    double A, B;
};

// The pan is rounded to whole units before it is added to half the pane's length, and the sum is
// rounded again. The expected ends fit B = Round(A - Size / Zoom): for 400 pixels at zoom 80 that
// is 2 - 5 = -3, which is why the range is not symmetric although the origin is centred.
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

// Zero, multiples of ten, other whole numbers and fractions get four different colours. 9.5 and
// -10.5 lie next to a multiple of ten and catch a test that rounds before it checks for one.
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

// The cases sit on both sides of each threshold: from zoom 80 on each half unit is labelled, from
// 40 whole numbers, from 20 even numbers, and below that multiples of 5. Zero is a multiple of
// each step, so it keeps its label at zoom 16.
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

// A value that rounds to zero must lose its sign, so both -0.0 and -0.04 read "0.0". The Swedish
// case expects a plain ASCII minus, although locale data may name the Unicode minus sign for that
// language. Values of 1000 and more check that no group separator is inserted.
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

TEST(ViewFont, IsLiberationSansAtElevenPixels)
{
    const QFont font = ViewFont(false);
    // QFontInfo reports the font that was really matched, not the one asked for, so this fails on
    // a machine without the font instead of letting a substitute change the label widths
    // unnoticed.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
    EXPECT_TRUE(QFontInfo(ViewFont(true)).bold());
}

// 202.5 goes down and 207.5 goes up because both settle on the even neighbour. The value is
// narrowed to single precision as well, so 1e300 is held at FLT_MAX rather than becoming infinite,
// and NaN passes through for the caller to deal with.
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
    // The lowest byte is red and the third is blue: 0x8040FF splits into 0xFF, 0x40 and 0x80,
    // which are 255, 64 and 128.
    EXPECT_EQ(SchemeColor(0x8040FF).rgb(), qRgb(255, 64, 128));
    EXPECT_EQ(SchemeColor(static_cast<int32_t>(0x8000000F)).rgb(), qRgb(15, 0, 0));
}

// ---- Grid pixels -------------------------------------------------------------------

struct PixelCase {
    int X, Y;
    int Color;  // scheme entry
    const char* Why;
};

// The coordinates must lie inside the image, because QImage::pixel() returns no meaningful colour
// beyond it.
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
    // A line of value t lies at 200 - 80t across and 150 - 80t down. Across, the range is 2 .. -3,
    // so the first column is at 40; down, the row of t = 2 would fall at -10. Pixel (200, 70) is
    // where the row of t = 1 crosses the centre column and settles the drawing order.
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
    // At zoom 10 half a unit is 5 pixels. Sampling at row 2 stays clear of the rows of t = 15 at 0
    // and t = 14.5 at 5, so the colours seen there are those of the columns.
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
    // The line of t = 2 lies at 240 - 2 * 80 = 80 and is the leftmost one drawn. Columns 40 and 0
    // belong to t = 2.5 and t = 3, beyond A = 2, and stay background.
    EXPECT_EQ(image.pixel(80, 50), Scheme(ColorGridNormal));
    EXPECT_EQ(image.pixel(40, 50), Scheme(Color2DBackground));
    EXPECT_EQ(image.pixel(0, 50), Scheme(Color2DBackground));
}

// ---- Rulers and name box -----------------------------------------------------------

int CountPixels(const QImage& image, QRect area, QRgb color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += image.pixel(x, y) == color ? 1 : 0;
        }
    }
    return n;
}

// The bands include their last column and row, bandWidth and bandHeight, so each edge is checked
// with a pair of pixels: the last one of the band and the first one after it. The sampled
// positions, column 220 and row 290, lie halfway between two labels so that no glyph can cover
// them.
TEST_F(RenderTest, RulersCoverTheGridWithBandsLabelsAndTheName)
{
    Settings.ShowRulers = true;
    const QSize pane(400, 300);
    ViewBuffer buffer;
    DrawViewFrame(buffer, OrthoLeft, pane, CentredView(pane));
    const QImage& image = buffer.Image;
    const QFontMetrics metrics(ViewFont(false));
    // Vertical range 2 .. -2 in the Left view labels Y itself: "2.0" and "-2.0".
    const int bandWidth = metrics.horizontalAdvance(QStringLiteral("-2.0")) + 1;
    const int bandHeight = metrics.height() + 1;
    const QRgb ruler = Scheme(ColorRulerBackground);
    const QRgb text = Scheme(ColorRulerText);

    EXPECT_EQ(image.pixel(220, 0), ruler);  // between two top labels
    EXPECT_EQ(image.pixel(220, bandHeight), ruler);
    EXPECT_EQ(image.pixel(220, bandHeight + 1), Scheme(Color2DBackground));
    EXPECT_EQ(image.pixel(bandWidth, 290), ruler);
    EXPECT_EQ(image.pixel(bandWidth + 1, 290), Scheme(Color2DBackground));
    EXPECT_EQ(image.pixel(bandWidth, 150), ruler);  // the centre row is hidden in the band
    EXPECT_EQ(image.pixel(bandWidth + 1, 150), Scheme(ColorGridCenter));
    EXPECT_TRUE(buffer.Bold);  // the name leaves the font bold

    // The name box (0, 0)-(45, 14) holds the bold name and nothing of the labels.
    EXPECT_EQ(image.pixel(45, 14), ruler);
    // QRect takes a width and a height, so 46 x 15 is the box whose last pixel is (45, 14).
    EXPECT_GT(CountPixels(image, QRect(0, 0, 46, 15), text), 10);
    // The label of t = -1 ("1.0") is centred on x = 280.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("1.0"));
    // The left edge is half the text width before the line, rounded as the renderer rounds pane
    // positions. The six columns before it must be free of text, which would not hold for a label
    // shifted to the left.
    const int left = static_cast<int>(PanePixel(280 - labelWidth / 2.0));
    EXPECT_GT(CountPixels(image, QRect(left, 0, labelWidth, bandHeight), text), 5);
    EXPECT_EQ(CountPixels(image, QRect(left - 6, 0, 6, bandHeight), text), 0);
    // The left label of Y = 1 ("1.0") sits on row 70.
    const int top = static_cast<int>(PanePixel(70 - metrics.height() / 2.0));
    EXPECT_GT(CountPixels(image, QRect(0, top, bandWidth, metrics.height()), text), 5);
}

// A label as the rulers should show it: its text in the regular view font on the band.
QImage ReferenceLabel(const QString& text, QSize size)
{
    // The format matters: QImage's == reports images of different formats as unequal, whatever
    // their pixels.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Scheme(ColorRulerBackground));
    QPainter painter(&image);
    painter.setFont(ViewFont(false));
    painter.setPen(QColor(Scheme(ColorRulerText)));
    // drawText takes the baseline, so an offset of the ascent puts the top of the text line on row
    // 0, in step with the areas the tests cut out of a frame.
    painter.drawText(QPointF(0, painter.fontMetrics().ascent()), text);
    return image;
}

// Compares whole label images, so the wording, sign, font and position must all match. The value
// shown is the world coordinate and not t: column 120 is (120 - 200) / 80 = -1, while row 70 is -1
// in the Top view but 1 in the Front view, where the vertical axis points up.
TEST_F(RenderTest, RulerLabelsShowTheWorldValueCentredOnTheirLine)
{
    Settings.ShowRulers = true;
    const QSize pane(400, 300);
    const QFontMetrics metrics(ViewFont(false));
    const int bandHeight = metrics.height() + 1;
    const struct {
        int16_t View;
        bool TopBand;
        int Pixel;  // the grid line's column or row
        const char* Text;
    } cases[] = {
        {OrthoTop, true, 120, "-1.0"},   // t = 1, world X = -1
        {OrthoTop, true, 200, "0.0"},    // t = 0, never "-0.0"
        {OrthoTop, true, 240, "0.5"},    // t = -0.5 labelled at zoom 80
        {OrthoTop, false, 70, "-1.0"},   // Z grows downwards
        {OrthoTop, false, 150, "0.0"},
        {OrthoFront, false, 70, "1.0"},  // Y grows upwards
        {OrthoLeft, false, 270, "-1.5"},
    };
    for (const auto& c : cases) {
        ViewBuffer buffer;
        DrawViewFrame(buffer, c.View, pane, CentredView(pane));
        const QString text = QString::fromLatin1(c.Text);
        const int w = metrics.horizontalAdvance(text);
        // A top label is centred across on its column and starts at row 0; a left label starts at
        // column 0 and is centred on its row. bandHeight - 1 is the font height, so both areas
        // have the size of the text itself.
        const QRect area = c.TopBand ? QRect(static_cast<int>(PanePixel(c.Pixel - w / 2.0)), 0, w, bandHeight - 1)
                                     : QRect(0, static_cast<int>(PanePixel(c.Pixel - metrics.height() / 2.0)), w,
                                             metrics.height());
        EXPECT_EQ(buffer.Image.copy(area), ReferenceLabel(text, area.size())) << c.View << " " << c.Pixel;
    }
}

TEST_F(RenderTest, TopViewLeftLabelsGrowDownwards)
{
    Settings.ShowRulers = true;
    const QSize pane(400, 300);
    ViewBuffer top;
    ViewBuffer front;
    DrawViewFrame(top, OrthoTop, pane, CentredView(pane));
    DrawViewFrame(front, OrthoFront, pane, CentredView(pane));
    const QFontMetrics metrics(ViewFont(false));
    const int bandWidth = metrics.horizontalAdvance(QStringLiteral("-2.0")) + 1;
    // Row 70 is Z = -1 in the Top view and Y = 1 in the Front view.
    const QRect labelArea(0, 70 - metrics.height() / 2, bandWidth, metrics.height());
    const QImage topLabel = top.Image.copy(labelArea);
    const QImage frontLabel = front.Image.copy(labelArea);
    EXPECT_NE(topLabel, frontLabel);
    // The Top view's row 230 (Z = 1) reads as the Front view's row 70 (Y = 1).
    const QRect lowerArea = labelArea.translated(0, 160);
    EXPECT_EQ(top.Image.copy(lowerArea), frontLabel);
}

TEST_F(RenderTest, WithoutRulersTheGridReachesTheCorner)
{
    const QSize pane(400, 300);
    ViewState v = CentredView(pane);
    v.OriginX = 160;  // a grid column at x = 0 (t = 2)
    v.OriginY = 80;   // a grid row at y = 0 (t = 1)
    // Both lines stay inside the rounded ranges: across A = Round(2.5 + Round(-0.5)) = 2, and down
    // A = Round(1.875 + Round(-0.875)) = 1. The lines of t = 2 and t = 1 therefore reach pixel 0,
    // where a ruler band or the name box would cover them.
    const QImage image = DrawFrame(OrthoFront, pane, v);
    EXPECT_EQ(image.pixel(0, 5), Scheme(ColorGridNormal));
    EXPECT_EQ(image.pixel(5, 0), Scheme(ColorGridNormal));
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 46, 15), Scheme(ColorRulerBackground)), 0);
}

TEST_F(RenderTest, BandWidthFollowsTheLongerEndLabel)
{
    // Top view at zoom 10, origin moved so that the vertical range is 30 .. -1 in t:
    // the end labels (world -t) are "-30.0" and "1.0".
    Settings.ShowRulers = true;
    const QSize pane(400, 300);
    ViewState v = CentredView(pane, 10);
    v.OriginY = 300;
    // Checks the premise first: 15 units of half pane plus 150 / 10 = 15 units of offset give 30.
    // If the range rule changes, the test stops here instead of failing on a puzzling pixel.
    const GridRange r = GetGridRange(300, 300, 10);
    ASSERT_EQ(r.A, 30);
    ASSERT_EQ(r.B, 0);
    const QImage image = DrawFrame(OrthoTop, pane, v);
    const int bandWidth = QFontMetrics(ViewFont(false)).horizontalAdvance(QStringLiteral("-30.0")) + 1;
    // Row 200 carries the grid line of t = 10, so the pixel after the band shows that line. The
    // band must hide it up to and including column bandWidth.
    EXPECT_EQ(image.pixel(bandWidth, 200), Scheme(ColorRulerBackground));
    EXPECT_NE(image.pixel(bandWidth + 1, 200), Scheme(ColorRulerBackground));
}

// ---- Rotation marker ---------------------------------------------------------------

// One row or column of pixels as text: 'M' marker, '.' background, '?' anything else.
std::string MarkerStrip(const QImage& image, QPoint from, QPoint step, int count)
{
    std::string strip;
    for (QPoint p = from; count > 0; p += step, --count) {
        const QRgb c = image.pixel(p);
        strip += c == Scheme(ColorRotationMarker) ? 'M' : c == Scheme(Color2DBackground) ? '.' : '?';
    }
    return strip;
}

TEST_F(RenderTest, RotationMarkerIsARingWithACentreDot)
{
    Settings.ShowRotationMarker = true;
    // Maps to 200 + 1.25 * 80 = 300 and 150 + 0.75 * 80 = 210. The nearest grid lines are at 280
    // and 320 across and at 190 and 230 down, so the strips meet nothing but marker and
    // background.
    Settings.RotationMarker = {1.25f, 0.0f, 0.75f};
    const QSize pane(400, 300);
    const QImage image = DrawFrame(OrthoTop, pane, CentredView(pane));
    // Pane point (300, 210), clear of the grid: dots 10, 8 and 5 pixels across, each of
    // its full width through the centre (the even ones one pixel longer on the low side).
    EXPECT_EQ(MarkerStrip(image, {294, 210}, {1, 0}, 12), ".M..MMMMM.M.");
    EXPECT_EQ(MarkerStrip(image, {300, 204}, {0, 1}, 12), ".M..MMMMM.M.");

    Settings.ShowRotationMarker = false;
    EXPECT_EQ(CountPixels(DrawFrame(OrthoTop, pane, CentredView(pane)), QRect(290, 200, 20, 20),
                          Scheme(ColorRotationMarker)),
              0);
}

// ---- DrawView and the blit ---------------------------------------------------------

class DrawViewTest : public ViewStateTest {
protected:
    void SetUp() override
    {
        ViewStateTest::SetUp();
        // Side by side, so that no pane covers another once shown.
        for (size_t i = 0; i < 3; ++i) {
            views[i]->setGeometry(static_cast<int>(i) * 210, 0, 200, 100);
        }
        depth->setGeometry(0, 110, 53, 400);
        // The origins depend on the pane sizes, so this has to follow the geometry calls. A 200 x
        // 100 pane gets its origin at (100, 50).
        ResetAllViews();
    }
};

TEST_F(DrawViewTest, BlitCopiesTheFrameIntoThePane)
{
    DrawView(OrthoLeft, /*NoBlit=*/false);
    EXPECT_FALSE(Render.ViewDrawing);
    const QImage& frame = views[1]->Frame();
    ASSERT_EQ(frame.size(), QSize(200, 100));
    EXPECT_EQ(frame.pixel(100, 20), Scheme(ColorGridCenter));
    // The buffer is shared by the views, so its top left part of the pane's size is compared and
    // not the whole image.
    EXPECT_EQ(frame, Render.pbBuffer.Image.copy(0, 0, 200, 100));
}

TEST_F(DrawViewTest, NoBlitLeavesThePaneOnItsOldFrame)
{
    DrawView(OrthoTop, /*NoBlit=*/false);
    const QImage before = views[0]->Frame();
    // Moves the centre column from 100 to 120, so the old and the new frame can be told apart by
    // one pixel. The buffer has to show the new column at once, the pane not before
    // BlitViewBuffer.
    Render.Views[0].OriginX += 20;
    DrawView(OrthoTop, /*NoBlit=*/true);
    EXPECT_EQ(views[0]->Frame(), before);
    EXPECT_EQ(Render.pbBuffer.Image.pixel(120, 20), Scheme(ColorGridCenter));
    BlitViewBuffer(OrthoTop);
    EXPECT_EQ(views[0]->Frame().pixel(120, 20), Scheme(ColorGridCenter));
}

TEST_F(DrawViewTest, HiddenPaneOrBadIndexChangesNothing)
{
    // The host has not been shown, so none of the panes is visible in Qt's sense, yet the other
    // tests draw into them. What has to stop the drawing is the explicit hide.
    views[2]->hide();
    // DrawView leaves the flag false after a normal run, so a true value that survives proves that
    // these calls return before they touch it. The null images show that neither the buffer nor
    // the pane was written.
    Render.ViewDrawing = true;  // left as it is, whatever it was
    DrawView(OrthoFront, /*NoBlit=*/false);
    DrawView(3, /*NoBlit=*/false);
    DrawView(-1, /*NoBlit=*/true);
    EXPECT_TRUE(Render.ViewDrawing);
    EXPECT_TRUE(views[2]->Frame().isNull());
    EXPECT_TRUE(Render.pbBuffer.Image.isNull());
}

// A paint handler may start a frame itself, and a frame ends in a repaint of the pane. The flag
// and the rule that the blit's repaint bypasses OnPaint keep the two from calling each other
// without end.
TEST_F(DrawViewTest, PaintHandlerDrawsAFrameOnlyWhenNoViewIsBeingDrawn)
{
    int paints = 0;
    views[0]->OnPaint = [&] {
        ++paints;
        if (!Render.ViewDrawing) {
            DrawView(OrthoTop, /*NoBlit=*/false);
        }
    };
    host->resize(700, 520);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    // repaint() paints synchronously, unlike update(), so the counter and the frame can be checked
    // on the next lines without running the event loop.
    views[0]->repaint();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(views[0]->Frame().size(), QSize(200, 100));
    // The blit's own repaint does not call the handler again.
    const int before = paints;
    DrawView(OrthoTop, /*NoBlit=*/false);
    EXPECT_EQ(paints, before);
    // A paint while a frame is being built shows the old frame.
    views[1]->OnPaint = [&] { EXPECT_TRUE(Render.ViewDrawing); };
    Render.ViewDrawing = true;
    views[1]->repaint();
    Render.ViewDrawing = false;
    // grab() renders the widget as it would appear on screen. This checks that the stored frame
    // really gets painted, which looking at Frame() alone would not show.
    const QImage grabbed = views[0]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed.pixel(100, 20), Scheme(ColorGridCenter));
}

// ---- Depth gauge -------------------------------------------------------------------

QImage DrawGauge(QSize pane, const ViewState& view)
{
    QImage image;
    DrawDepthGaugeFrame(image, pane, view);
    return image;
}

// Searches a short run of rows, both ends included. The wedge lines end just beyond the last
// column, so their row there can differ by one from the computed end.
bool ColumnHas(const QImage& image, int x, int y0, int y1, QRgb color)
{
    for (int y = y0; y <= y1; ++y) {
        if (image.pixel(x, y) == color) {
            return true;
        }
    }
    return false;
}

// A depth d lies on row 200 - 80d, so 2.0 is at row 40 and 0.0 at row 200. Each wedge opens to the
// right by a quarter unit, 20 pixels at this zoom, which gives rows 20 and 60 for the high one and
// 180 and 220 for the low one.
TEST_F(RenderTest, GaugeWedgesMarkTheDepthRange)
{
    const QSize pane(53, 400);
    const QImage image = DrawGauge(pane, CentredView(pane));
    const QRgb high = Scheme(ColorDepthHigh);
    const QRgb low = Scheme(ColorDepthLow);
    EXPECT_EQ(image.pixel(0, 40), high);   // the point of the high wedge (2.0)
    EXPECT_EQ(image.pixel(0, 200), low);   // the low wedge (0.0) on the centre row
    // Ten columns in, the two arms have moved about four rows away from the centre, so the grid
    // line shows between them.
    EXPECT_EQ(image.pixel(10, 200), Scheme(ColorGridCenter));
    EXPECT_TRUE(ColumnHas(image, 52, 19, 21, high));
    EXPECT_TRUE(ColumnHas(image, 52, 59, 61, high));
    EXPECT_TRUE(ColumnHas(image, 52, 179, 181, low));
    EXPECT_TRUE(ColumnHas(image, 52, 219, 221, low));
    EXPECT_EQ(image.pixel(52, 120), Scheme(ColorGridNormal));  // t = 1
    EXPECT_EQ(image.pixel(52, 100), Scheme(Color2DBackground));
}

TEST_F(RenderTest, GaugeWithRulersHasABandOfTheWiderEndLabel)
{
    Settings.ShowRulers = true;
    const QSize pane(53, 400);
    const QImage image = DrawGauge(pane, CentredView(pane));
    // Range 2 .. -3: "-3.0" has more characters than "2.0".
    const int band = QFontMetrics(ViewFont(false)).horizontalAdvance(QStringLiteral("-3.0")) + 1;
    // Row 60 lies between the lines of 2.0 at row 40 and 1.5 at row 80, clear of their labels and
    // of grid lines, so the band and the background beyond it show unmixed.
    EXPECT_EQ(image.pixel(1, 60), Scheme(ColorRulerBackground));
    EXPECT_EQ(image.pixel(band, 60), Scheme(ColorRulerBackground));
    EXPECT_EQ(image.pixel(band + 2, 60), Scheme(Color2DBackground));
    EXPECT_EQ(image.pixel(band, 120), Scheme(ColorRulerBackground));  // grid hidden in the band
    EXPECT_EQ(image.pixel(band + 1, 120), Scheme(ColorGridNormal));
    // The high wedge now starts at the band's edge.
    EXPECT_TRUE(ColumnHas(image, band + 1, 39, 41, Scheme(ColorDepthHigh)));
    EXPECT_GT(CountPixels(image, QRect(0, 190, band, 20), Scheme(ColorRulerText)), 3);
}

TEST_F(RenderTest, GaugeAtZoom10RoundsTheWedgeEnds)
{
    const QSize pane(53, 400);
    // Equal to DepthLow's default of 0.0, so both wedges get the same points and whichever is
    // drawn last hides the other.
    Settings.DepthHigh = 0.0f;
    const QImage image = DrawGauge(pane, CentredView(pane, 10));
    // Ends at (53, 200 -/+ 2.5), just beyond the last column: rows 198 and 202.
    EXPECT_TRUE(ColumnHas(image, 52, 198, 198, Scheme(ColorDepthLow)));
    EXPECT_TRUE(ColumnHas(image, 52, 201, 202, Scheme(ColorDepthLow)));
    EXPECT_FALSE(ColumnHas(image, 52, 180, 196, Scheme(ColorDepthLow)));
    EXPECT_FALSE(ColumnHas(image, 52, 204, 220, Scheme(ColorDepthLow)));
    // Equal ends: the low wedge lies over the high one.
    EXPECT_EQ(CountPixels(image, image.rect(), Scheme(ColorDepthHigh)), 0);
}

TEST_F(RenderTest, GaugeLabelsFollowTheLabelStep)
{
    Settings.ShowRulers = true;
    const QSize pane(53, 400);
    const int textHeight = QFontMetrics(ViewFont(false)).height();
    const QRgb text = Scheme(ColorRulerText);
    // Looks for any text pixel in the first 20 columns around a row. The rows asked about are at
    // least 20 pixels from the next label, so a neighbour's glyphs do not reach into the area.
    const auto labelAt = [&](const QImage& image, int row) {
        return CountPixels(image, QRect(0, row - textHeight / 2, 20, textHeight), text) > 0;
    };
    // Zoom 10: labels every 5 units (row 150 is 5.0, row 180 is 2.0).
    const QImage coarse = DrawGauge(pane, CentredView(pane, 10));
    EXPECT_TRUE(labelAt(coarse, 150));
    EXPECT_TRUE(labelAt(coarse, 250));
    EXPECT_FALSE(labelAt(coarse, 180));
    // Zoom 40: whole numbers (row 160 is 1.0, row 180 is 0.5).
    const QImage whole = DrawGauge(pane, CentredView(pane, 40));
    EXPECT_TRUE(labelAt(whole, 160));
    EXPECT_FALSE(labelAt(whole, 180));
    // Zoom 80: the values themselves, upwards, centred on their rows.
    const QImage fine = DrawGauge(pane, CentredView(pane));
    const QFontMetrics metrics(ViewFont(false));
    for (const auto& [row, label] : {std::pair{120, "1.0"}, std::pair{240, "-0.5"}}) {
        const QString text = QString::fromLatin1(label);
        // Row 120 is (200 - 120) / 80 = 1.0 and row 240 is -0.5: unlike the Top view's left ruler,
        // the gauge shows the grid value unchanged.
        const QRect area(0, static_cast<int>(PanePixel(row - textHeight / 2.0)), metrics.horizontalAdvance(text),
                         textHeight);
        EXPECT_EQ(fine.copy(area), ReferenceLabel(text, area.size())) << row;
    }
}

TEST_F(DrawViewTest, GaugeIsDrawnOntoItsPane)
{
    DrawDepthGauge();
    ASSERT_EQ(depth->Frame().size(), QSize(53, 400));
    EXPECT_EQ(depth->Frame().pixel(0, 40), Scheme(ColorDepthHigh));
}

// ---- Values from files and settings ------------------------------------------------

TEST_F(RenderTest, HostileValuesNeitherHangNorCrash)
{
    Settings.ShowRulers = true;
    Settings.ShowRotationMarker = true;
    Settings.RotationMarker = {FLT_MAX, -FLT_MAX, std::numeric_limits<float>::quiet_NaN()};
    Settings.DepthHigh = std::numeric_limits<float>::infinity();
    Settings.DepthLow = std::numeric_limits<float>::quiet_NaN();
    Settings.Colors[ColorGridCenter] = -1;
    const QSize pane(300, 200);
    const ViewState views[] = {{INT32_MAX, INT32_MIN, 0, 0, 80}, {0, 0, 0, 0, 0}, {5, 5, 0, 0, -7},
                               {100, 100, 0, 0, INT32_MAX}, {INT32_MIN, INT32_MAX, 0, 0, 11}};
    for (const ViewState& v : views) {
        for (int16_t index = OrthoTop; index <= OrthoFront; ++index) {
            const QImage image = DrawFrame(index, pane, v);
            EXPECT_EQ(image.size(), pane);
        }
        EXPECT_EQ(DrawGauge(QSize(53, 400), v).size(), QSize(53, 400));
    }
    EXPECT_EQ(DrawFrame(OrthoTop, QSize(0, 0), views[0]).size(), QSize(0, 0));
}

// ---- Brushes -----------------------------------------------------------------------

int32_t AddBrushOf(int16_t kind, std::initializer_list<Vec3> points, bool selected)
{
    const int32_t b = AddBrush();
    BrushAt(b).Kind = kind;
    BrushAt(b).Selected = selected;
    for (const Vec3& p : points) {
        AddVertex(b, p);
    }
    return b;
}

// A 4-sided box: the first ring at Y = 1, the second at Y = 0, X and Z at -0.5 and 0.5,
// moved by dx along X.
int32_t AddUnitBox(bool selected, float dx = 0.0f)
{
    const float a = -0.5f + dx;
    const float b = 0.5f + dx;
    return AddBrushOf(BrushKindBox,
                      {{a, 1, -0.5f}, {b, 1, -0.5f}, {b, 1, 0.5f}, {a, 1, 0.5f},
                       {a, 0, -0.5f}, {b, 0, -0.5f}, {b, 0, 0.5f}, {a, 0, 0.5f}},
                      selected);
}

// A selected 4-sided cone whose five vertices fall on five different Top view pixels:
// (160, 110), (240, 110), (240, 190), (160, 190) and the apex at (200, 150).
int32_t AddUnitCone()
{
    return AddBrushOf(BrushKindCone,
                      {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}}, true);
}

class BrushDrawingTest : public RenderTest {
protected:
    // Fixes pane and zoom, so the pixel positions in these tests follow from origin (200, 150) and
    // 80 pixels per unit.
    QImage Draw(int16_t index)
    {
        const QSize pane(400, 300);
        return DrawFrame(index, pane, CentredView(pane));
    }
};

TEST_F(BrushDrawingTest, BoxEdgesInEachView)
{
    AddUnitBox(false);
    const QImage top = Draw(OrthoTop);
    const QImage left = Draw(OrthoLeft);
    const QImage front = Draw(OrthoFront);
    const struct {
        // A reference, so the images must be named variables that outlive the table, as the three
        // above are.
        const QImage& Image;
        int X, Y;
        int Color;
        const char* Why;
    } cases[] = {
        {top, 170, 110, ColorBrushLines, "Top: ring edge at Z = -0.5"},
        {top, 240, 170, ColorBrushLines, "Top: ring edge at X = 0.5"},
        {top, 210, 130, Color2DBackground, "Top: inside"},
        {front, 160, 100, ColorBrushLines, "Front: side edge at X = -0.5"},
        {front, 200, 70, ColorBrushLines, "Front: first ring at Y = 1"},
        {front, 200, 150, ColorBrushLines, "Front: second ring at Y = 0 over the centre row"},
        {front, 200, 30, ColorGridMinor, "Front: above the box"},
        {left, 240, 100, ColorBrushLines, "Left: Z = 0.5 across"},
        {left, 180, 70, ColorBrushLines, "Left: Y = 1 up"},
        {left, 180, 200, Color2DBackground, "Left: below the box"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Image.pixel(c.X, c.Y), Scheme(c.Color)) << "(" << c.X << ", " << c.Y << ") " << c.Why;
    }
    EXPECT_EQ(top.pixel(160, 110), Scheme(ColorBrushLines));
    EXPECT_EQ(top.pixel(240, 190), Scheme(ColorBrushLines));
}

TEST_F(BrushDrawingTest, SelectionLiesOverTheUnselectedBrushes)
{
    // Brush 0 selected, brush 1 not, sharing the edge X = 0.5 (x = 240 in the Top view).
    AddUnitBox(true);
    AddUnitBox(false, 1.0f);
    const QImage image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(240, 170), Scheme(ColorSelectedBrushes));
    EXPECT_EQ(image.pixel(170, 110), Scheme(ColorSelectedBrushes));
    EXPECT_EQ(image.pixel(300, 110), Scheme(ColorBrushLines));
    // In brush and face mode a selected brush shows no nodes.
    for (int16_t mode : {EditModeBrush, EditModeFace}) {
        Settings.CurrentEditMode = mode;
        const QImage frame = Draw(OrthoTop);
        for (int entry : {ColorVertexNodes, ColorSelectedNodes, ColorEdgeNodes, ColorSelectedEdges}) {
            EXPECT_EQ(CountPixels(frame, frame.rect(), Scheme(entry)), 0) << mode << " " << entry;
        }
    }
}

TEST_F(BrushDrawingTest, VertexNodesShowTheVertexSelection)
{
    const int32_t cone = AddUnitCone();
    BrushAt(cone).Vertices[0].Selected = true;
    Settings.CurrentEditMode = EditModeVertex;
    const QImage image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(160, 110), Scheme(ColorSelectedNodes));
    // A 5-pixel dot reaches two pixels to each side of its centre, so 162 and 112 are its last
    // column and row.
    EXPECT_EQ(image.pixel(162, 110), Scheme(ColorSelectedNodes));
    EXPECT_EQ(image.pixel(160, 112), Scheme(ColorSelectedNodes));
    EXPECT_EQ(image.pixel(165, 110), Scheme(ColorSelectedBrushes));  // outside the 5-pixel dot
    EXPECT_EQ(image.pixel(240, 110), Scheme(ColorVertexNodes));
    EXPECT_EQ(image.pixel(200, 150), Scheme(ColorVertexNodes));  // the apex
    // Halfway between vertex 0 and the apex, the place where edge mode would put a node.
    EXPECT_EQ(image.pixel(180, 130), Scheme(ColorSelectedBrushes));  // no edge nodes
}

TEST_F(BrushDrawingTest, EdgeNodesNeedBothEndsSelected)
{
    // A four-sided cone has eight edges: four on the base, four to the apex.
    const int32_t cone = AddUnitCone();
    Settings.CurrentEditMode = EditModeEdge;
    BrushAt(cone).Vertices[0].Selected = true;
    QImage image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(200, 110), Scheme(ColorEdgeNodes));  // (v0, v1): one end selected
    EXPECT_EQ(image.pixel(180, 130), Scheme(ColorEdgeNodes));  // (v0, apex)
    EXPECT_EQ(image.pixel(240, 150), Scheme(ColorEdgeNodes));  // (v1, v2)
    EXPECT_EQ(image.pixel(220, 170), Scheme(ColorEdgeNodes));  // (v2, apex)
    EXPECT_EQ(image.pixel(160, 110), Scheme(ColorSelectedBrushes));  // no vertex nodes

    // Completes the pair for (v0, v1) alone. The edge from v0 to the apex keeps its normal node
    // colour, because the apex is still unselected.
    BrushAt(cone).Vertices[1].Selected = true;
    image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(200, 110), Scheme(ColorSelectedEdges));
    EXPECT_EQ(image.pixel(202, 110), Scheme(ColorSelectedEdges));
    EXPECT_EQ(image.pixel(180, 130), Scheme(ColorEdgeNodes));
    int nodes = 0;
    for (const QPoint p : {QPoint(200, 110), QPoint(240, 150), QPoint(200, 190), QPoint(160, 150), QPoint(180, 130),
                           QPoint(220, 130), QPoint(220, 170), QPoint(180, 170)}) {
        const QRgb c = image.pixel(p);
        nodes += c == Scheme(ColorEdgeNodes) || c == Scheme(ColorSelectedEdges) ? 1 : 0;
    }
    EXPECT_EQ(nodes, 8);
}

TEST_F(BrushDrawingTest, SphereShowsQuadsWithoutDiagonals)
{
    // One quad of a sphere as the generator lays it out: each triangle owns three
    // vertices; (V1, V2) is the diagonal.
    const Vec3 p0{-0.5f, 0, -0.5f}, p1{0.5f, 0, -0.5f}, p2{0.5f, 0, 0.5f}, p3{-0.5f, 0, 0.5f};
    // Each triangle draws the two sides that leave its first vertex: p0-p1 and p0-p3 for the
    // first, p2-p3 and p2-p1 for the second. Together they form the quad's outline, and the side
    // p1-p3, which both triangles share, is left out.
    const int32_t b = AddBrushOf(BrushKindSphere, {p0, p1, p3, p2, p3, p1}, true);
    AddFace(b, 0, 1, 2, 3);
    AddFace(b, 3, 4, 5, 3);
    QImage image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(200, 110), Scheme(ColorSelectedBrushes));
    EXPECT_EQ(image.pixel(160, 150), Scheme(ColorSelectedBrushes));
    EXPECT_EQ(image.pixel(240, 150), Scheme(ColorSelectedBrushes));
    EXPECT_EQ(image.pixel(200, 190), Scheme(ColorSelectedBrushes));
    EXPECT_EQ(image.pixel(180, 130), Scheme(Color2DBackground));  // on the diagonal
    EXPECT_EQ(image.pixel(220, 170), Scheme(Color2DBackground));

    // Edge nodes come from the vertex triples and sit on the drawn lines.
    Settings.CurrentEditMode = EditModeEdge;
    image = Draw(OrthoTop);
    for (const QPoint p : {QPoint(200, 110), QPoint(160, 150), QPoint(200, 190), QPoint(240, 150)}) {
        EXPECT_EQ(image.pixel(p), Scheme(ColorEdgeNodes)) << p.x() << ", " << p.y();
    }
    // (200, 150) is the midpoint of p1-p3, so a node here would mean that the hidden diagonal had
    // been treated as an edge.
    EXPECT_NE(image.pixel(200, 150), Scheme(ColorEdgeNodes));
}

TEST_F(BrushDrawingTest, UnknownKindShowsOnlyVertexNodes)
{
    // The brush has vertices and even a face, but lines and edge nodes are derived according to
    // the kind, and 7 matches none. Vertex nodes need no more than the vertex list and so still
    // appear.
    const int32_t b = AddBrushOf(7, {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}}, true);
    AddFace(b, 0, 1, 0, 3);
    Settings.CurrentEditMode = EditModeEdge;
    QImage image = Draw(OrthoTop);
    EXPECT_EQ(CountPixels(image, image.rect(), Scheme(ColorSelectedBrushes)), 0);
    EXPECT_EQ(CountPixels(image, image.rect(), Scheme(ColorEdgeNodes)), 0);
    Settings.CurrentEditMode = EditModeVertex;
    image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(160, 110), Scheme(ColorVertexNodes));
    EXPECT_EQ(image.pixel(240, 110), Scheme(ColorVertexNodes));
}

TEST_F(BrushDrawingTest, PanePixelsRoundHalvesToEven)
{
    // At zoom 40, X = 0.0625 maps to 202.5 and X = 0.1875 to 207.5 (both exact in binary).
    // A two-vertex box draws the one line between its vertices.
    AddBrushOf(BrushKindBox, {{0.0625f, 0, -1}, {0.0625f, 0, 1}}, false);
    AddBrushOf(BrushKindBox, {{0.1875f, 0, -1}, {0.1875f, 0, 1}}, false);
    const QSize pane(400, 300);
    const QImage image = DrawFrame(OrthoTop, pane, CentredView(pane, 40));
    // Row 140 lies between the grid rows at 130 and 150, and the columns at 200 and 220 are clear
    // of the samples, so the brush line is the one thing that can colour these pixels.
    EXPECT_EQ(image.pixel(202, 140), Scheme(ColorBrushLines));
    EXPECT_NE(image.pixel(203, 140), Scheme(ColorBrushLines));
    EXPECT_EQ(image.pixel(208, 140), Scheme(ColorBrushLines));
    EXPECT_NE(image.pixel(207, 140), Scheme(ColorBrushLines));
}

TEST_F(BrushDrawingTest, FarAwayAndBrokenVerticesAreSafe)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both ends overflow the pane by far, yet the part in between must be drawn along row 150, so
    // dropping a line because its ends are off the pane would fail here.
    AddBrushOf(BrushKindBox, {{-FLT_MAX, 0, 0}, {FLT_MAX, 0, 0}}, false);  // a line across the pane
    // The cone mixes infinite and NaN corners with a valid one, so its sides and edge midpoints
    // are computed from values that have no pane position.
    AddBrushOf(BrushKindCone, {{inf, nan, -inf}, {0, 0, 0}, {nan, 0, 0}}, true);
    const int32_t sphere = AddBrushOf(BrushKindSphere, {{0, 0, 0}}, true);
    AddFace(sphere, 0, 5, -1, 3);  // corners outside the vertices draw nothing
    Settings.CurrentEditMode = EditModeEdge;
    const QImage image = Draw(OrthoTop);
    EXPECT_EQ(image.pixel(10, 150), Scheme(ColorBrushLines));
    EXPECT_EQ(image.pixel(390, 150), Scheme(ColorBrushLines));
    Settings.CurrentEditMode = EditModeVertex;
    EXPECT_EQ(Draw(OrthoLeft).size(), QSize(400, 300));
}


// ---- Brushes beyond the pane -------------------------------------------------------

// The world point of pane pixel (x, y) of view `index`, 0 on the axis it does not show.
Vec3 WorldAt(int16_t index, const ViewState& view, double x, double y)
{
    Vec3 p{};
    PaneToWorld(index, view, x, y, p);
    return p;
}

// A box, cone or sphere `half` pixels either way of pane pixel (x, y), as deep.
void AddBrushAt(int16_t index, const ViewState& view, double x, double y, double half, int kind, bool selected)
{
    const Vec3 c = WorldAt(index, view, x, y);
    const double h = half / view.Zoom;
    const Vec3 p1{ToFloat32(c.X - h), ToFloat32(c.Y - h), ToFloat32(c.Z - h)};
    const Vec3 p2{ToFloat32(c.X + h), ToFloat32(c.Y + h), ToFloat32(c.Z + h)};
    const int32_t b = kind == 0 ? CreatePrismBrush(p1, p2, 4) : kind == 1 ? CreateConeBrush(p1, p2, 5)
                                                                           : CreateSphereBrush(p1, p2, 6);
    ASSERT_GE(b, 0);
    BrushAt(b).Selected = selected;
    for (size_t v = 0; v < BrushAt(b).Vertices.size(); v += 3) {
        BrushAt(b).Vertices[v].Selected = true;
    }
}

// Brushes at every distance from each edge of the pane: well inside, straddling, just
// beyond (where a 5-pixel node of a brush under a pixel across still reaches in) and far
// beyond, tiny and small, selected and not; each at a place of its own along the edge,
// so that no neighbour covers what it draws. Then one just beyond each corner, lines
// across the whole pane and across a corner, and a twin of every brush.
void AddBrushesAroundThePane(int16_t index, QSize pane, const ViewState& view)
{
    const double w = pane.width();
    const double h = pane.height();
    const double beyond[] = {40, 9, 4, 2, 1, 0, -1, -3};  // pixels outside the edge
    int k = 0;
    for (double d : beyond) {
        for (double half : {0.3, 3.0}) {
            for (bool selected : {true, false}) {
                const double along = 20 + 12 * (k % 32);
                const int kind = k % 3;
                AddBrushAt(index, view, -d, along, half, kind, selected);
                AddBrushAt(index, view, w - 1 + d, along, half, kind, selected);
                AddBrushAt(index, view, along, -d, half, kind, selected);
                AddBrushAt(index, view, along, h - 1 + d, half, kind, selected);
                ++k;
            }
        }
    }
    AddBrushAt(index, view, -1, -1, 0.3, 0, true);
    AddBrushAt(index, view, w + 1, -2, 0.3, 1, true);
    AddBrushAt(index, view, w, h, 0.3, 2, true);
    AddBrushAt(index, view, -3, h + 2, 0.3, 0, true);
    // Two-vertex boxes: one line each, between the places along the edges.
    const auto line = [&](double x1, double y1, double x2, double y2) {
        const int32_t b = AddBrush();
        BrushAt(b).Kind = BrushKindBox;
        BrushAt(b).Selected = true;
        AddVertex(b, WorldAt(index, view, x1, y1));
        AddVertex(b, WorldAt(index, view, x2, y2));
    };
    line(-30, 134, w + 30, 134);
    line(134, -30, 134, h + 30);
    line(-20, 12, 12, -20);
    // A twin of each, deeper along the axis the view does not show, so that it draws the
    // same lines again, with the other vertices selected, so that its nodes differ.
    const int32_t count = BrushCount();
    for (int32_t i = 0; i < count; ++i) {
        const Brush original = BrushAt(i);
        const int32_t twin = AddBrush();
        BrushAt(twin) = original;
        for (Vertex& v : BrushAt(twin).Vertices) {
            float& depth = index == OrthoTop ? v.Position.Y : index == OrthoLeft ? v.Position.X : v.Position.Z;
            depth += 2.0f;
            v.Selected = !v.Selected;
        }
    }
}

struct PlacementCase {
    const char* Name;
    int32_t Zoom;
    int32_t PanX, PanY;
};

TEST_F(RenderTest, BrushesBeyondThePaneAndRepeatsAreLeftOutWithoutChangingAPixel)
{
    const PlacementCase placements[] = {
        {"reset", 80, 0, 0},
        {"zoomed out, panned", 10, 37, -51},
        {"zoomed in, panned", 500, -1234, 777},
        {"odd zoom, far pan", 33, 100000, -99999},
    };
    const QSize pane(421, 401);
    Settings.ShowRotationMarker = true;
    for (const PlacementCase& c : placements) {
        for (int16_t index = OrthoTop; index <= OrthoFront; ++index) {
            ViewState view;
            view.Zoom = c.Zoom;
            view.PanX = c.PanX;
            view.PanY = c.PanY;
            RecenterViewState(view, pane);
            InitBrushArrays();
            AddBrushesAroundThePane(index, pane, view);
            // The marker just beyond the right edge: its ring still reaches in.
            Settings.RotationMarker = WorldAt(index, view, pane.width() + 3, pane.height() / 2.0);
            for (int16_t mode : {EditModeBrush, EditModeVertex, EditModeEdge}) {
                Settings.CurrentEditMode = mode;
                Render.DrawUnpruned = true;
                const QImage full = DrawFrame(index, pane, view);
                Render.DrawUnpruned = false;
                const QImage pruned = DrawFrame(index, pane, view);
                ASSERT_EQ(full.size(), pane);
                ASSERT_EQ(pruned.size(), pane);
                QPoint first(-1, -1);
                for (int y = 0; y < pane.height() && first.y() < 0; ++y) {
                    for (int x = 0; x < pane.width() && first.y() < 0; ++x) {
                        first = full.pixel(x, y) != pruned.pixel(x, y) ? QPoint(x, y) : first;
                    }
                }
                EXPECT_EQ(first.y(), -1) << c.Name << ", view " << index << ", mode " << mode << ": differs at ("
                                         << first.x() << ", " << first.y() << ")";
                // Brushes cross every edge of the pane.
                for (const QRect edge : {QRect(0, 0, pane.width(), 1), QRect(0, pane.height() - 1, pane.width(), 1),
                                         QRect(0, 0, 1, pane.height()), QRect(pane.width() - 1, 0, 1, pane.height())}) {
                    EXPECT_GT(CountPixels(full, edge, Scheme(ColorBrushLines)) +
                                  CountPixels(full, edge, Scheme(ColorSelectedBrushes)),
                              0)
                        << c.Name << ", view " << index << ": edge at " << edge.x() << ", " << edge.y();
                }
            }
        }
    }
}

}  // namespace
