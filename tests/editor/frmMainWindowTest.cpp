// The main window's layout, split drag, focus keeper, cursor, colour scheme and repaints,
// on a real window under the test display.
#include "editor/frmMain.h"

#include "controls/ucContainer.h"
#include "controls/ucStatusBar.h"
#include "controls/ucTextureList.h"
#include "controls/ucToolBar.h"
#include "core/mSettings.h"
#include "editor/ClientArea.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPixmap>
#include <QTest>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int32_t Green = 0x00FF00;  // R + 256 * G + 65536 * B

// A move with no button held, delivered at once (QTest moves the real pointer for those).
void SendHover(QWidget* widget, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Gives each test its own loaded and exposed window. The program folder is declared before the
// window, so it is in place first and is removed last.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<frmMain>();
        ASSERT_TRUE(window_->Form_Load());
        window_->ShowAsPlaced();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void TearDown() override
    {
        // Render is shared by all tests. The flag keeps panes from drawing, so one left set would
        // spoil the windows of later tests.
        Render.ViewDrawing = false;
        int cancel = 0;
        window_->Form_Unload(cancel);
        window_.reset();
    }

    frmMain& W() { return *window_; }
    ClientArea* Client() { return W().Client(); }

    // The order matters: the tests use index 0 for the preview and 1 to 3 for the Top, Left and
    // Front views.
    std::array<QWidget*, 4> Panes()
    {
        return {W().pbOpenGL(), W().pbView(0), W().pbView(1), W().pbView(2)};
    }

    TempProgramFolder folder_;
    std::unique_ptr<frmMain> window_;
};

// ---- Layout on the real window ---------------------------------------------------------

TEST_F(MainWindowTest, ElementsSitAtTheirPixelsAtTheDesignSize)
{
    // The rectangles below hold only at this client size, which is 11880 x 8190 twips, so there is
    // no point in going on with another one.
    ASSERT_EQ(Client()->size(), QSize(792, 546));
    // With both splits at 0.5 the preview takes 8880 * 0.5 = 4440 twips, or 296 pixels, across and
    // Int(5505 * 0.5) = 2752 twips down, which is 183.47 and comes out as 183.
    EXPECT_EQ(W().pbOpenGL()->geometry(), QRect(144, 60, 296, 183));
    EXPECT_EQ(W().pbView(0)->geometry(), QRect(442, 60, 296, 183));
    EXPECT_EQ(W().pbView(1)->geometry(), QRect(144, 245, 296, 184));
    EXPECT_EQ(W().pbView(2)->geometry(), QRect(442, 245, 296, 184));
    EXPECT_EQ(W().pbDepth()->geometry(), QRect(739, 60, 53, 371));
    EXPECT_EQ(W().TextureList->geometry(), QRect(144, 433, 648, 91));
    EXPECT_EQ(W().ToolBar->geometry(), QRect(0, 0, 792, 29));
    EXPECT_EQ(W().EditBar->geometry(), QRect(0, 29, 792, 29));
    EXPECT_EQ(W().StatusBar->geometry(), QRect(0, 524, 792, 22));
    EXPECT_EQ(W().conProps[0]->geometry(), QRect(0, 60, 141, 69));
    EXPECT_EQ(W().conProps[1]->geometry(), QRect(0, 132, 141, 229));
    EXPECT_EQ(W().conProps[2]->geometry(), QRect(0, 364, 141, 117));
    EXPECT_EQ(W().conProps[0]->Title(), QStringLiteral("Brush Identification"));
    EXPECT_EQ(W().conProps[1]->Title(), QStringLiteral("Texture Mapping"));
    EXPECT_EQ(W().conProps[2]->Title(), QStringLiteral("Special Flagging"));
    // The handle (6420, 3472) 390 x 390 twips shows only in the gaps of the crossing.
    EXPECT_EQ(Client()->HandleRect(), QRect(428, 231, 26, 26));
    const QImage shot = Client()->grab().toImage();
    const QColor handle = Client()->palette().color(QPalette::Shadow);
    // The preview ends before column 440 and row 243, and its neighbours start at column 442 and
    // row 245, so (440, 244) lies in both gaps. (440, 270) is in the same column gap but below the
    // handle, whose last row is 256.
    EXPECT_EQ(shot.pixel(440, 244), handle.rgb());
    EXPECT_NE(shot.pixel(440, 270), handle.rgb());
    for (QWidget* pane : Panes()) {
        EXPECT_TRUE(pane->isVisible()) << pane->objectName().toStdString();
    }
    // The preview's viewport follows its pane.
    GLint viewport[4] = {};
    // glGetIntegerv reads whichever context is current, so the preview's must be made current
    // first.
    MakeGLCurrent();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 296);
    EXPECT_EQ(viewport[3], 183);
}

TEST_F(MainWindowTest, SingleLayoutsShowOnePaneAndTheUnknownOneMovesNothing)
{
    struct Case {
        int16_t Layout;
        int Shown;  // index into Panes()
    };
    for (const Case c : {Case{LayoutTop, 1}, Case{LayoutLeft, 2}, Case{LayoutFront, 3}, Case{Layout3D, 0}}) {
        // The setting alone moves nothing; the panes are placed and shown or hidden by the
        // Form_Resize call after it.
        Settings.CurrentViewLayout = c.Layout;
        W().Form_Resize();
        for (int i = 0; i < 4; ++i) {
            QWidget* pane = Panes()[static_cast<size_t>(i)];
            EXPECT_EQ(pane->isVisible(), i == c.Shown) << "layout " << c.Layout << " pane " << i;
        }
        EXPECT_EQ(Panes()[static_cast<size_t>(c.Shown)]->geometry(), QRect(144, 60, 596, 371));
    }
    // The handle stays where the four-way layout left it.
    EXPECT_EQ(Client()->HandleRect(), QRect(428, 231, 26, 26));

    std::vector<QRect> before;
    for (QWidget* pane : Panes()) {
        before.push_back(pane->geometry());
    }
    // The loop ended on Layout3D, so the preview is the one visible pane at this point. A value
    // that matches no layout must leave both the rectangles and the visibility as they are.
    Settings.CurrentViewLayout = 7;
    W().Form_Resize();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Panes()[i]->geometry(), before[i]);
        EXPECT_EQ(Panes()[i]->isVisible(), i == 0);
    }
    // Settings is shared, so the four-way layout is put back for the tests that follow.
    Settings.CurrentViewLayout = LayoutFourWay;
}

TEST_F(MainWindowTest, MinimisedLaysOutNothingAndTheRestoreLaysOutAgain)
{
    W().setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(W().isMinimized());
    // The split changes while the window is minimised, so the old width of 296 afterwards shows
    // that Form_Resize skipped the layout.
    Render.SplitX = 0.25f;
    W().Form_Resize();
    EXPECT_EQ(W().pbOpenGL()->width(), 296);
    // No Form_Resize call follows: the restore itself must lay out with the new split, and 2220
    // twips / 15 = 148 pixels.
    W().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(W().pbOpenGL()->width(), 148);  // Int(8880 * 0.25) twips
}

// ---- Split drag ---------------------------------------------------------------------------

class SplitDragTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The hover helpers write to status field 0 and aim at icon 0 of each bar, so the field
        // and the buttons must exist before they run.
        W().StatusBar->CreateField(100, 0, false);
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        W().ToolBar->CreateButton(picture, picture, QStringLiteral("tip"));
        W().EditBar->CreateButton(picture, picture, QStringLiteral("tip"));
    }

    // A button's help in status field 0 and both bars' hover frames up.
    void HoverOverTheBars()
    {
        W().StatusBar->UpdateField(0, QStringLiteral("help"));
        for (ucToolBar* bar : {W().ToolBar, W().EditBar}) {
            SendHover(bar, bar->NormalIconRect(0).center());
            // Without a hover frame up beforehand, the later check that it is gone would prove
            // nothing.
            ASSERT_TRUE(bar->HoverShown());
        }
    }

    void ExpectHoverCleared()
    {
        EXPECT_EQ(W().StatusBar->FieldText(0), QString());
        EXPECT_FALSE(W().ToolBar->HoverShown());
        EXPECT_FALSE(W().EditBar->HoverShown());
    }
};

TEST_F(SplitDragTest, PressInTheHandleThenMoveDragsTheCrossing)
{
    HoverOverTheBars();
    const QPoint crossing(440, 244);  // a gap pixel of the crossing
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, crossing);
    EXPECT_TRUE(W().Surface.SplitDragging);
    // Mouse positions are kept in twips: pixel 440 * 15 = 6600.
    EXPECT_FLOAT_EQ(W().Mouse.LastMouseX, 6600.0f);
    EXPECT_EQ(W().Mouse.MouseButton, 1);
    QTest::mouseMove(Client(), QPoint(300, 150));
    // The pointer's distance from the panes' left edge is divided by the width they share. Pixel
    // 300 is 4500 twips, so SplitX = 2340 / 8970, about 0.261; downwards it is 1350 / 5595, about
    // 0.241.
    EXPECT_FLOAT_EQ(Render.SplitX, static_cast<float>((4500.0 - 2160.0) / 8970.0));
    EXPECT_FLOAT_EQ(Render.SplitY, static_cast<float>((2250.0 - 900.0) / 5595.0));
    // Int(8880 * SplitX) = 2316 twips, Int(5505 * SplitY) = 1328 twips.
    EXPECT_EQ(W().pbOpenGL()->geometry(), QRect(144, 60, 154, 89));
    // Sizes are rounded to the nearest pixel, not cut: 1328 / 15 = 88.53 gave the height of 89
    // above, while 2316 / 15 = 154.4 gave 154. View 0 then starts after the 2 pixel gap, at 144 +
    // 154 + 2 = 300.
    EXPECT_EQ(W().pbView(0)->x(), 300);
    // The handle stays 14 pixels left of and above the corner of the lower right pane: 300 - 14 =
    // 286 and 151 - 14 = 137, just as 442 - 14 = 428 at the start.
    EXPECT_EQ(Client()->HandleRect().topLeft(), QPoint(286, 137));
    ExpectHoverCleared();

    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    EXPECT_FALSE(W().Surface.SplitDragging);
    EXPECT_EQ(W().Mouse.MouseButton, 0);
    EXPECT_FLOAT_EQ(W().Mouse.LastMouseX, 0.0f);
}

TEST_F(SplitDragTest, PressOutsideTheHandleOrRightButtonChangesNothing)
{
    const QRect preview = W().pbOpenGL()->geometry();

    HoverOverTheBars();
    // This point is in the gap between the columns, so the press reaches the client area and not a
    // pane, but it is below the handle.
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(441, 400));
    EXPECT_FALSE(W().Surface.SplitDragging);
    QTest::mouseMove(Client(), QPoint(300, 150));
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    EXPECT_FLOAT_EQ(Render.SplitX, 0.5f);
    EXPECT_FLOAT_EQ(Render.SplitY, 0.5f);
    ExpectHoverCleared();

    HoverOverTheBars();
    QTest::mousePress(Client(), Qt::RightButton, Qt::NoModifier, QPoint(440, 244));
    EXPECT_TRUE(W().Surface.SplitDragging);  // any button starts it
    // The drag flag is set, yet a move with the right button held must leave the splits and the
    // panes alone; it still clears the hover.
    QTest::mouseMove(Client(), QPoint(300, 150));
    QTest::mouseRelease(Client(), Qt::RightButton, Qt::NoModifier, QPoint(300, 150));
    EXPECT_FLOAT_EQ(Render.SplitX, 0.5f);
    EXPECT_FLOAT_EQ(Render.SplitY, 0.5f);
    EXPECT_EQ(W().pbOpenGL()->geometry(), preview);
    ExpectHoverCleared();

    // So does a move with no button held, and a panel's MouseMoved.
    HoverOverTheBars();
    SendHover(Client(), QPoint(441, 400));
    ExpectHoverCleared();
    HoverOverTheBars();
    SendHover(W().conProps[1], QPoint(20, 36));  // between the Flipped and Mirrored boxes
    ExpectHoverCleared();
}

TEST_F(SplitDragTest, WithNoPaneWidthTheDragKeepsSplitX)
{
    // 2910 twips wide: the panels and the gauge take it all.
    W().resize(194, W().height());
    WaitUntil([&] { return Client()->width() == 194; });
    // The panes share the client width less 2910 twips, which is 11880 - 2910 = 8970 at the design
    // size. At 194 pixels nothing is left, and working out SplitX would divide by zero.
    ASSERT_EQ(Client()->width(), 194);
    const TwipsRect h = W().Surface.shpViewPos;
    // The form's handlers are called directly with twips; 100 in from the corner is well inside
    // the handle, which is 390 wide and high.
    W().Form_MouseDown(1, 0, static_cast<float>(h.Left + 100), static_cast<float>(h.Top + 100));
    ASSERT_TRUE(W().Surface.SplitDragging);
    // The window kept its height, so the vertical span is still 5595 and a quarter of it below the
    // top edge at 900 gives 0.25. Only the horizontal split has to stay.
    W().Form_MouseMove(1, 0, 2500.0f, 900.0f + 5595.0f / 4.0f);
    EXPECT_FLOAT_EQ(Render.SplitX, 0.5f);
    EXPECT_FLOAT_EQ(Render.SplitY, 0.25f);
    W().Form_MouseUp(1, 0, 0.0f, 0.0f);
}

// ---- Focus keeper ------------------------------------------------------------------------

TEST_F(MainWindowTest, TheFocusKeeperHoldsTheKeyboardAndKeepsTab)
{
    EXPECT_EQ(W().focusWidget(), W().pbFocusKeeper);
    std::vector<int> down;
    std::vector<int> up;
    W().pbFocusKeeper->OnKeyDown = [&](QKeyEvent* e) { down.push_back(e->key()); };
    W().pbFocusKeeper->OnKeyUp = [&](QKeyEvent* e) { up.push_back(e->key()); };
    // Qt normally uses Tab and Backtab to move the focus on. Here both must reach the key handlers
    // like any other key and leave the focus where it is.
    QTest::keyClick(W().pbFocusKeeper, Qt::Key_Tab);
    QTest::keyClick(W().pbFocusKeeper, Qt::Key_Backtab);
    QTest::keyClick(W().pbFocusKeeper, Qt::Key_A);
    EXPECT_EQ(down, (std::vector<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_A}));
    // Each keyClick is a press and a release, so three clicks give three of both.
    EXPECT_EQ(up.size(), 3u);
    EXPECT_EQ(W().focusWidget(), W().pbFocusKeeper);
    // It lies under every pane.
    EXPECT_EQ(W().Client()->children().indexOf(W().pbFocusKeeper),
              W().Client()->children().indexOf(W().ToolBar) - 1);
}

TEST_F(MainWindowTest, TheTextureListGivesTheFocusBack)
{
    W().activateWindow();
    // Qt delivers focus events only in an active window, and the list can hand the focus back only
    // when it is told that it received it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    W().TextureList->pbBackdrop()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(W().focusWidget(), W().pbFocusKeeper);
}

// Builds its own window instead of using the fixture, because the fixture's window is already
// shown.
TEST(frmMainFocus, SetKeyboardFocusOnAHiddenWindowDoesNothing)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    window.SetKeyboardFocus();
    EXPECT_EQ(window.focusWidget(), nullptr);
    int cancel = 0;
    window.Form_Unload(cancel);
}

// ---- Cursor -----------------------------------------------------------------------------

TEST_F(MainWindowTest, HideHideShowLeavesTheCursorShown)
{
    W().HideMouseCursor();
    EXPECT_EQ(W().pbOpenGLWindow()->cursor().shape(), Qt::BlankCursor);
    // The second hide must not be counted: one show has to bring the cursor back, and one show too
    // many changes nothing.
    W().HideMouseCursor();
    W().ShowMouseCursor();
    EXPECT_EQ(W().pbOpenGLWindow()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(W().Surface.CursorHidden);
    W().ShowMouseCursor();
    EXPECT_EQ(W().pbOpenGLWindow()->cursor().shape(), Qt::ArrowCursor);
}

// ---- Colour scheme and repaints -------------------------------------------------------

// A pixel of the Top view between grid lines and away from the rulers.
QColor TopViewBackground(frmMain& window)
{
    // The origin is the pixel of world 0, so 20 pixels off it in both directions avoids the two
    // centre lines.
    const ViewState& v = Render.Views[OrthoTop];
    return window.pbView(0)->Frame().pixelColor(v.OriginX + 20, v.OriginY + 20);
}

TEST_F(MainWindowTest, ApplyColorSchemeColoursTheSurfacesAndTheGL)
{
    ASSERT_EQ(TopViewBackground(W()), QColor(255, 255, 255));
    Settings.Colors[Color2DBackground] = Green;
    // Red is the low byte, so 0x0000FF is pure red and the list's background is expected as (255,
    // 0, 0).
    Settings.Colors[ColorTextureListBackground] = 0x0000FF;
    // Three different bytes show a swapped channel: red 0xFF = 255, green 0x40 = 64 and blue 0x80
    // = 128, which are the clear colour's components checked below.
    Settings.Colors[Color3DBackground] = 0x8040FF;
    Settings.Colors[Color3DGrid] = 0x010203;
    W().ApplyColorScheme();
    EXPECT_EQ(TopViewBackground(W()), QColor(0, 255, 0));
    EXPECT_EQ(Render.pbBuffer.BackColor, Green);
    EXPECT_EQ(W().pbDepth()->BackColor(), Green);
    const QImage list = W().TextureList->grab().toImage();
    EXPECT_EQ(list.pixelColor(list.width() - 10, 30), QColor(255, 0, 0));
    GLfloat clear[4] = {};
    MakeGLCurrent();
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 1.0f);
    EXPECT_NEAR(clear[1], 64.0 / 255.0, 1e-6);
    EXPECT_NEAR(clear[2], 128.0 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(clear[3], 0.0f);
    EXPECT_FLOAT_EQ(OGL.Grid3DRGB[2], 1.0f / 255.0f);

    // Before GL is ready nothing goes to GL; the rest still follows the scheme.
    OGL.GLReady = false;
    // Black would turn the clear colour's red from 1 to 0, so finding 1 afterwards shows that the
    // call was held back. The white for selected faces must still arrive in OGL.
    Settings.Colors[Color3DBackground] = 0;
    Settings.Colors[Color3DSelectedFaces] = 0xFFFFFF;
    W().ApplyColorScheme();
    // OGL is shared too, so the flag goes back on before anything else relies on it.
    OGL.GLReady = true;
    MakeGLCurrent();
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 1.0f);
    EXPECT_FLOAT_EQ(OGL.SelFace3DRGB[2], 1.0f);
}

TEST_F(MainWindowTest, APaintWhileAViewIsDrawnDrawsNothing)
{
    ViewPane* top = W().pbView(0);
    Settings.Colors[Color2DBackground] = Green;
    Render.pbBuffer.BackColor = Green;
    // A pane whose frame no longer fits it.
    top->resize(top->width() - 20, top->height());
    Render.ViewDrawing = true;
    top->repaint();
    // Both ways into the drawing are tried, Qt's paint event and the direct call. The frame must
    // keep its old width, 20 more than the pane, and its white background.
    W().pbView_Paint(0);
    EXPECT_EQ(top->Frame().width(), top->width() + 20);
    EXPECT_EQ(TopViewBackground(W()), QColor(255, 255, 255));
    Render.ViewDrawing = false;
    // The pane is the same as before and only the flag has changed, so this repaint must draw the
    // frame at the new size and in green.
    top->repaint();
    EXPECT_EQ(top->Frame().size(), top->size());
    EXPECT_EQ(TopViewBackground(W()), QColor(0, 255, 0));
}

TEST_F(MainWindowTest, AResizeLeavesEveryFrameFittingItsPaneAndRepaintsDrawNothingMore)
{
    const QSize client = Client()->size();
    W().resize(W().size() + QSize(90, 60));
    // The panes draw again when they are painted at their new sizes.
    WaitUntil([&] {
        for (int16_t i = 0; i < 3; ++i) {
            if (W().pbView(i)->Frame().size() != W().pbView(i)->size()) {
                return false;
            }
        }
        return Client()->size() == client + QSize(90, 60);
    });
    ASSERT_EQ(Client()->size(), client + QSize(90, 60));
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(W().pbView(i)->Frame().size(), W().pbView(i)->size()) << i;
    }
    EXPECT_EQ(W().pbDepth()->Frame().size(), W().pbDepth()->size());
    EXPECT_EQ(W().pbView(1)->geometry(), QRect(144, 275, 341, 214));  // (2160, 4132) 5115 x 3203 twips

    // A QImage gets a new cache key when its contents are changed or replaced, so an equal key
    // after the repaint means that the stored frame was shown without being drawn again.
    const qint64 frame = W().pbView(1)->Frame().cacheKey();
    W().pbView(1)->repaint();
    EXPECT_EQ(W().pbView(1)->Frame().cacheKey(), frame);
}

// ---- Colour values as floats -------------------------------------------------------------

struct FloatCase {
    int32_t Color;
    std::array<float, 3> Want;
};

// The two cast values are negative as int32_t, so the bytes have to be masked out; plain division
// and remainder would give negative parts. 0x8000000F has a low byte of 15 and zeros above it up
// to the high byte, so the result is 15/255, 0, 0.
TEST(ColorToRGBFloats, EachByteOver255AndTheHighByteIgnored)
{
    // clang-format off
    const FloatCase cases[] = {
        {0x8040FF,                          {1.0f, 64.0f / 255.0f, 128.0f / 255.0f}},
        {static_cast<int32_t>(0x8000000F), {15.0f / 255.0f, 0.0f, 0.0f}},
        {0,                                 {0.0f, 0.0f, 0.0f}},
        {0xFFFFFF,                          {1.0f, 1.0f, 1.0f}},
        {static_cast<int32_t>(0xFF000000), {0.0f, 0.0f, 0.0f}},
        {0x010203,                          {3.0f / 255.0f, 2.0f / 255.0f, 1.0f / 255.0f}},
    };
    // clang-format on
    for (const FloatCase& c : cases) {
        const std::array<float, 3> got = ColorToRGBFloats(c.Color);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(got[i], c.Want[i]) << std::hex << c.Color << " component " << i;
        }
    }
}

}  // namespace
