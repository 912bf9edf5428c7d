// frmMain: the keyboard map. The focus keeper's key events mark keys down in
// Keyboard.KeyState and start tmrKeyBoard; each tick flies and turns the camera for the
// movement keys held and, in a tick without movement, runs the one-shot functions whose
// keys are down.
#include "editor/frmMain.h"

#include "core/mSettings.h"
#include "editor/ClientArea.h"
#include "platform/VBMouse.h"
#include "platform/VirtualKeys.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

bool IsKeyDown(const KeyboardState& keys, int code)
{
    return code >= 1 && code < static_cast<int>(keys.KeyState.size()) && keys.KeyState[static_cast<size_t>(code)];
}

namespace {

constexpr int KeyTimerInterval = 10;  // ms

// Tells the window when it stops holding the keyboard (it is deactivated, or a modal
// dialog blocks it) and when the focus keeper loses the focus.
class KeyboardWatcher : public QObject {
public:
    KeyboardWatcher(QObject* parent, std::function<void()> onWindowLeft, std::function<void()> onKeeperOut)
        : QObject(parent), onWindowLeft_(std::move(onWindowLeft)), onKeeperOut_(std::move(onKeeperOut))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::WindowBlocked:
            onWindowLeft_();
            break;
        case QEvent::FocusOut:
            if (watched != parent()) {
                onKeeperOut_();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onWindowLeft_;
    std::function<void()> onKeeperOut_;
};

// ---- Movement -------------------------------------------------------------------------

struct CameraMove {
    KeyFunction Function;
    float X, Y, Z;  // times the speed
};

constexpr CameraMove CameraMoves[] = {
    {KeyMoveForward, 0, 0, -1},    {KeyMoveBackward, 0, 0, 1}, {KeyMoveStrafeLeft, -1, 0, 0},
    {KeyMoveStrafeRight, 1, 0, 0}, {KeyMoveUp, 0, 1, 0},       {KeyMoveDown, 0, -1, 0},
};

// An angle turned by `step` degrees and wrapped once into 0..360, in 32-bit floats.
float Turned(float angle, float step)
{
    float a = angle + step;
    if (step >= 0.0f && a >= 360.0f) {
        a = a - 360.0f;
    } else if (step < 0.0f && a < 0.0f) {
        a = a + 360.0f;
    }
    return a;
}

// ---- One-shot functions ---------------------------------------------------------------

template <void (frmMain::*Handler)()>
void Run(frmMain& w)
{
    (w.*Handler)();
}

template <int16_t Button>
void ClickEditBar(frmMain& w)
{
    w.EditBar_ButtonClick(Button);
}

void ResetZoom(frmMain& /*w*/)
{
    ResetViewZoom();
    RefreshAllViews();
}

struct OneShot {
    KeyFunction Function;
    void (*Command)(frmMain&);
    bool Repeats;  // the entry is kept, so the command runs in every tick without movement
};

// In the order they run; the first of two functions on one key consumes it.
constexpr OneShot OneShots[] = {
    {KeyModeBrush,           &ClickEditBar<0>,                       false},
    {KeyModeFace,            &ClickEditBar<1>,                       false},
    {KeyModeEdge,            &ClickEditBar<2>,                       false},
    {KeyModeVertex,          &ClickEditBar<3>,                       false},
    {KeySelectSelect,        &Run<&frmMain::mnuSelect_Click>,        false},
    {KeySelectUnselectAll,   &Run<&frmMain::mnuUnSelect_Click>,      false},
    {KeyEditCopy,            &Run<&frmMain::mnuCopy_Click>,          false},
    {KeyEditPaste,           &Run<&frmMain::mnuPaste_Click>,         false},
    {KeyModifyFreeRotate,    &Run<&frmMain::mnuFreeRotate_Click>,    false},
    {KeyModifyMultiply,      &Run<&frmMain::mnuMultiply_Click>,      false},
    {KeyModifyDeleteBrushes, &Run<&frmMain::mnuDelete_Click>,        false},
    {KeyFileSave,            &Run<&frmMain::mnuSave_Click>,          false},
    {KeyFileSaveAs,          &Run<&frmMain::mnuSaveAs_Click>,        false},
    {KeySize3,               &Run<&frmMain::mnuSize3_Click>,         false},
    {KeySize4,               &Run<&frmMain::mnuSize4_Click>,         false},
    {KeySize5,               &Run<&frmMain::mnuSize5_Click>,         false},
    {KeySize6,               &Run<&frmMain::mnuSize6_Click>,         false},
    {KeySize7,               &Run<&frmMain::mnuSize7_Click>,         false},
    {KeySize8,               &Run<&frmMain::mnuSize8_Click>,         false},
    {KeySizeArbitrary,       &Run<&frmMain::mnuSizeArbitrary_Click>, false},
    {KeyViewFourWay,         &Run<&frmMain::mnuView4Way_Click>,      false},
    {KeyViewTop,             &Run<&frmMain::mnuViewTop_Click>,       false},
    {KeyViewLeft,            &Run<&frmMain::mnuViewLeft_Click>,      false},
    {KeyViewFront,           &Run<&frmMain::mnuViewFront_Click>,     false},
    {KeyView3D,              &Run<&frmMain::mnuView3D_Click>,        false},
    {KeyViewResetAll,        &Run<&frmMain::mnuResetAllViews_Click>, false},
    {KeyZoomIn,              [](frmMain&) { ZoomInViews(); },        true},
    {KeyZoomOut,             [](frmMain&) { ZoomOutViews(); },       true},
    {KeyZoomReset,           &ResetZoom,                             false},
};

}  // namespace

// ---- Key events ---------------------------------------------------------------------------

void frmMain::CreateKeyboard()
{
    tmrKeyBoard = new QTimer(this);
    tmrKeyBoard->setObjectName(QStringLiteral("tmrKeyBoard"));
    tmrKeyBoard->setInterval(KeyTimerInterval);
    tmrKeyBoard->setTimerType(Qt::PreciseTimer);
    connect(tmrKeyBoard, &QTimer::timeout, this, [this] { tmrKeyBoard_Timer(); });

    const auto shiftOf = [](const QKeyEvent& event) { return VBShiftOf(static_cast<int>(event.modifiers())); };
    pbFocusKeeper->OnKeyDown = [this, shiftOf](QKeyEvent* event) {
        // An auto-repeated press counts as one more key-down.
        const int code = VirtualKeyFromQt(event->key(), static_cast<int>(event->modifiers()));
        if (code != VirtualKeyNone) {
            pbFocusKeeper_KeyDown(static_cast<int16_t>(code), shiftOf(*event));
        }
    };
    pbFocusKeeper->OnKeyUp = [this, shiftOf](QKeyEvent* event) {
        // X11 sends a release before every repeated press; the key is still held.
        if (event->isAutoRepeat()) {
            return;
        }
        const int code = VirtualKeyFromQt(event->key(), static_cast<int>(event->modifiers()));
        if (code != VirtualKeyNone) {
            pbFocusKeeper_KeyUp(static_cast<int16_t>(code), shiftOf(*event));
        }
    };
    // Keys that reach the preview's native window all the same belong to the key map.
    glWindow_->OnKeyPress = [this](QKeyEvent* event) {
        pbFocusKeeper->OnKeyDown(event);
        SetKeyboardFocus();
    };
    glWindow_->OnKeyRelease = [this](QKeyEvent* event) {
        pbFocusKeeper->OnKeyUp(event);
        SetKeyboardFocus();
    };
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        if (focused == glWindow_) {
            QTimer::singleShot(0, this, [this] { SetKeyboardFocus(); });
        }
    });
    // A key released where the focus keeper cannot see it would stay down for good.
    auto* watcher = new KeyboardWatcher(
        this,
        [this] {
            ReleaseAllKeys();
            EndInterruptedDrag();
        },
        // Decided once the focus has settled: a pane may hand it straight back.
        [this] { QTimer::singleShot(0, this, [this] { FocusKeeperLeft(); }); });
    pbFocusKeeper->installEventFilter(watcher);
    installEventFilter(watcher);
}

void frmMain::FocusKeeperLeft()
{
    QWidget* now = QApplication::focusWidget();
    if (now == pbFocusKeeper) {
        return;
    }
    if (now == nullptr) {
        // Nothing of ours took it: the preview's native window did, or the window left
        // (which its deactivation handles).
        if (isActiveWindow()) {
            SetKeyboardFocus();
        }
        return;
    }
    // Another widget takes the keys now, a text box of the panel for one.
    ReleaseAllKeys();
}

void frmMain::pbFocusKeeper_KeyDown(int16_t KeyCode, int16_t /*Shift*/)
{
    if (KeyCode >= 1 && static_cast<size_t>(KeyCode) < Keyboard.KeyState.size()) {
        Keyboard.KeyState[static_cast<size_t>(KeyCode)] = true;
        tmrKeyBoard->start();
    }
}

void frmMain::pbFocusKeeper_KeyUp(int16_t KeyCode, int16_t /*Shift*/)
{
    if (KeyCode >= 1 && static_cast<size_t>(KeyCode) < Keyboard.KeyState.size()) {
        Keyboard.KeyState[static_cast<size_t>(KeyCode)] = false;
    }
}

void frmMain::ReleaseAllKeys()
{
    Keyboard.KeyState.fill(false);
    Keyboard.LookForward = false;
    Keyboard.LookBackward = false;
}

bool frmMain::IsFunctionKeyDown(int function) const
{
    return function >= 0 && function < KeyFunctionCount &&
           IsKeyDown(Keyboard, Settings.Keys[static_cast<size_t>(function)]);
}

// ---- The tick -------------------------------------------------------------------------------

void frmMain::tmrKeyBoard_Timer()
{
    // A dialog that holds the keyboard owns the keys until it closes.
    if (!CommandsWait()) {
        float s = 0.25f;
        if (IsFunctionKeyDown(KeyMoveFaster)) {
            s = 0.5f;
        } else if (IsFunctionKeyDown(KeyMoveSlower)) {
            s = 0.1f;
        }
        bool moved = Mouse.ViewDragged;

        for (const CameraMove& m : CameraMoves) {
            if (IsFunctionKeyDown(m.Function)) {
                MoveCamera(Vec3{m.X * s, m.Y * s, m.Z * s});
                moved = true;
            }
        }
        const float turn = 5.0f * s;
        Vec3& rotation = Render.Camera.Rotation;
        const struct {
            KeyFunction Function;
            float& Angle;
            float Step;
        } turns[] = {
            {KeyTurnLeft, rotation.Y, turn},
            {KeyTurnRight, rotation.Y, -turn},
            {KeyTurnLookUp, rotation.X, turn},
            {KeyTurnLookDown, rotation.X, -turn},
        };
        for (const auto& t : turns) {
            if (IsFunctionKeyDown(t.Function)) {
                t.Angle = Turned(t.Angle, t.Step);
                moved = true;
            }
        }

        if (!moved) {
            RunOneShotKeys();
        } else if (RefreshSteps.Render3DView) {
            RefreshSteps.Render3DView();
        }
        Mouse.ViewDragged = false;
    }
    if (std::none_of(Keyboard.KeyState.begin(), Keyboard.KeyState.end(), [](bool down) { return down; })) {
        tmrKeyBoard->stop();
    }
}

void frmMain::RunOneShotKeys()
{
    for (const OneShot& shot : OneShots) {
        const int code = Settings.Keys[static_cast<size_t>(shot.Function)];
        if (!IsKeyDown(Keyboard, code)) {
            continue;
        }
        // Consumed before the command runs, so a dialog it opens cannot run it again.
        if (!shot.Repeats) {
            Keyboard.KeyState[static_cast<size_t>(code)] = false;
        }
        shot.Command(*this);
    }
}
