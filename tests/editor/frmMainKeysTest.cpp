// The key map's timer and the mouse in the 3D preview of a started, shown main window.
// Most cases set KeyState and call the tick or the handlers directly; a few send real
// key events to the focus keeper.
#include "editor/frmMain.h"

#include "controls/ucStatusBar.h"
#include "controls/ucTextureList.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "editor/ClientArea.h"
#include "platform/VirtualKeys.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"
#include "support/MessageBoxRecorder.h"
#include "support/StartedWindow.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Button and shift values are separate bit sets that reuse the same numbers: 1 is Left as a button
// but ShiftKey as a shift mask, so only the argument position tells them apart. Shift bits are
// combined with OR, CtrlKey | ShiftKey being 3.
constexpr int16_t Left = 1;
constexpr int16_t Right = 2;
constexpr int16_t Middle = 4;
constexpr int16_t ShiftKey = 1;
constexpr int16_t CtrlKey = 2;

// The subtraction is done in double, so two identical positions give exactly 0.0. Several cases
// rely on that and compare with EXPECT_EQ to prove that the camera did not move at all.
double Distance(const Vec3& a, const Vec3& b)
{
    const double dx = double(a.X) - b.X, dy = double(a.Y) - b.Y, dz = double(a.Z) - b.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Puts the global settings, camera, mouse and key state into a known condition and counts how
// often the 3D view is rendered. The globals outlive a test, so whatever a case rebinds or moves
// is put back in TearDown.
class KeysTest : public StartedWindowTest {
protected:
    void SetUp() override
    {
        StartedWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the window is touched.
        if (HasFatalFailure()) {
            return;
        }
        // The delete case runs its ticks with nobody there to answer a question, so both warnings
        // are off.
        Settings.WarnDeleteBrush = false;
        Settings.WarnDeleteBrushes = false;
        W().Mouse = MouseState{};
        W().ReleaseAllKeys();
        Render.Camera = CameraState{};
        // The step still does the real rendering after counting, so the picture and the picking in
        // it stay valid. The lambda holds `this`, which is why TearDown must replace it before the
        // fixture goes away.
        RefreshSteps.Render3DView = [this] {
            ++renders;
            Render3DView();
        };
        // The refresh comes after the counting step is installed and may render, so the count is
        // zeroed last and a case starts from 0.
        W().RefreshAll();
        renders = 0;
    }

    // The timer is stopped first so that no tick runs while the state is being taken down. The
    // settings and camera are reset last, after the base class is done, so that rebound keys and a
    // moved camera do not reach the next test.
    void TearDown() override
    {
        W().tmrKeyBoard->stop();
        // A mouse look case may end with the pointer still hidden.
        W().ShowMouseCursor();
        RefreshSteps = DefaultViewRefreshSteps();
        StartedWindowTest::TearDown();
        Settings = SettingsState{};
        Render.Camera = CameraState{};
    }

    // Reads the binding at the time of the call, so a case that rebinds a function must do so
    // before it asks for the code it wants to use.
    static int Code(KeyFunction f) { return Settings.Keys[static_cast<size_t>(f)]; }
    // Writes the key state directly and does not start the timer, so the case has to call the tick
    // itself. The bound code is used as an index unchecked, so it must be one that KeyState has.
    void Hold(KeyFunction f) { W().Keyboard.KeyState[static_cast<size_t>(Code(f))] = true; }
    // Asks about the key, not the function: two functions bound to the same code are both down
    // when that key is.
    bool Down(KeyFunction f) { return IsKeyDown(W().Keyboard, Code(f)); }

    // Calls of the 3D render step since SetUp, or since a derived SetUp set it back to 0.
    int renders = 0;
};

// ---- Movement -------------------------------------------------------------------------

TEST_F(KeysTest, ForwardFliesAtTheSpeedOfTheModifiersHeld)
{
    // One tick covers 0.25 units, 0.5 with the faster key and 0.1 with the slower one. With both
    // held the result is 0.5, so the faster key wins and the two are not combined.
    struct Case {
        const char* Name;
        bool Faster, Slower;
        double Distance;
    };
    const Case cases[] = {
        {"normal", false, false, 0.25},
        {"faster", true, false, 0.5},
        {"slower", false, true, 0.1},
        {"both", true, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The modifier keys of the row before would otherwise still be held and change this row's
        // speed.
        W().ReleaseAllKeys();
        Render.Camera = CameraState{};
        Hold(KeyMoveForward);
        if (c.Faster) {
            Hold(KeyMoveFaster);
        }
        if (c.Slower) {
            Hold(KeyMoveSlower);
        }
        W().tmrKeyBoard_Timer();
        EXPECT_NEAR(Distance(Render.Camera.Position, CameraState{}.Position), c.Distance, 1e-6);
        // Along the line of sight: down the pitch of -30 degrees, towards -Z.
        EXPECT_LT(Render.Camera.Position.Y, CameraState{}.Position.Y);
        EXPECT_LT(Render.Camera.Position.Z, CameraState{}.Position.Z);
    }
}

TEST_F(KeysTest, TurnsWrapOnceIntoTheCircle)
{
    // A tick turns by 1.25 degrees. 359.5 + 1.25 is 360.75, which wraps to 0.75, and 0.5 - 1.25 is
    // -0.75, which wraps to 359.25. These values are exact in a float, so the result can be
    // compared without a tolerance.
    struct Case {
        const char* Name;
        KeyFunction Function;
        float Before, After;
        bool Pitch;
    };
    const Case cases[] = {
        {"left past 360", KeyTurnLeft, 359.5f, 0.75f, false},
        {"right past 0", KeyTurnRight, 0.5f, 359.25f, false},
        {"up past 360", KeyTurnLookUp, 359.5f, 0.75f, true},
        {"down past 0", KeyTurnLookDown, 0.5f, 359.25f, true},
        {"left inside", KeyTurnLeft, 10.0f, 11.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        W().ReleaseAllKeys();
        // A reference into the camera: pitch lives in Rotation.X and yaw in Rotation.Y. Only the
        // angle under test is set for a row, the other keeps what earlier rows left in it.
        float& angle = c.Pitch ? Render.Camera.Rotation.X : Render.Camera.Rotation.Y;
        angle = c.Before;
        Hold(c.Function);
        W().tmrKeyBoard_Timer();
        EXPECT_EQ(angle, c.After);
    }
}

TEST_F(KeysTest, AMovementTickRendersOnceWhateverMoved)
{
    // Three movement functions act in the same tick, two on the position and one on the angle. The
    // view is rendered after all of them and not once for each.
    Hold(KeyMoveForward);
    Hold(KeyMoveStrafeLeft);
    Hold(KeyTurnLeft);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(renders, 1);
}

TEST_F(KeysTest, AMovementKeyBoundTwiceActsTwice)
{
    // Up now shares the key of forward. Movement functions each look at their own key, so one held
    // key drives both, unlike the one-shot functions, where only the first on a key runs.
    Settings.Keys[KeyMoveUp] = static_cast<int16_t>(Code(KeyMoveForward));
    // With no rotation, forward changes Z alone and up changes Y alone, so one tick's 0.25 can be
    // read off each axis.
    Render.Camera.Rotation = Vec3{0, 0, 0};
    Hold(KeyMoveForward);
    W().tmrKeyBoard_Timer();
    EXPECT_FLOAT_EQ(Render.Camera.Position.Z, 4.75f);
    EXPECT_FLOAT_EQ(Render.Camera.Position.Y, 3.25f);
}

// ---- One-shot functions -----------------------------------------------------------------

TEST_F(KeysTest, AOneShotRunsOnceAndTheTimerThenStops)
{
    // The handler marks the key as down and starts the timer, but the function itself runs in the
    // tick.
    W().pbFocusKeeper_KeyDown(static_cast<int16_t>(Code(KeyModeFace)), 0);
    EXPECT_TRUE(W().tmrKeyBoard->isActive());
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(Settings.CurrentEditMode, EditModeFace);
    // No key-up was sent: the tick clears the key of a one-shot itself, which is what keeps a held
    // key from running it again. With no key left down the timer has no more work and stops.
    EXPECT_FALSE(Down(KeyModeFace));
    EXPECT_FALSE(W().tmrKeyBoard->isActive());
}

TEST_F(KeysTest, AOneShotPressedWhileFlyingIsLost)
{
    // A tick that finds a movement key down handles movement only and does not get to the
    // one-shots.
    Hold(KeyMoveForward);
    W().pbFocusKeeper_KeyDown(static_cast<int16_t>(Code(KeyModeVertex)), 0);
    W().tmrKeyBoard_Timer();
    // The key was not used up, it is simply still down. Its release before a tick without movement
    // is what loses the function.
    EXPECT_TRUE(Down(KeyModeVertex));
    W().pbFocusKeeper_KeyUp(static_cast<int16_t>(Code(KeyModeVertex)), 0);
    W().pbFocusKeeper_KeyUp(static_cast<int16_t>(Code(KeyMoveForward)), 0);
    // This tick finds nothing down, so it changes no mode and stops the timer.
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(Settings.CurrentEditMode, EditModeBrush);
    EXPECT_FALSE(W().tmrKeyBoard->isActive());
}

TEST_F(KeysTest, TwoFunctionsOnOneKeyRunTheEarlierOnly)
{
    // Face and edge mode now share one key. If both ran in the tick, the edge mode would come
    // second and be the one left in the settings.
    Settings.Keys[KeyModeEdge] = static_cast<int16_t>(Code(KeyModeFace));
    Hold(KeyModeFace);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(Settings.CurrentEditMode, EditModeFace);
}

TEST_F(KeysTest, HeldDeleteDeletesOncePerKeyDown)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    CreatePrismBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 4);
    BrushAt(0).Selected = true;
    // The key goes down once and two ticks follow without a release, as when it is held.
    W().pbFocusKeeper_KeyDown(static_cast<int16_t>(Code(KeyModifyDeleteBrushes)), 0);
    W().tmrKeyBoard_Timer();
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(BrushCount(), 1);
    // Deleting moved the second brush down to index 0. It was not selected, so it needs selecting
    // before the new key-down can delete it.
    BrushAt(0).Selected = true;
    W().pbFocusKeeper_KeyDown(static_cast<int16_t>(Code(KeyModifyDeleteBrushes)), 0);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(BrushCount(), 0);
}

TEST_F(KeysTest, ZoomInRepeatsEveryTickUpToItsLimit)
{
    // Empty steps replace the drawing, since more than 300 ticks follow and only the zoom value
    // matters here.
    RefreshSteps = ViewRefreshSteps{[](int16_t) {}, [] {}, [] {}};
    Hold(KeyZoomIn);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(Render.Views[0].Zoom, DefaultZoom + 2);
    // Together with the first tick this is 301 ticks of 2, a rise of 602 if nothing held it back.
    // The zoom stops at MaxZoom instead.
    for (int i = 0; i < 300; ++i) {
        W().tmrKeyBoard_Timer();
    }
    EXPECT_EQ(Render.Views[0].Zoom, MaxZoom);
    // Zooming leaves its key down, which is how it repeats while a one-shot does not.
    EXPECT_TRUE(Down(KeyZoomIn));
    // Zoom in is released before the tick, so the reset is the only function left to run and its
    // result is not zoomed again.
    Hold(KeyZoomReset);
    W().pbFocusKeeper_KeyUp(static_cast<int16_t>(Code(KeyZoomIn)), 0);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(Render.Views[0].Zoom, DefaultZoom);
}

TEST_F(KeysTest, AViewDragRendersOnceAndRunsNoOneShot)
{
    // The flag asks the next tick for a render. That tick renders once, clears the flag and leaves
    // it at that.
    W().Mouse.ViewDragged = true;
    Hold(KeyModeFace);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(Settings.CurrentEditMode, EditModeBrush);
    EXPECT_FALSE(W().Mouse.ViewDragged);
    // The face key is still down, neither run nor cleared, so a later tick can still act on it.
    EXPECT_TRUE(Down(KeyModeFace));
}

TEST_F(KeysTest, CodesOutsideTheKeyRangeAreNeverDown)
{
    // The codes lie just outside the usable range of 1 to 255 on both sides, with -1 and the
    // largest int16_t as the extremes. Used as an index without a check, each but 0 would reach
    // beyond the key array.
    for (const int code : {0, 256, -1, 32767}) {
        SCOPED_TRACE(code);
        W().ReleaseAllKeys();
        Render.Camera = CameraState{};
        Settings.Keys[KeyMoveForward] = static_cast<int16_t>(code);
        W().Keyboard.KeyState[0] = true;  // never set by a key, but must not matter if it were
        // The key-down handler has to refuse the code as well as the tick, or it would write to a
        // slot that does not exist.
        W().pbFocusKeeper_KeyDown(static_cast<int16_t>(code), 0);
        W().tmrKeyBoard_Timer();
        EXPECT_EQ(Distance(Render.Camera.Position, CameraState{}.Position), 0.0);
        EXPECT_FALSE(IsKeyDown(W().Keyboard, code));
    }
}

TEST_F(KeysTest, TheTickDoesNothingUnderAModalDialog)
{
    // show() returns at once, where exec() would block the test until the dialog closed. The
    // dialog is modal all the same.
    QDialog dialog(&W());
    dialog.setModal(true);
    dialog.show();
    // The tick is only expected to hold still while Qt reports a modal widget, so the case is
    // pointless without one.
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    Hold(KeyMoveForward);
    W().tmrKeyBoard_Timer();
    EXPECT_EQ(Distance(Render.Camera.Position, CameraState{}.Position), 0.0);
    dialog.hide();
}

// ---- Real key events ----------------------------------------------------------------------

TEST_F(KeysTest, HoldingWFliesUntilItIsReleased)
{
    // The event goes through the focus keeper's own handling and its translation from a Qt key to
    // a key code. This relies on W being the default key for forward.
    QTest::keyPress(W().pbFocusKeeper, Qt::Key_W);
    EXPECT_TRUE(W().tmrKeyBoard->isActive());
    // Here the timer itself calls the tick, so the event loop has to run until the first one has
    // moved the camera.
    WaitUntil([&] { return Distance(Render.Camera.Position, CameraState{}.Position) > 0.0; });
    EXPECT_GT(Distance(Render.Camera.Position, CameraState{}.Position), 0.0);
    QTest::keyRelease(W().pbFocusKeeper, Qt::Key_W);
    // The wait lets a tick find no key down and stop the timer.
    WaitUntil([&] { return !W().tmrKeyBoard->isActive(); });
    EXPECT_FALSE(W().tmrKeyBoard->isActive());
    // Nothing moves over the next few ticks' time.
    const Vec3 stopped = Render.Camera.Position;
    QTest::qWait(3 * W().tmrKeyBoard->interval());
    EXPECT_EQ(Distance(Render.Camera.Position, stopped), 0.0);
}

TEST_F(KeysTest, AnAutoRepeatReleaseLeavesTheKeyDown)
{
    QTest::keyPress(W().pbFocusKeeper, Qt::Key_W);
    // While a key is held, some platforms send pairs of release and press marked as auto-repeat.
    // If such a release counted, flying would stop and start again with each pair.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"), /*autorep=*/true);
    QApplication::sendEvent(W().pbFocusKeeper, &repeatRelease);
    EXPECT_TRUE(Down(KeyMoveForward));
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"), /*autorep=*/true);
    QApplication::sendEvent(W().pbFocusKeeper, &repeatPress);
    EXPECT_TRUE(Down(KeyMoveForward));
    // A release without the auto-repeat mark is the real one and clears the key.
    QTest::keyRelease(W().pbFocusKeeper, Qt::Key_W);
    EXPECT_FALSE(Down(KeyMoveForward));
}

TEST_F(KeysTest, LosingTheKeyboardReleasesEveryKey)
{
    // A widget only gets the keyboard focus while its window is active, so the rows below depend
    // on this.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QLineEdit box(W().Client());
    box.show();
    QDialog dialog(&W());
    dialog.setModal(true);
    // Lose takes the keyboard away in one way, Undo puts back what would disturb whatever follows.
    // No row sends a key release: the loss itself must clear the key.
    struct Case {
        const char* Name;
        std::function<void()> Lose;
        std::function<void()> Undo;
    };
    const Case cases[] = {
        {"another widget of the window takes the focus", [&] { box.setFocus(Qt::MouseFocusReason); }, [] {}},
        {"window deactivated",
         [&] {
             // The event is sent by hand, so the window handles a deactivation while really
             // staying active.
             QEvent lost(QEvent::WindowDeactivate);
             QApplication::sendEvent(&W(), &lost);
         },
         [] {}},
        {"a modal dialog blocks the window", [&] { dialog.show(); }, [&] { dialog.hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first row leaves the focus in the line edit, so the keeper has to get it back before
        // each press.
        W().SetKeyboardFocus();
        QTest::keyPress(W().pbFocusKeeper, Qt::Key_W);
        // Without the key down first, the wait below would be over at once and prove nothing.
        ASSERT_TRUE(Down(KeyMoveForward));
        c.Lose();
        WaitUntil([&] { return !Down(KeyMoveForward) && !W().tmrKeyBoard->isActive(); });
        EXPECT_FALSE(Down(KeyMoveForward));
        EXPECT_FALSE(W().tmrKeyBoard->isActive());
        c.Undo();
    }
}

TEST_F(KeysTest, AnUnknownKeyPressesNothing)
{
    // This key has no code in the key map. It must neither start the timer nor be recorded in slot
    // 0.
    QTest::keyPress(W().pbFocusKeeper, Qt::Key_LaunchMail);
    EXPECT_FALSE(W().tmrKeyBoard->isActive());
    EXPECT_FALSE(W().Keyboard.KeyState[0]);
}

// ---- Mouse in the 3D preview ------------------------------------------------------------------

class Mouse3DTest : public KeysTest {
protected:
    // Places two boxes side by side and finds a pixel on each by picking along the middle row, so
    // the cases can click on a chosen box without knowing the projection.
    void SetUp() override
    {
        KeysTest::SetUp();
        // The boxes leave a gap from X -0.4 to 0.4 and differ in height, 1.0 against 1.5, so the
        // fitted depth range shows which of them are selected.
        boxA = CreatePrismBrush(Vec3{-2.0f, 0.0f, -1.0f}, Vec3{-0.4f, 1.0f, 0.0f}, 4);
        boxB = CreatePrismBrush(Vec3{0.4f, 0.0f, -1.0f}, Vec3{2.0f, 1.5f, 0.0f}, 4);
        W().RefreshAll();
        // The first pixel of the middle row, from the left, that hits each box.
        const int row = W().pbOpenGLWindow()->height() / 2;
        for (int x = 0; x < W().pbOpenGLWindow()->width(); x += 2) {
            const int16_t h = Pick3D(x, row);
            // A negative x means not found yet, so only the first hit is kept. The 6 pixels move
            // the point from the box's edge to its inside.
            if (h == boxA && pointA.x() < 0) {
                pointA = QPoint(x + 6, row);
            } else if (h == boxB && pointB.x() < 0) {
                pointB = QPoint(x + 6, row);
            }
        }
        // A box that was never hit leaves its point at -1, and a click there would test nothing.
        ASSERT_GE(pointA.x(), 0);
        ASSERT_GE(pointB.x(), 0);
        ASSERT_LT(pointA.x(), pointB.x());
        renders = 0;
    }

    // Press and release at the same point with no move between them.
    void Click(int16_t button, int16_t shift, QPoint p)
    {
        W().pbOpenGL_MouseDown(button, shift, float(p.x()), float(p.y()));
        W().pbOpenGL_MouseUp(button, shift, float(p.x()), float(p.y()));
    }

    // The global position the pointer is expected at after a warp. A width of 101 gives 50.5 and
    // so 50, while 103 gives 51.5 and so 52, where integer division would give 51.
    QPoint PaneCentre()
    {
        const GLPreviewWindow* pane = W().pbOpenGLWindow();
        // Half the size, rounded half to even.
        const auto half = [](int size) { return static_cast<int>(std::nearbyint(size / 2.0)); };
        return pane->mapToGlobal(QPoint(half(pane->width()), half(pane->height())));
    }

    int32_t boxA = -1, boxB = -1;
    QPoint pointA{-1, -1}, pointB{-1, -1};
};

TEST_F(Mouse3DTest, CtrlLeftSelectsAndUnselectsTheBrushAndFitsTheGauge)
{
    // The first pick fits the gauge to box A, Y 0 to 1. Picking B adds it, and the range grows to
    // 1.5. Picking A again removes A alone.
    Click(Left, CtrlKey, pointA);
    EXPECT_TRUE(BrushAt(boxA).Selected);
    EXPECT_FALSE(BrushAt(boxB).Selected);
    EXPECT_FLOAT_EQ(Settings.DepthLow, 0.0f);
    EXPECT_FLOAT_EQ(Settings.DepthHigh, 1.0f);
    Click(Left, CtrlKey, pointB);
    EXPECT_TRUE(BrushAt(boxB).Selected);
    EXPECT_FLOAT_EQ(Settings.DepthHigh, 1.5f);
    Click(Left, CtrlKey, pointA);
    EXPECT_FALSE(BrushAt(boxA).Selected);
    EXPECT_TRUE(BrushAt(boxB).Selected);
}

TEST_F(Mouse3DTest, OtherClicksPickNothing)
{
    struct Case {
        const char* Name;
        int16_t Button, Shift;
    };
    // Only Ctrl with the left button picks. Each row changes one part of that: an extra Shift, no
    // Ctrl, or another button.
    const Case cases[] = {
        {"Ctrl+Shift+left", Left, CtrlKey | ShiftKey},
        {"plain left", Left, 0},
        {"Ctrl+middle", Middle, CtrlKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Click(c.Button, c.Shift, pointA);
        EXPECT_FALSE(BrushAt(boxA).Selected);
        EXPECT_EQ(W().Keyboard.MouseLook, MouseLookOff);
    }
}

TEST_F(Mouse3DTest, FaceModeWithOneSelectedBrushTogglesAWholePolygon)
{
    Settings.CurrentEditMode = EditModeFace;
    // With nothing selected, face mode picks brushes.
    Click(Left, CtrlKey, pointA);
    ASSERT_TRUE(BrushAt(boxA).Selected);
    // Now that exactly one brush is selected, the same click picks a face of it and no longer
    // unselects the brush.
    Click(Left, CtrlKey, pointA);
    int32_t polygon = -1, count = 0;
    // Faces are triangles, and a side of the box is two of them with the same PolygonId. Both must
    // be selected together, and no triangle of another polygon with them.
    for (const Face& f : BrushAt(boxA).Faces) {
        if (f.Selected) {
            ++count;
            EXPECT_TRUE(polygon < 0 || polygon == f.PolygonId);
            polygon = f.PolygonId;
        }
    }
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(BrushAt(boxA).Selected);
    // The same point again takes the whole polygon out of the selection.
    Click(Left, CtrlKey, pointA);
    for (const Face& f : BrushAt(boxA).Faces) {
        EXPECT_FALSE(f.Selected);
    }
    // Two selected brushes: nothing is picked.
    BrushAt(boxB).Selected = true;
    Click(Left, CtrlKey, pointA);
    for (const Face& f : BrushAt(boxA).Faces) {
        EXPECT_FALSE(f.Selected);
    }
    EXPECT_TRUE(BrushAt(boxA).Selected);
}

TEST_F(Mouse3DTest, MouseLookTurnsByTheMoveAndRecentresThePointer)
{
    W().pbOpenGL_MouseDown(Right, 0, 100, 60);
    EXPECT_EQ(W().Keyboard.MouseLook, MouseLookOn);
    EXPECT_EQ(W().pbOpenGLWindow()->cursor().shape(), Qt::BlankCursor);
    // Ten pixels to the left turn the view by 2 degrees, 0.2 a pixel. No button is passed: mouse
    // look lasts from one right press to the next, not while the button is held.
    W().pbOpenGL_MouseMove(0, 0, 90, 60);
    EXPECT_FLOAT_EQ(Render.Camera.Rotation.Y, 2.0f);
    EXPECT_FLOAT_EQ(Render.Camera.Rotation.X, -30.0f);
    // The handler has put the pointer back to the centre of the pane, and this state marks the
    // next move as the result of that.
    EXPECT_EQ(W().Keyboard.MouseLook, MouseLookRecentred);
    EXPECT_EQ(QCursor::pos(), PaneCentre());
    EXPECT_EQ(renders, 1);
    // The move has rendered already, so it leaves no request for the tick to render again.
    EXPECT_FALSE(W().Mouse.ViewDragged);
    EXPECT_EQ(W().StatusBar->FieldText(1), QStringLiteral("3D"));
    // The move the warp causes only takes the new reference.
    W().pbOpenGL_MouseMove(0, 0, 20, 20);
    EXPECT_FLOAT_EQ(Render.Camera.Rotation.Y, 2.0f);
    EXPECT_EQ(W().Keyboard.MouseLook, MouseLookOn);
    // Down tilts the view down.
    W().pbOpenGL_MouseMove(0, 0, 20, 25);
    EXPECT_FLOAT_EQ(Render.Camera.Rotation.X, -31.0f);
}

TEST_F(Mouse3DTest, MouseLookButtonsFlyAndASecondRightPressStopsThem)
{
    W().pbOpenGL_MouseDown(Right, 0, 50, 50);
    // In mouse look the left button presses the key bound to forward, so flying runs through the
    // same key state and timer as the keyboard.
    W().pbOpenGL_MouseDown(Left, 0, 50, 50);
    EXPECT_TRUE(Down(KeyMoveForward));
    EXPECT_TRUE(W().tmrKeyBoard->isActive());
    W().pbOpenGL_MouseUp(Left, 0, 50, 50);
    EXPECT_FALSE(Down(KeyMoveForward));
    // The middle button does the same with the key for backward.
    W().pbOpenGL_MouseDown(Middle, 0, 50, 50);
    EXPECT_TRUE(Down(KeyMoveBackward));
    W().tmrKeyBoard_Timer();
    EXPECT_GT(Distance(Render.Camera.Position, CameraState{}.Position), 0.0);
    // Off while the middle button is still held.
    W().pbOpenGL_MouseDown(Right, 0, 50, 50);
    EXPECT_EQ(W().Keyboard.MouseLook, MouseLookOff);
    EXPECT_NE(W().pbOpenGLWindow()->cursor().shape(), Qt::BlankCursor);
    EXPECT_FALSE(Down(KeyMoveBackward));
    W().tmrKeyBoard_Timer();
    EXPECT_FALSE(W().tmrKeyBoard->isActive());
}

TEST_F(Mouse3DTest, AnUnboundForwardKeyMakesTheLeftButtonDoNothing)
{
    // Code 0 stands for no key. The left button must not mark slot 0 as down or start a timer that
    // has nothing to do.
    Settings.Keys[KeyMoveForward] = 0;
    W().pbOpenGL_MouseDown(Right, 0, 50, 50);
    W().pbOpenGL_MouseDown(Left, 0, 50, 50);
    EXPECT_FALSE(W().Keyboard.KeyState[0]);
    EXPECT_FALSE(W().tmrKeyBoard->isActive());
    // Another right press ends mouse look, so the window is not left in that state.
    W().pbOpenGL_MouseDown(Right, 0, 50, 50);
}

}  // namespace
