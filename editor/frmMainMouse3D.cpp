// frmMain: the mouse in the 3D preview. Ctrl+left picks a brush, or in face mode with one
// brush selected a polygon of it; the right button switches mouse-look, in which the
// pointer turns the camera and the left and middle buttons hold the key map's forward and
// backward functions for the key timer (frmMainKeys.cpp).
#include "editor/frmMain.h"

#include "controls/ucStatusBar.h"
#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "render/mOGLPicking.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"
#include "render/GLPreviewWindow.h"

#include <QCursor>
#include <QTimer>

#include <limits>

namespace {

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t MiddleButton = 4;
// Compared for equality, so any other Shift value, such as one with further modifiers, does not
// pick.
constexpr int16_t CtrlAlone = 2;

// Degrees of camera angle per pixel of pointer movement.
constexpr double LookRate = 0.2;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The clamp keeps the result within
// int32_t.
int32_t WholePixel(double x)
{
    return ClampToInt(RoundHalfEven(x), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

}  // namespace

// Plays the part of a key press or release by writing the KeyState entry of the key mapped to the
// function. Any function but KeyMoveForward is recorded in LookBackward, so pass one of the two
// move functions.
void frmMain::HoldLookKey(int function, bool down)
{
    const int code = Settings.Keys[static_cast<size_t>(function)];
    bool& held = function == KeyMoveForward ? Keyboard.LookForward : Keyboard.LookBackward;
    held = down;
    // A function without a usable key code has no KeyState entry. The held flag is already set by
    // then, so it still follows the button.
    if (code < 1 || static_cast<size_t>(code) >= Keyboard.KeyState.size()) {
        return;
    }
    Keyboard.KeyState[static_cast<size_t>(code)] = down;
    if (down) {
        tmrKeyBoard->start();
    }
}

void frmMain::PickInPreview(float X, float Y)
{
    // X and Y are scaled by the window's pixel ratio before picking: at a ratio of 1.5, X = 99
    // becomes 148.5 and then 148.
    const double ratio = glWindow_ != nullptr ? glWindow_->devicePixelRatio() : 1.0;
    const int32_t x = WholePixel(double(X) * ratio);
    const int32_t y = WholePixel(double(Y) * ratio);
    const int32_t selected = CountSelectedBrushes();
    // With no brush selected a brush is picked even in face mode, as there is no brush yet whose
    // polygons could be toggled. In face mode with two or more selected, the click changes
    // nothing.
    if (selected == 0 || Settings.CurrentEditMode != EditModeFace) {
        const int16_t h = Pick3D(x, y);
        if (h >= 0) {
            BrushAt(h).Selected = !BrushAt(h).Selected;
            FitDepthGaugeToSelection();
        }
    } else if (selected == 1) {
        const int32_t b = GetFirstSelectedBrush();
        if (b >= 0) {
            // The same call as in the brush branch, but its result is used here as a polygon
            // number of brush b. A negative result leaves the selection alone in both branches.
            const int16_t h = Pick3D(x, y);
            if (h >= 0) {
                TogglePolygonSelection(b, h);
            }
        }
    }
}

void frmMain::pbOpenGL_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    // When the right button turns mouse-look on, the first move is measured from here, so the
    // camera does not jump.
    Mouse.LastMouseX = X;
    Mouse.LastMouseY = Y;
    Mouse.MouseButton = Button;
    if (Keyboard.MouseLook == MouseLookOff && Button == LeftButton && Shift == CtrlAlone) {
        PickInPreview(X, Y);
        RefreshAll();
    }
    // Shift is not looked at here, so in mouse-look Ctrl+left moves forward like a plain left
    // press.
    if (Keyboard.MouseLook != MouseLookOff) {
        if (Button == LeftButton) {
            HoldLookKey(KeyMoveForward, true);
        } else if (Button == MiddleButton) {
            HoldLookKey(KeyMoveBackward, true);
        }
    }
    if (Button == RightButton) {
        if (Keyboard.MouseLook != MouseLookOff) {
            Keyboard.MouseLook = MouseLookOff;
            ShowMouseCursor();
            // A button still held would otherwise keep the camera flying.
            if (Keyboard.LookForward) {
                HoldLookKey(KeyMoveForward, false);
            }
            if (Keyboard.LookBackward) {
                HoldLookKey(KeyMoveBackward, false);
            }
        } else {
            Keyboard.MouseLook = MouseLookOn;
            HideMouseCursor();
        }
    }
    SetKeyboardFocus();
}

void frmMain::pbOpenGL_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float X, float Y)
{
    StatusBar->UpdateField(1, QStringLiteral("3D"));
    for (int field = 2; field <= 4; ++field) {
        StatusBar->UpdateField(field, QString());
    }
    // This move comes after the pointer was put back to the centre. It only sets the new reference
    // point; taken as a real move it would turn the camera back again.
    if (Keyboard.MouseLook == MouseLookRecentred) {
        Mouse.LastMouseX = X;
        Mouse.LastMouseY = Y;
        Keyboard.MouseLook = MouseLookOn;
        return;
    }
    if (Keyboard.MouseLook != MouseLookOn) {
        return;
    }
    Vec3& rotation = Render.Camera.Rotation;
    if (X != Mouse.LastMouseX) {
        // Ten pixels to the right lower the angle by 2 degrees: (100 - 110) * 0.2 = -2.
        rotation.Y = ToSingle(double(rotation.Y) + (double(Mouse.LastMouseX) - double(X)) * LookRate);
        Mouse.ViewDragged = true;
    }
    if (Y != Mouse.LastMouseY) {
        rotation.X = ToSingle(double(rotation.X) + (double(Mouse.LastMouseY) - double(Y)) * LookRate);
        Mouse.ViewDragged = true;
    }
    if (!Mouse.ViewDragged) {
        return;
    }
    // Set before the pointer is moved, so that the move event this causes already finds the new
    // state.
    Keyboard.MouseLook = MouseLookRecentred;
    if (glWindow_ != nullptr) {
        const QPoint centre(WholePixel(glWindow_->width() / 2.0), WholePixel(glWindow_->height() / 2.0));
        QCursor::setPos(glWindow_->screen(), glWindow_->mapToGlobal(centre));
    }
    // A running timer calls its handler on the next tick anyway. When it is idle, the handler is
    // called once directly for this turn.
    if (!tmrKeyBoard->isActive()) {
        tmrKeyBoard_Timer();
    }
}

void frmMain::pbOpenGL_MouseUp(int16_t Button, int16_t /*Shift*/, float /*X*/, float /*Y*/)
{
    // Outside mouse-look there is nothing to release: leaving it with a button down has already
    // cleared the held functions in pbOpenGL_MouseDown.
    if (Keyboard.MouseLook != MouseLookOff) {
        if (Button == LeftButton) {
            HoldLookKey(KeyMoveForward, false);
        } else if (Button == MiddleButton) {
            HoldLookKey(KeyMoveBackward, false);
        }
    }
    Mouse.MouseButton = 0;
    SetKeyboardFocus();
}
