// The mouse in the 2D views and the depth gauge of a started, shown main window. Most
// cases call the handlers with exact world points; a few send real mouse events.
#include "editor/frmMain.h"

#include "controls/ucStatusBar.h"
#include "editor/ClientArea.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/SchemeColor.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"
#include "support/MessageBoxRecorder.h"
#include "support/SceneFixture.h"
#include "support/StartedWindow.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Values for the handlers' button and shift arguments. A move passes the set of buttons held, so
// LeftAndRight is 1 | 2, while a press or release passes the one that changed.
constexpr int16_t Left = 1;
constexpr int16_t Right = 2;
constexpr int16_t LeftAndRight = 3;
constexpr int16_t NoButton = 0;
constexpr int16_t ShiftKey = 1;
constexpr int16_t CtrlKey = 2;

// A copy in vertex order, taken before a drag and compared with SamePositions after it.
std::vector<Vec3> PositionsOf(int32_t brush)
{
    std::vector<Vec3> positions;
    for (const Vertex& v : BrushAt(brush).Vertices) {
        positions.push_back(v.Position);
    }
    return positions;
}

// Compares vertex by vertex, so the same points in another order count as different, and so does
// another number of them.
bool SamePositions(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameVector(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// The two extreme corners of a brush, Min holding the smallest and Max the largest value on each
// axis.
struct Bounds {
    Vec3 Min, Max;
};

Bounds BoundsOf(int32_t brush)
{
    Bounds b;
    GetBrushBounds(brush, b.Min, b.Max);
    return b;
}

// Pixels of `image` inside `area` that have colour `rgb`.
int CountColour(const QImage& image, QRect area, QRgb rgb)
{
    int count = 0;
    // Clipped to the image so that pixel() is never asked for a point outside it. QRect's bottom
    // and right belong to the rectangle, hence the <= in the loops.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The top byte is the alpha value and is masked off, so only the colour decides.
            count += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

// A started window, shown at its design size, over an empty scene with the default
// settings, in a temporary program folder.
class MouseTest : public StartedWindowTest {
protected:
    void SetUp() override
    {
        StartedWindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // With no file name the title shows New_Object, which the title checks expect.
        Settings.CurrentObjectFile.clear();
        W().Mouse = MouseState{};
        // Counts and then draws as usual. The count is not cleared after the refresh below, so a
        // case that reads it sets it to 0 first.
        RefreshSteps.DrawDepthGauge = [this] {
            ++gaugeDraws;
            DrawDepthGauge();
        };
        W().RefreshAll();
    }

    void TearDown() override
    {
        // The counting step holds `this` and has to go before the fixture does.
        RefreshSteps = DefaultViewRefreshSteps();
        StartedWindowTest::TearDown();
    }

    // Uses the view's pan and zoom at the time of the call. The result is not rounded to pixels,
    // so the handlers get back the world point the case named.
    static QPointF At(int16_t view, const Vec3& p)
    {
        return WorldToPane(view, Render.Views[static_cast<size_t>(view)], p);
    }
    void Press(int16_t view, int16_t button, int16_t shift, const Vec3& p)
    {
        const QPointF q = At(view, p);
        W().pbView_MouseDown(view, button, shift, float(q.x()), float(q.y()));
    }
    // The buttons are those held during the move. Shift is passed as 0, since the press has
    // already decided what the drag does.
    void Move(int16_t view, int16_t buttons, const Vec3& p)
    {
        const QPointF q = At(view, p);
        W().pbView_MouseMove(view, buttons, 0, float(q.x()), float(q.y()));
    }
    void Release(int16_t view, int16_t button, const Vec3& p)
    {
        const QPointF q = At(view, p);
        W().pbView_MouseUp(view, button, 0, float(q.x()), float(q.y()));
    }
    // One press, one move and one release at the move's point. The shift keys apply to the press
    // alone.
    void LeftDrag(int16_t view, const Vec3& from, const Vec3& to, int16_t shift = 0)
    {
        Press(view, Left, shift, from);
        Move(view, Left, to);
        Release(view, Left, to);
    }

    // The gauge row of value d.
    static float DepthRow(double d) { return float(DepthToPaneY(Render.DepthView, d)); }

    QString Field(int i) { return W().StatusBar->FieldText(i); }
    // Read from the settings on each call, so it follows the colour scheme in force.
    static QRgb SelectedColour() { return SchemeColor(Settings.Colors[ColorSelectedBrushes]).rgb(); }

    // A four-sided box with Y from y0 to y1, wound as a rubber band makes it.
    static int32_t AddBox(float x0, float z0, float x1, float z1, bool selected, float y0 = 0.0f, float y1 = 2.0f)
    {
        // The first corner gets the upper Y and the second the lower one. That order sets the
        // winding and with it the side the normals point to. The brush is added directly, without
        // a snapshot or a redraw.
        const int32_t b = CreatePrismBrush(Vec3{x0, y1, z0}, Vec3{x1, y0, z1}, 4);
        BrushAt(b).Selected = selected;
        return b;
    }

    // Calls of the depth gauge step, including those SetUp causes.
    int gaugeDraws = 0;
};

// ---- Rubber band and brush creation -----------------------------------------------------

TEST_F(MouseTest, RubberBandInTopMakesTheBrushAcrossTheGaugeInEveryEditMode)
{
    for (const int16_t mode : {EditModeBrush, EditModeFace, EditModeEdge, EditModeVertex}) {
        SCOPED_TRACE(mode);
        InitBrushArrays();
        ClearUndoCache();
        Settings.CurrentEditMode = mode;
        // An unselected box with one selected face: the new brush has to clear face selections
        // too, not just brush selections.
        const int32_t other = AddBox(4, 4, 5, 5, false);
        BrushAt(other).Faces[0].Selected = true;

        // The band only gives X and Z. Y comes from the gauge markers at 0 and 2, so the brush
        // fills 0 to 2 in height.
        LeftDrag(OrthoTop, Vec3{0, 0, 0}, Vec3{2, 0, 1});
        ASSERT_EQ(BrushCount(), 2);
        const Bounds b = BoundsOf(1);
        ExpectVec3Eq(b.Min, Vec3{0, 0, 0});
        ExpectVec3Eq(b.Max, Vec3{2, 2, 1});
        EXPECT_TRUE(BrushAt(1).Selected);
        EXPECT_FALSE(BrushAt(other).Selected);
        EXPECT_EQ(CountSelectedFaces(), 0);
        EXPECT_EQ(CountSelectedVertices(), 0);
        // The whole gesture costs one undo step, whatever the edit mode.
        EXPECT_EQ(Undo.UndoCount, 1);
        EXPECT_EQ(W().windowTitle(), QStringLiteral("Quillform - New_Object*"));
        EXPECT_TRUE(W().MenuItem("mnuUndo")->isEnabled());
    }
}

// Whichever way the band is dragged, the brush fills it and its faces point outwards.
TEST_F(MouseTest, EveryDragDirectionInEveryViewMakesAnOutwardBrush)
{
    // Want takes the axis missing from the band from the gauge, 0 to 2: Y in the top view, X in
    // the left view and Z in the front view.
    struct Case {
        int16_t View;
        Vec3 A, B;  // opposite corners of the band on the view's plane
        Bounds Want;
    } cases[] = {
        {OrthoTop, {0, 0, 0}, {1, 0, 0.5f}, {{0, 0, 0}, {1, 2, 0.5f}}},
        {OrthoLeft, {0, 0, 0}, {0, 1, 0.5f}, {{0, 0, 0}, {2, 1, 0.5f}}},
        {OrthoFront, {0, 0, 0}, {1, 0.5f, 0}, {{0, 0, 0}, {1, 0.5f, 2}}},
    };
    for (const Case& c : cases) {
        // The two bits of flip give the four directions: 0 drags from A to B, 1 and 2 exchange one
        // axis of the plane, and 3 exchanges both.
        for (int flip = 0; flip < 4; ++flip) {
            SCOPED_TRACE(::testing::Message() << "view " << c.View << " direction " << flip);
            InitBrushArrays();
            Vec3 from = c.A;
            Vec3 to = c.B;
            // Exchange the corners along one or both plane axes.
            if ((flip & 1) != 0) {
                // The left view shows no X, and both corners have 0 there, so this exchange does
                // nothing for it and Z is exchanged in its place.
                std::swap(from.X, to.X);
                if (c.View == OrthoLeft) {
                    std::swap(from.Z, to.Z);
                }
            }
            if ((flip & 2) != 0) {
                // The second axis of the plane is Z in the top view and Y in the other two.
                std::swap(c.View == OrthoTop ? from.Z : from.Y, c.View == OrthoTop ? to.Z : to.Y);
            }
            LeftDrag(c.View, from, to);
            ASSERT_EQ(BrushCount(), 1);
            const Bounds b = BoundsOf(0);
            ExpectVec3Eq(b.Min, c.Want.Min);
            ExpectVec3Eq(b.Max, c.Want.Max);
            ExpectNormalsOutward(BrushAt(0));
        }
    }
}

TEST_F(MouseTest, AClickWithoutAMoveTakesASnapshotAndMakesNothing)
{
    Press(OrthoTop, Left, 0, Vec3{0.5f, 0, 0.5f});
    Release(OrthoTop, Left, Vec3{0.5f, 0, 0.5f});
    EXPECT_EQ(BrushCount(), 0);
    // The step belongs to the release: the press table below shows that a rubber band has taken no
    // snapshot after its press or its move. It is taken even though no brush comes of it.
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_TRUE(Settings.SceneModified);
    // Below 0.01 on an axis makes nothing either.
    LeftDrag(OrthoTop, Vec3{0, 0, 0}, Vec3{0.004f, 0, 1});
    EXPECT_EQ(BrushCount(), 0);
}

TEST_F(MouseTest, EqualDepthMarkersMakeNothingHoweverLargeTheBand)
{
    // With both markers at 1.0 the brush would have no height, so even a band of 2.5 by 2 makes
    // none.
    Settings.DepthHigh = 1.0f;
    Settings.DepthLow = 1.0f;
    LeftDrag(OrthoTop, Vec3{-1, 0, -1}, Vec3{1.5f, 0, 1});
    EXPECT_EQ(BrushCount(), 0);
    // After the drag the drag point's missing axis holds the depth of the low marker. The status
    // bar shows that value later.
    EXPECT_EQ(W().Mouse.DragPoint.Y, 1.0f);
}

TEST_F(MouseTest, TheRubberBandIsDrawnWithItsThreeFiguresAndNoBrushUntilTheRelease)
{
    // The band is 1.0 by 0.5 with both corners on the 0.1 grid, so the figures come out as round
    // numbers.
    const Vec3 from{0.2f, 0, 0.2f};
    const Vec3 to{1.2f, 0, 0.7f};
    Press(OrthoTop, Left, 0, from);
    EXPECT_TRUE(W().Mouse.RubberBand);
    Move(OrthoTop, Left, to);
    EXPECT_EQ(BrushCount(), 0);

    // The pane's own image, read after the move has drawn the band into it.
    const QImage& frame = W().pbView(OrthoTop)->Frame();
    const QPoint p1 = At(OrthoTop, from).toPoint();
    const QPoint p2 = At(OrthoTop, to).toPoint();
    // A dotted outline: about every third pixel of each side.
    const int top = CountColour(frame, QRect(p1.x(), p1.y(), p2.x() - p1.x() + 1, 1), SelectedColour());
    // The lower limit is a third of the side, less one for where the dots begin. The upper limit
    // rules out a solid line.
    EXPECT_GE(top, (p2.x() - p1.x()) / 3 - 1);
    EXPECT_LT(top, p2.x() - p1.x());
    EXPECT_GE(CountColour(frame, QRect(p1.x(), p1.y(), 1, p2.y() - p1.y() + 1), SelectedColour()),
              (p2.y() - p1.y()) / 3 - 1);
    // Inside the outline nothing has the selected colour, so no brush is being shown yet.
    EXPECT_EQ(CountColour(frame, QRect(p1.x() + 1, p1.y() + 1, p2.x() - p1.x() - 1, p2.y() - p1.y() - 1),
                          SelectedColour()),
              0);
    // The corners are on the outline: nothing beyond the lower right one.
    EXPECT_GT(CountColour(frame, QRect(p2.x(), p1.y(), 1, p2.y() - p1.y() + 1), SelectedColour()), 0);
    EXPECT_EQ(CountColour(frame, QRect(p2.x() + 1, p1.y(), 1, p2.y() - p1.y() + 2), SelectedColour()), 0);
    EXPECT_EQ(CountColour(frame, QRect(p1.x(), p2.y() + 1, 8, 1), SelectedColour()), 0);

    // Each figure's ink, and only it, in the selected colour at its place.
    const QFontMetrics metrics(ViewFont(false));
    const int h = metrics.height();
    // The size stands two text lines above the first corner and that corner's coordinates one line
    // above it. The second corner's coordinates hang below that corner and end at its right edge.
    struct Text {
        QString Content;
        QPoint TopLeft;
        int SkipFirstRows;  // the outline's row runs under the last one
    } texts[] = {
        {QStringLiteral("[Size: 1.0 x 0.0 x 0.5]"), {p1.x(), p1.y() - 2 * h}, 0},
        {QStringLiteral("0.2 x 0.0 x 0.2"), {p1.x(), p1.y() - h}, 0},
        {QStringLiteral("1.2 x 0.0 x 0.7"),
         {p2.x() - metrics.horizontalAdvance(QStringLiteral("1.2 x 0.0 x 0.7")), p2.y()}, 1},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.Content.toStdString());
        const QSize size(metrics.horizontalAdvance(t.Content), h);
        // A reference drawn with the same font, black on white. Any pixel that is not white counts
        // as ink and must have the selected colour in the frame.
        QImage ink(size, QImage::Format_RGB32);
        ink.fill(Qt::white);
        {
            QPainter painter(&ink);
            painter.setFont(ViewFont(false));
            painter.setPen(Qt::black);
            // drawText places the baseline, so the ascent puts the top of the line on row 0 of the
            // reference.
            painter.drawText(QPoint(0, metrics.ascent()), t.Content);
        }
        int inked = 0;
        int mismatched = 0;
        for (int y = t.SkipFirstRows; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool want = ink.pixel(x, y) != QColor(Qt::white).rgb();
                const QPoint at = t.TopLeft + QPoint(x, y);
                // Only the exact colour counts, so the comparison works for text drawn without
                // smoothing. Blended edge pixels would be ink in the reference but a mismatch in
                // the frame.
                const bool got = (frame.pixel(at) & 0xFFFFFF) == (SelectedColour() & 0xFFFFFF);
                inked += want ? 1 : 0;
                mismatched += want != got ? 1 : 0;
            }
        }
        // An empty reference would match an empty frame, so there has to be a fair amount of ink.
        EXPECT_GT(inked, 20);
        EXPECT_EQ(mismatched, 0);
    }
}

// ---- Press table ---------------------------------------------------------------------------

// Box A (selected unless the row says otherwise) and box B side by side; a press, then
// a move half a unit along X.
TEST_F(MouseTest, ThePressDecidesWhatTheDragDoes)
{
    // Each row gives the state before the press and what must follow. With Ctrl on box B, B joins
    // the selection and both boxes move. With Ctrl and Shift, B is not added and A moves alone, as
    // without Ctrl. Face mode drags nothing, and a shown rotation marker takes the drag before the
    // boxes get it.
    struct Case {
        const char* Name;
        bool Marker;
        bool ASelected;
        int16_t Mode;
        int16_t Shift;
        Vec3 At;
        bool RubberBand;
        // Undo steps after the press and after the first move. A plain brush drag takes its
        // snapshot at the press, while a Ctrl press waits for the first move and so goes from 0 to
        // 1. Moving the marker takes none.
        int UndoAfterPress;
        int UndoAfterMove;
        bool AMoves, BMoves, MarkerMoves;
    } cases[] = {
        // name              marker  A sel  mode            shift     press at            band   undo p/m  A      B      marker
        {"MarkerShown",      true,   true,  EditModeBrush,  0,        {0.5f, 0, 0.5f},    false, 0, 0,     false, false, true},
        {"NothingSelected",  false,  false, EditModeBrush,  0,        {0.5f, 0, 0.5f},    true,  0, 0,     false, false, false},
        {"BrushCtrl",        false,  true,  EditModeBrush,  CtrlKey,  {2.5f, 0, 0.5f},    false, 0, 1,     true,  true,  false},
        {"BrushNoCtrl",      false,  true,  EditModeBrush,  0,        {0.5f, 0, 0.5f},    false, 1, 1,     true,  false, false},
        {"BrushShiftCtrl",   false,  true,  EditModeBrush,  CtrlKey | ShiftKey, {2.5f, 0, 0.5f}, false, 1, 1, true, false, false},
        {"Face",             false,  true,  EditModeFace,   0,        {0.5f, 0, 0.5f},    false, 0, 0,     false, false, false},
        {"Edge",             false,  true,  EditModeEdge,   0,        {0.5f, 0, 0},       false, 1, 1,     true,  false, false},
        {"EdgeCtrl",         false,  true,  EditModeEdge,   CtrlKey,  {0.5f, 0, 0},       false, 1, 1,     false, false, false},
        {"Vertex",           false,  true,  EditModeVertex, 0,        {0, 0, 0},          false, 1, 1,     true,  false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every row builds its own pair of boxes with an empty undo history, so the counts are not
        // running totals.
        InitBrushArrays();
        ClearUndoCache();
        Settings.ShowRotationMarker = c.Marker;
        Settings.RotationMarker = Vec3{0.5f, 0, 0.5f};
        Settings.CurrentEditMode = c.Mode;
        const int32_t a = AddBox(0, 0, 1, 1, c.ASelected);
        const int32_t b = AddBox(2, 0, 3, 1, false);
        const std::vector<Vec3> aBefore = PositionsOf(a);
        const std::vector<Vec3> bBefore = PositionsOf(b);

        Press(OrthoTop, Left, c.Shift, c.At);
        EXPECT_EQ(W().Mouse.RubberBand, c.RubberBand);
        EXPECT_EQ(Undo.UndoCount, c.UndoAfterPress);
        Move(OrthoTop, Left, Vec3{c.At.X + 0.5f, 0, c.At.Z});
        EXPECT_EQ(Undo.UndoCount, c.UndoAfterMove);
        // Reads as moved or not moved: the positions after the move must differ from the copy
        // exactly when the row says so.
        EXPECT_EQ(!SamePositions(PositionsOf(a), aBefore), c.AMoves);
        EXPECT_EQ(!SamePositions(PositionsOf(b), bBefore), c.BMoves);
        EXPECT_EQ(!SameVector(Settings.RotationMarker, Vec3{0.5f, 0, 0.5f}), c.MarkerMoves);
        Release(OrthoTop, Left, Vec3{c.At.X + 0.5f, 0, c.At.Z});
        // No row but the rubber band's makes a brush; the band here is too thin in Z.
        EXPECT_EQ(BrushCount(), 2);
        Settings.ShowRotationMarker = false;
    }
}

TEST_F(MouseTest, BrushesMoveByTheSnappedPointerStepAndRedrawEveryViewEachMove)
{
    const int32_t a = AddBox(0, 0, 1, 1, true);
    // The press point is not snapped, the pointer and the vertices are.
    Press(OrthoTop, Left, 0, Vec3{0.53f, 0, 0.5f});
    // Cleared after the press, so only the draws that the moves cause are counted.
    gaugeDraws = 0;
    // The step is 1.0 - 0.53 = 0.47. It takes the box from 0 to 0.47 and from 1 to 1.47, and
    // snapping the vertices to the 0.1 grid gives 0.5 and 1.5.
    Move(OrthoTop, Left, Vec3{1.0f, 0, 0.5f});
    const Bounds moved = BoundsOf(a);
    ExpectVec3Eq(moved.Min, Vec3{0.5f, 0, 0});
    ExpectVec3Eq(moved.Max, Vec3{1.5f, 2, 1});
    // The start is brought up to the pointer after each move, so the next step is counted from
    // here and not from the press again.
    ExpectVec3Eq(W().Mouse.DragStart, W().Mouse.DragPoint);
    EXPECT_EQ(gaugeDraws, 1);
    // Only Z differs from the last point, by 0.5, and the box follows by just that.
    Move(OrthoTop, Left, Vec3{1.0f, 0, 1.0f});
    EXPECT_EQ(BoundsOf(a).Min.Z, 0.5f);
    EXPECT_EQ(gaugeDraws, 2);
}

TEST_F(MouseTest, TheRotationMarkerKeepsItsOffsetFromThePointerAndRightDragsStillPan)
{
    Settings.ShowRotationMarker = true;
    Settings.RotationMarker = Vec3{0.3f, 0.7f, 0.3f};
    AddBox(0, 0, 1, 1, true);
    const std::vector<Vec3> before = PositionsOf(0);
    // The press is 0.7 away from the marker in X and Z. With the pointer at 1.5 and 0.5 the marker
    // lands on 0.8 and -0.2, while its Y of 0.7, which the top view does not show, stays.
    LeftDrag(OrthoTop, Vec3{1, 0, 1}, Vec3{1.5f, 0, 0.5f});
    ExpectVec3Eq(Settings.RotationMarker, Vec3{0.8f, 0.7f, -0.2f});
    EXPECT_TRUE(SamePositions(PositionsOf(0), before));
    EXPECT_EQ(BrushCount(), 1);
    // The marker is not part of the scene, so dragging it leaves no undo step.
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_TRUE(BrushAt(0).Selected);

    const int32_t panX = Render.Views[OrthoTop].PanX;
    // The marker only claims the left button. A right drag of 5 pixels still pans by 5.
    W().pbView_MouseDown(OrthoTop, Right, 0, 100, 100);
    W().pbView_MouseMove(OrthoTop, Right, 0, 105, 100);
    EXPECT_EQ(Render.Views[OrthoTop].PanX, panX + 5);
    Settings.ShowRotationMarker = false;
}

TEST_F(MouseTest, ShiftAloneWithNothingSelectedDrawsNoBandAndMovesNothing)
{
    AddBox(0, 0, 1, 1, false);
    const std::vector<Vec3> before = PositionsOf(0);
    // Shift keeps the press from starting a rubber band. A snapshot is still taken, although with
    // nothing selected the drag has nothing to move.
    Press(OrthoTop, Left, ShiftKey, Vec3{0.5f, 0, 0.5f});
    EXPECT_FALSE(W().Mouse.RubberBand);
    EXPECT_EQ(Undo.UndoCount, 1);
    Move(OrthoTop, Left, Vec3{2, 0, 2});
    Release(OrthoTop, Left, Vec3{2, 0, 2});
    EXPECT_TRUE(SamePositions(PositionsOf(0), before));
    EXPECT_EQ(BrushCount(), 1);
}

TEST_F(MouseTest, LeftAndRightTogetherOnlyUpdateTheStatusBar)
{
    const int32_t a = AddBox(0, 0, 1, 1, true);
    const std::vector<Vec3> before = PositionsOf(a);
    Press(OrthoTop, Left, 0, Vec3{0.5f, 0, 0.5f});
    // View and picture are copied after the press, so only what the move does can make a
    // difference.
    const ViewState view = Render.Views[OrthoTop];
    const QImage frame = W().pbView(OrthoTop)->Frame();
    // With both buttons held the move is neither a brush drag nor a pan. The position in the
    // status bar is updated all the same.
    Move(OrthoTop, LeftAndRight, Vec3{1.5f, 0, 0.5f});
    EXPECT_EQ(Field(2), QStringLiteral("X: 1.50"));
    EXPECT_TRUE(SamePositions(PositionsOf(a), before));
    EXPECT_EQ(Render.Views[OrthoTop].PanX, view.PanX);
    EXPECT_FALSE(W().Mouse.ViewDragged);
    EXPECT_EQ(W().pbView(OrthoTop)->Frame(), frame);
}

// ---- Status bar ----------------------------------------------------------------------------

TEST_F(MouseTest, TheStatusBarNamesTheViewAndShowsTheLeftOverDepthOfTheDragPoint)
{
    // The top view has no Y of its own, so the field shows what the last drag left in the drag
    // point: the low marker's 0.47, snapped to 0.50 when the grid is on.
    struct Case {
        bool Snap;
        const char* Y;
    } cases[] = {{true, "Y: 0.50"}, {false, "Y: 0.47"}};
    for (const Case& c : cases) {
        InitBrushArrays();
        Settings.SnapToGrid = c.Snap;
        Settings.DepthLow = 0.47f;
        LeftDrag(OrthoTop, Vec3{0, 0, 0}, Vec3{1, 0, 1});
        // A hover sets only X and Z here, and the depth left over from the drag stays.
        Move(OrthoTop, NoButton, Vec3{-1.2f, 0, 2.5f});
        EXPECT_EQ(Field(1), QStringLiteral("Top"));
        EXPECT_EQ(Field(2), QStringLiteral("X: -1.20"));
        EXPECT_EQ(Field(3), QString::fromLatin1(c.Y));
        EXPECT_EQ(Field(4), QStringLiteral("Z: 2.50"));
    }
    Settings.SnapToGrid = true;
    // In the left view Y comes from the pointer, so the left-over value is replaced.
    Move(OrthoLeft, NoButton, Vec3{0, 1, 0.5f});
    EXPECT_EQ(Field(1), QStringLiteral("Left"));
    EXPECT_EQ(Field(3), QStringLiteral("Y: 1.00"));
    Move(OrthoFront, NoButton, Vec3{0, 1, 0.5f});
    EXPECT_EQ(Field(1), QStringLiteral("Front"));
}

// ---- Right button ----------------------------------------------------------------------------

TEST_F(MouseTest, ARightClickUnselectsAndARightDragOfOnePixelDoesNot)
{
    // A right release only unselects when the press was not followed by a pan. One pixel is enough
    // to make it a drag, and the selection then survives.
    struct Case {
        int Pan;
        int SelectedAfter;
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        InitBrushArrays();
        AddBox(0, 0, 1, 1, true);
        const int32_t panX = Render.Views[OrthoLeft].PanX;
        W().pbView_MouseDown(OrthoLeft, Right, 0, 50, 50);
        if (c.Pan != 0) {
            W().pbView_MouseMove(OrthoLeft, Right, 0, 50.0f + float(c.Pan), 50);
        }
        // The release comes at the point the move ended on, so it adds no pan of its own.
        W().pbView_MouseUp(OrthoLeft, Right, 0, 50.0f + float(c.Pan), 50);
        EXPECT_EQ(CountSelectedBrushes(), c.SelectedAfter) << "pan " << c.Pan;
        EXPECT_EQ(Render.Views[OrthoLeft].PanX, panX + c.Pan);
    }
}

TEST_F(MouseTest, ARightDragPansByTheRoundedPointerStepsAndRedrawsItsView)
{
    // Pan starts at zero, and recentring brings the origin into line with it, so the steps below
    // can be read as totals.
    Render.Views[OrthoFront].PanX = 0;
    Render.Views[OrthoFront].PanY = 0;
    RecenterView(OrthoFront);
    W().pbView_MouseDown(OrthoFront, Right, 0, 100, 100);
    const QImage before = W().pbView(OrthoFront)->Frame();
    const ViewState top = Render.Views[OrthoTop];
    // The sum of old pan and pointer step is rounded, half to even: 0 + 10.5 gives 10, 10 + 1.5
    // gives 12, 12 + 0.5 gives 12 again, and for Y -3 - 0.5 gives -4.
    struct Step {
        float X, Y;
        int32_t PanX, PanY;
    } steps[] = {{110.5f, 97, 10, -3}, {112, 96.5f, 12, -4}, {112.5f, 96.5f, 12, -4}, {113.5f, 96.5f, 13, -4}};
    for (const Step& s : steps) {
        W().pbView_MouseMove(OrthoFront, Right, 0, s.X, s.Y);
        const ViewState& v = Render.Views[OrthoFront];
        EXPECT_EQ(v.PanX, s.PanX) << s.X;
        EXPECT_EQ(v.PanY, s.PanY) << s.Y;
        EXPECT_EQ(v.OriginX, W().pbView(OrthoFront)->width() / 2 + s.PanX);
        // The pointer position is kept unrounded, so the next step is measured from where the
        // pointer really was.
        EXPECT_EQ(W().Mouse.LastMouseX, s.X);
    }
    EXPECT_TRUE(W().Mouse.ViewDragged);
    EXPECT_NE(W().pbView(OrthoFront)->Frame(), before);
    EXPECT_EQ(Render.Views[OrthoTop].PanX, top.PanX);
    // The next press clears it.
    W().pbView_MouseDown(OrthoFront, Left, 0, 10, 10);
    EXPECT_FALSE(W().Mouse.ViewDragged);
}

// ---- Undo and command states ----------------------------------------------------------------

// A Ctrl-drag takes its own snapshot at the first move that moves a brush, so Undo takes
// back the drag and nothing before it.
TEST_F(MouseTest, UndoAfterACtrlDragTakesBackTheDragAlone)
{
    LeftDrag(OrthoTop, Vec3{0, 0, 0}, Vec3{1, 0, 1});
    // The first brush is selected when it is made. Left that way, the next drag would move it and
    // not draw a second band.
    W().mnuUnSelect_Click();
    LeftDrag(OrthoTop, Vec3{2, 0, 2}, Vec3{3, 0, 3});
    ASSERT_EQ(BrushCount(), 2);
    ASSERT_EQ(Undo.UndoCount, 2);
    const std::vector<Vec3> aBefore = PositionsOf(0);
    const std::vector<Vec3> bBefore = PositionsOf(1);

    // The second brush is still selected from its creation, and the Ctrl press adds the first, so
    // the drag moves both. No snapshot is taken yet.
    Press(OrthoTop, Left, CtrlKey, Vec3{0.5f, 0, 0.5f});
    EXPECT_EQ(CountSelectedBrushes(), 2);
    EXPECT_EQ(Undo.UndoCount, 2);
    Move(OrthoTop, Left, Vec3{0.5f, 0, 0.5f});  // no step: nothing moves, no snapshot
    EXPECT_EQ(Undo.UndoCount, 2);
    // The first move with a real step takes the snapshot, before the positions change. The next
    // move must not take another, or Undo would stop half way through the drag.
    Move(OrthoTop, Left, Vec3{1.0f, 0, 0.5f});
    EXPECT_EQ(Undo.UndoCount, 3);
    Move(OrthoTop, Left, Vec3{1.5f, 0, 0.5f});
    EXPECT_EQ(Undo.UndoCount, 3);
    Release(OrthoTop, Left, Vec3{1.5f, 0, 0.5f});
    // Two steps of 0.5 each have carried the first brush from 0 to 1.
    EXPECT_EQ(BoundsOf(0).Min.X, 1.0f);

    // One undo brings both brushes back to where they stood before the press and leaves the two
    // steps that created them.
    W().mnuUndo_Click();
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_TRUE(SamePositions(PositionsOf(0), aBefore));
    EXPECT_TRUE(SamePositions(PositionsOf(1), bBefore));
    EXPECT_EQ(Undo.UndoCount, 2);
}

TEST_F(MouseTest, TheReleaseOfAMoveShowsThePressSnapshotInTheTitleAndUndo)
{
    // Added directly, so the undo history is empty and the title has no star yet.
    AddBox(0, 0, 1, 1, true);
    W().RefreshAll();
    ASSERT_EQ(W().windowTitle(), QStringLiteral("Quillform - New_Object"));
    Press(OrthoTop, Left, 0, Vec3{0.5f, 0, 0.5f});
    Move(OrthoTop, Left, Vec3{1, 0, 0.5f});
    // The press has taken its snapshot, but menu and title are only brought up to date by the
    // release.
    EXPECT_FALSE(W().MenuItem("mnuUndo")->isEnabled());
    Release(OrthoTop, Left, Vec3{1, 0, 0.5f});
    EXPECT_EQ(W().windowTitle(), QStringLiteral("Quillform - New_Object*"));
    EXPECT_TRUE(W().MenuItem("mnuUndo")->isEnabled());
}

// ---- Vertex drags ----------------------------------------------------------------------------

TEST_F(MouseTest, AVertexDragMovesThePickedCornerAndShowsItsPointAboveThePointer)
{
    Settings.CurrentEditMode = EditModeVertex;
    const int32_t a = AddBox(0, 0, 1, 1, true);
    const Vec3 normal = BrushAt(a).Faces[0].Normal;
    // Seen from above, two corners of the box lie on this point, one below the other, and the
    // press picks both.
    Press(OrthoTop, Left, 0, Vec3{0, 0, 0});
    // Both corners under the pointer, at Y 0 and 2.
    EXPECT_EQ(CountSelectedVertices(), 2);
    // The other two views are kept to show that a drag in the top view redraws them as well.
    const QImage left = W().pbView(OrthoLeft)->Frame();
    const QImage front = W().pbView(OrthoFront)->Frame();
    Move(OrthoTop, Left, Vec3{0.5f, 0, -0.5f});

    int moved = 0;
    for (const Vertex& v : BrushAt(a).Vertices) {
        // Snapping puts the corners on values a float holds exactly, so they can be compared with
        // ==.
        moved += v.Selected && v.Position.X == 0.5f && v.Position.Z == -0.5f ? 1 : 0;
    }
    EXPECT_EQ(moved, 2);
    bool normalsChanged = false;
    for (const Face& f : BrushAt(a).Faces) {
        normalsChanged = normalsChanged || !SameVector(f.Normal, normal);
    }
    EXPECT_TRUE(normalsChanged);
    EXPECT_NE(W().pbView(OrthoLeft)->Frame(), left);
    EXPECT_NE(W().pbView(OrthoFront)->Frame(), front);

    // "0.5 x 0.0 x -0.5" one line above the point, in the selected colour.
    const QFontMetrics metrics(ViewFont(false));
    const QString text = QStringLiteral("0.5 x 0.0 x -0.5");
    const QPoint at = At(OrthoTop, Vec3{0.5f, 0, -0.5f}).toPoint();
    // The box starts 4 pixels to the right of the point and ends 4 above it, so that what is drawn
    // at the corner itself is not counted as text.
    const QRect band(at.x() + 4, at.y() - metrics.height(), metrics.horizontalAdvance(text) - 4,
                     metrics.height() - 4);
    EXPECT_GT(CountColour(W().pbView(OrthoTop)->Frame(), band, SelectedColour()), 20);
    Release(OrthoTop, Left, Vec3{0.5f, 0, -0.5f});
    // The release redraws the view without the figure, so none of its colour may remain there.
    EXPECT_EQ(CountColour(W().pbView(OrthoTop)->Frame(), band, SelectedColour()), 0);
}

// ---- Depth gauge -----------------------------------------------------------------------------

TEST_F(MouseTest, AGaugePressTakesTheNearerMarkerAndTheLowOneOnATie)
{
    // The markers stand at 2 and 0. Target 1 is the high marker, 2 the low one and 0 none: 0.9 is
    // nearer to 0, 1.1 nearer to 2, and 1.0 is a tie that goes to the low one. Only the left
    // button takes a marker.
    struct Case {
        double D;
        int16_t Button;
        int16_t Target;
    } cases[] = {{0.9, Left, 2}, {1.1, Left, 1}, {1.0, Left, 2}, {1.1, Right, 0}, {3.0, 4, 0}};
    for (const Case& c : cases) {
        W().pbDepth_MouseDown(c.Button, 0, 10, DepthRow(c.D));
        EXPECT_EQ(W().Mouse.DepthDragTarget, c.Target) << c.D << " button " << c.Button;
        // The gauge keeps its value in Y, with X and Z at 0. The press is not snapped.
        ExpectVec3Eq(W().Mouse.DragStart, Vec3{0, float(c.D), 0});
        ExpectVec3Eq(W().Mouse.DragPoint, W().Mouse.DragStart);
        W().pbDepth_MouseUp(c.Button, 0, 10, DepthRow(c.D));
    }
}

TEST_F(MouseTest, AGaugeDragSnapsThePointerAndTheMarkerAndShowsTheOldRangeFirst)
{
    // The expected figures below only hold for a grid of 0.1.
    ASSERT_EQ(Settings.GridSize, 0.1f);
    W().pbDepth_MouseDown(Left, 0, 10, DepthRow(1.98));
    EXPECT_EQ(W().Mouse.DepthDragTarget, 1);
    EXPECT_FLOAT_EQ(W().Mouse.DragStart.Y, 1.98f);
    gaugeDraws = 0;
    const QImage before = W().pbDepth()->Frame();
    // The pointer at 2.26 snaps to 2.3, a step of 0.32 from the press at 1.98. The marker goes to
    // 2.32 and snaps to 2.3 in turn.
    W().pbDepth_MouseMove(Left, 0, 10, DepthRow(2.26));
    EXPECT_EQ(W().Mouse.DragPoint.Y, 2.3f);
    EXPECT_EQ(Settings.DepthHigh, 2.3f);
    EXPECT_EQ(Settings.DepthLow, 0.0f);
    EXPECT_EQ(Field(1), QStringLiteral("Depth"));
    // The status fields are written before the marker moves, so they still show 2.00. The second
    // move repeats the same point, makes no step and shows the new value.
    EXPECT_EQ(Field(2), QStringLiteral("HI: 2.00"));
    EXPECT_EQ(Field(3), QStringLiteral("LO: 0.00"));
    EXPECT_EQ(Field(4), QStringLiteral("D: 2.30"));
    EXPECT_NE(W().pbDepth()->Frame(), before);
    W().pbDepth_MouseMove(Left, 0, 10, DepthRow(2.26));
    EXPECT_EQ(Field(2), QStringLiteral("HI: 2.30"));
    EXPECT_EQ(Settings.DepthHigh, 2.3f);
}

TEST_F(MouseTest, CrossedMarkersAreExchangedByTheLeftReleaseOnly)
{
    // The press at 0.1 takes the low marker, and the pointer at 3.0 carries it by 2.9, past the
    // high one at 2.0. A left release exchanges the two so that high is above low again. A right
    // release leaves them as they are.
    struct Case {
        int16_t ReleaseButton;
        float High, Low;
    } cases[] = {{Left, 2.9f, 2.0f}, {Right, 2.0f, 2.9f}};
    for (const Case& c : cases) {
        Settings.DepthHigh = 2.0f;
        Settings.DepthLow = 0.0f;
        W().pbDepth_MouseDown(Left, 0, 10, DepthRow(0.1));
        W().pbDepth_MouseMove(Left, 0, 10, DepthRow(3.0));
        EXPECT_EQ(Settings.DepthLow, 2.9f);
        W().pbDepth_MouseUp(c.ReleaseButton, 0, 10, DepthRow(3.0));
        EXPECT_EQ(Settings.DepthHigh, c.High) << c.ReleaseButton;
        EXPECT_EQ(Settings.DepthLow, c.Low) << c.ReleaseButton;
    }
}

TEST_F(MouseTest, ARightDragScrollsTheGaugeScaleAndAHoverOnlyUpdatesTheStatus)
{
    const ViewState start = Render.DepthView;
    // A right drag pans the scale: 10 and then 15 pixels shift pan and origin by 25 together, and
    // the markers keep their values.
    W().pbDepth_MouseDown(Right, 0, 10, 100);
    W().pbDepth_MouseMove(Right, 0, 10, 110);
    W().pbDepth_MouseMove(Right, 0, 10, 125);
    EXPECT_EQ(Render.DepthView.PanY, start.PanY + 25);
    EXPECT_EQ(Render.DepthView.OriginY, start.OriginY + 25);
    EXPECT_EQ(Settings.DepthHigh, 2.0f);
    EXPECT_EQ(Settings.DepthLow, 0.0f);
    W().pbDepth_MouseUp(Right, 0, 10, 125);

    const QImage frame = W().pbDepth()->Frame();
    gaugeDraws = 0;
    // With no button held only the status text changes. The gauge is not drawn again, so its
    // picture stays identical.
    W().pbDepth_MouseMove(NoButton, 0, 10, DepthRow(-0.5));
    EXPECT_EQ(Field(4), QStringLiteral("D: -0.50"));
    EXPECT_EQ(W().pbDepth()->Frame(), frame);
    EXPECT_EQ(Render.DepthView.PanY, start.PanY + 25);
}

TEST_F(MouseTest, ARightPressDuringALeftGaugeDragDropsTheMarker)
{
    W().pbDepth_MouseDown(Left, 0, 10, DepthRow(0.1));
    W().pbDepth_MouseMove(Left, 0, 10, DepthRow(0.5));
    // From 0.1 to 0.5 the pointer moves by 0.4, and the low marker goes up from 0 by the same.
    EXPECT_EQ(Settings.DepthLow, 0.4f);
    // A right press takes no marker and so replaces the target of the drag in progress. The later
    // move with the left button held then has nothing to move.
    W().pbDepth_MouseDown(Right, 0, 10, DepthRow(0.5));
    W().pbDepth_MouseUp(Right, 0, 10, DepthRow(0.5));
    W().pbDepth_MouseMove(Left, 0, 10, DepthRow(1.5));
    EXPECT_EQ(Settings.DepthLow, 0.4f);
    EXPECT_EQ(Settings.DepthHigh, 2.0f);
}

// ---- Focus and real events -------------------------------------------------------------------

TEST_F(MouseTest, EveryReleaseHandsTheFocusBackToTheFocusKeeper)
{
    // hasFocus() is only true in the active window, so the window has to be active before the
    // loop.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    // Owned by the client area, its parent, which deletes it.
    auto* other = new QLineEdit(W().Client());
    other->show();
    // Rounds 0 to 2 release the left, right and middle button in one view each, rounds 3 and 4 the
    // left and right button in the gauge. The line edit takes the focus anew each time.
    for (int i = 0; i < 5; ++i) {
        other->setFocus();
        ASSERT_TRUE(other->hasFocus());
        if (i < 3) {
            W().pbView_MouseUp(static_cast<int16_t>(i), int16_t(i == 0 ? Left : i == 1 ? Right : 4), 0, 5, 5);
        } else {
            W().pbDepth_MouseUp(int16_t(i == 3 ? Left : Right), 0, 5, 5);
        }
        EXPECT_TRUE(W().pbFocusKeeper->hasFocus()) << i;
    }
}

TEST_F(MouseTest, RealMouseEventsReachTheGaugeAndTheViews)
{
    ViewPane* gauge = W().pbDepth();
    // The row of the low marker, so the press takes that one. Rows count downwards, and the move
    // to 40 rows higher up raises the marker to 0.5.
    const int row = qRound(DepthRow(0.0));
    QTest::mousePress(gauge, Qt::LeftButton, Qt::NoModifier, QPoint(20, row));
    QTest::mouseMove(gauge, QPoint(20, row - 40));
    QTest::mouseRelease(gauge, Qt::LeftButton, Qt::NoModifier, QPoint(20, row - 40));
    EXPECT_EQ(Settings.DepthLow, 0.5f);

    AddBox(0, 0, 1, 1, true);
    // Press and release at one point through Qt's own events, which has to end in the unselecting
    // a right click does.
    QTest::mouseClick(W().pbView(OrthoLeft), Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_EQ(CountSelectedBrushes(), 0);
}

// ---- Drags cut short -------------------------------------------------------------------------

TEST_F(MouseTest, ADragWhoseReleaseGoesToAModalDialogIsEndedThere)
{
    // From and To are the drag before the dialog appears. Later is where the pointer goes with the
    // button still held once the dialog is gone again.
    struct Case {
        const char* Name;
        int16_t Mode;
        bool BoxSelected;
        int16_t Pane;  // a view or DragPaneGauge
        Vec3 From, To, Later;
    };
    const Case cases[] = {
        {"rubber band", EditModeBrush, false, OrthoTop, {-1.5f, 0, -1.5f}, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"vertex drag", EditModeVertex, true, OrthoTop, {0, 0, 0}, {-0.5f, 0, -0.5f}, {-1, 0, -1}},
        {"brush move", EditModeBrush, true, OrthoFront, {0.5f, 1, 0}, {-0.5f, 1, 0}, {-1, 1, 0}},
        {"gauge marker past the other", EditModeBrush, false, DragPaneGauge, {0, 0.1f, 0}, {0, 3, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        // The row before may have left a drag or its points behind, and each row must begin
        // without one.
        W().Mouse = MouseState{};
        Settings.CurrentEditMode = c.Mode;
        Settings.DepthHigh = 2.0f;
        Settings.DepthLow = 0.0f;
        const int32_t box = AddBox(0, 0, 1, 1, c.BoxSelected);
        W().RefreshAll();
        const bool gauge = c.Pane == DragPaneGauge;
        ViewPane* pane = gauge ? W().pbDepth() : W().pbView(c.Pane);
        // Gives a pane position for either kind of pane: the gauge only uses the point's Y, a view
        // projects the whole point.
        const auto pixel = [&](const Vec3& p) {
            return gauge ? QPoint(10, qRound(DepthRow(p.Y))) : At(c.Pane, p).toPoint();
        };
        QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, pixel(c.From));
        QTest::mouseMove(pane, pixel(c.To));

        // The dialog appears while the button is down, so the pane does not get a release at that
        // moment. Showing it has to end the drag, and hiding it at once must not bring the drag
        // back.
        QDialog dialog(&W());
        dialog.setModal(true);
        dialog.show();
        dialog.hide();

        // Taken after the drag was ended, so anything the later move or release still did to the
        // box would show.
        const std::vector<Vec3> positions = PositionsOf(box);
        const QImage shown = pane->Frame();
        if (gauge) {
            // The low marker was dragged by 2.9 past the high one. Ending the drag exchanges them
            // just as a left release does.
            EXPECT_EQ(Settings.DepthHigh, 2.9f);
            EXPECT_EQ(Settings.DepthLow, 2.0f);
            DrawDepthGauge();
        } else {
            // Draws the view afresh without a drag. If the picture shown after the dialog is the
            // same, no rubber band or vertex figure was left standing in it.
            DrawView(c.Pane, false);
        }
        EXPECT_EQ(shown, pane->Frame());
        // The button still held: the drag does not come back, nor does its release act.
        QTest::mouseMove(pane, pixel(c.Later));
        QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, pixel(c.Later));
        // Only the box is there: the interrupted band made no brush, neither when it was ended nor
        // at the later release.
        EXPECT_EQ(BrushCount(), 1);
        EXPECT_TRUE(SamePositions(positions, PositionsOf(box)));
        EXPECT_EQ(Settings.DepthHigh, gauge ? 2.9f : 2.0f);
        // The next press starts afresh.
        if (!gauge && !c.BoxSelected) {
            QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, pixel(c.From));
            QTest::mouseMove(pane, pixel(c.To));
            QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, pixel(c.To));
            EXPECT_EQ(BrushCount(), 2);
        }
    }
}

}  // namespace
