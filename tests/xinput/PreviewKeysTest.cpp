// The keyboard map and the 2D views of a started window driven by the X server's own
// input: clicks in the preview's native window, keys after them, a dialog that takes the
// keyboard, a tool dialog brought forward about a click, and a drag whose release goes
// to a dialog. The program runs on a display of
// its own (tests/support/with-own-display.sh), with no window manager.
#include "editor/frmMain.h"

#include "controls/ucTextureList.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"
#include "editor/ClientArea.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "support/SceneFixture.h"
#include "support/StartedWindow.h"
#include "xinput/XServerInput.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Deadline = 3000;  // ms

bool SameCamera(const Vec3& a, const Vec3& b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// Counts the mouse releases its object receives.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(QObject* watched) { watched->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            ++Count;
        }
        return QObject::eventFilter(watched, event);
    }
};

class XInputTest : public StartedWindowTest {
protected:
    void SetUp() override
    {
        StartedWindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(input_.Ready()) << "no XTEST on this display";
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        W().Mouse = MouseState{};
        W().ReleaseAllKeys();
        Render.Camera = CameraState{};
        W().mnuModeBrush_Click();
        W().RefreshAll();
    }

    void TearDown() override
    {
        if (W().Keyboard.MouseLook != MouseLookOff) {
            W().pbOpenGL_MouseDown(2, 0, 0, 0);
        }
        W().tmrKeyBoard->stop();
        StartedWindowTest::TearDown();
        Settings = SettingsState{};
        Render.Camera = CameraState{};
    }

    QPoint PreviewCentre()
    {
        const GLPreviewWindow* preview = W().pbOpenGLWindow();
        return preview->mapToGlobal(QPoint(preview->width() / 2, preview->height() / 2));
    }

    static int Code(KeyFunction f) { return Settings.Keys[static_cast<size_t>(f)]; }
    bool Down(KeyFunction f) { return IsKeyDown(W().Keyboard, Code(f)); }

    // Holds `key` until the edit mode is `mode` or the deadline passes; true when it got there.
    bool PressForMode(unsigned long key, int16_t mode)
    {
        input_.Key(key, true);
        const bool reached = QTest::qWaitFor([&] { return Settings.CurrentEditMode == mode; }, Deadline);
        input_.Key(key, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !W().tmrKeyBoard->isActive(); }, Deadline));
        return reached;
    }

    // One press and release in the preview; `settle` waits until the release was handled.
    void ClickPreview(unsigned button, bool settle)
    {
        W().Mouse.MouseButton = -1;
        input_.Click(button);
        if (settle) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return W().Mouse.MouseButton == 0; }, Deadline));
        }
    }

    void SetMouseLook(bool on)
    {
        input_.MoveTo(PreviewCentre());
        input_.Click(3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return (W().Keyboard.MouseLook != MouseLookOff) == on; }, Deadline));
    }

    XServerInput input_;
};

// ---- Keys after clicks in the preview ------------------------------------------------------

TEST_F(XInputTest, AKeyAfterAnyClickInThePreviewReachesTheKeyMap)
{
    enum Click { Plain, Ctrl, Middle, InMouseLook };
    const char* const names[] = {"plain", "Ctrl", "middle", "in mouse-look"};
    for (int round = 0; round < 20; ++round) {
        const auto kind = static_cast<Click>(round % 4);
        // Half the rounds press the key at once, half once the click was handled.
        const bool settle = (round / 4) % 2 == 1;
        SCOPED_TRACE(std::string(names[kind]) + (settle ? ", key after the release" : ", key at once") + ", round " +
                     std::to_string(round));
        input_.MoveTo(PreviewCentre());
        if (kind == InMouseLook) {
            SetMouseLook(true);
        }
        if (kind == Ctrl) {
            input_.Key(XK_Control_L, true);
        }
        ClickPreview(kind == Middle ? 2 : 1, settle);
        if (kind == Ctrl) {
            input_.Key(XK_Control_L, false);
        }
        const bool toFace = Settings.CurrentEditMode != EditModeFace;
        EXPECT_TRUE(PressForMode(toFace ? XK_f : XK_b, toFace ? EditModeFace : EditModeBrush));
        if (kind == InMouseLook) {
            SetMouseLook(false);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return W().pbFocusKeeper->hasFocus(); }, Deadline));
        EXPECT_EQ(input_.FocusedWindow(), W().winId());
    }
}

TEST_F(XInputTest, EveryFlyPressOfOneMouseLookSessionMovesTheCamera)
{
    SetMouseLook(true);
    const unsigned presses[] = {1, 2, 1, 2};
    for (size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE("fly press " + std::to_string(i + 1));
        const Vec3 before = Render.Camera.Position;
        input_.Button(presses[i], true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !SameCamera(Render.Camera.Position, before); }, Deadline));
        input_.Button(presses[i], false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !W().tmrKeyBoard->isActive(); }, Deadline));
    }
    SetMouseLook(false);
}

TEST_F(XInputTest, KeysStillCountWhenThePreviewWindowIsGivenTheInputFocus)
{
    // What a window manager, or the window itself, might do with a native child.
    input_.FocusTo(W().pbOpenGLWindow()->winId());
    EXPECT_TRUE(PressForMode(XK_f, EditModeFace));
    EXPECT_TRUE(QTest::qWaitFor([&] { return input_.FocusedWindow() == W().winId(); }, Deadline));
    EXPECT_TRUE(PressForMode(XK_b, EditModeBrush));
}

// ---- Where the keyboard goes ---------------------------------------------------------------

TEST_F(XInputTest, AWindowThatTakesTheKeyboardReleasesEveryKey)
{
    QDialog modal(&W());
    modal.setModal(true);
    QWidget other;
    other.resize(200, 100);
    struct Case {
        const char* Name;
        QWidget* Taker;
    };
    const Case cases[] = {{"a modal dialog", &modal}, {"another window of the program", &other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        input_.Key(XK_w, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Down(KeyMoveForward); }, Deadline));
        c.Taker->show();
        c.Taker->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.Taker; }, Deadline));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Down(KeyMoveForward); }, Deadline));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !W().tmrKeyBoard->isActive(); }, Deadline));
        input_.Key(XK_w, false);
        c.Taker->hide();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return W().pbFocusKeeper->hasFocus(); }, Deadline));
    }
    EXPECT_TRUE(PressForMode(XK_f, EditModeFace));
}

TEST_F(XInputTest, TheFocusPassingThroughTheTextureListKeepsTheKeys)
{
    QFrame* backdrop = W().TextureList->pbBackdrop();
    input_.Key(XK_w, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Down(KeyMoveForward); }, Deadline));
    // The empty end of the list, right of the last thumbnail.
    input_.MoveTo(backdrop->mapToGlobal(QPoint(backdrop->width() - 4, 4)));
    ReleaseCounter releases(backdrop);
    input_.Click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return releases.Count == 1; }, Deadline));
    // The focus keeper's loss is judged once the events queued by the click have run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(W().pbFocusKeeper->hasFocus());
    EXPECT_TRUE(Down(KeyMoveForward));
    input_.Key(XK_w, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Down(KeyMoveForward); }, Deadline));
}

// ---- A tool dialog brought forward about a click in a pane -----------------------------------

TEST_F(XInputTest, AClickInAPaneTakesTheKeysBackFromAToolDialogBroughtForward)
{
    AddSelectedBox(Vec3{-1, -1, -1}, Vec3{1, 1, 1});
    W().RefreshAll();
    struct Dialog {
        const char* Name;
        void (frmMain::*Open)();
        QWidget* (*Form)(frmMain&);
    };
    const Dialog dialogs[] = {
        {"free rotate", &frmMain::mnuFreeRotate_Click, [](frmMain& w) -> QWidget* { return w.FreeRotateDialog(); }},
        {"multiply", &frmMain::mnuMultiply_Click, [](frmMain& w) -> QWidget* { return w.MultiplyDialog(); }},
    };
    struct Place {
        const char* Name;
        QObject* Target;
        QRect Screen;
    };
    GLPreviewWindow* preview = W().pbOpenGLWindow();
    QWidget* gauge = W().pbDepth();
    const Place places[] = {
        {"the preview", preview, QRect(preview->mapToGlobal(QPoint(0, 0)), preview->size())},
        {"the depth gauge", gauge, QRect(gauge->mapToGlobal(QPoint(0, 0)), gauge->size())},
    };
    enum Order { ForwardSeenThenClick, ForwardThenClickAtOnce, ClickThenForward };
    const char* const orders[] = {"brought forward, the program sees it, then a click",
                                  "brought forward, then a click at once",
                                  "a click, then brought forward before the program handles the click"};
    for (const Dialog& d : dialogs) {
        (W().*d.Open)();
        QWidget* dialog = d.Form(W());
        ASSERT_NE(dialog, nullptr) << d.Name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog)) << d.Name;
        for (const Place& place : places) {
            // A corner of the pane that the dialog, centred on the window, leaves free.
            const QRect r = place.Screen.adjusted(4, 4, -4, -4);
            QPoint at;
            for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                if (!dialog->frameGeometry().contains(p)) {
                    at = p;
                }
            }
            ASSERT_FALSE(at.isNull()) << d.Name << " covers " << place.Name;
            input_.MoveTo(at);
            for (const Order order : {ForwardSeenThenClick, ForwardThenClickAtOnce, ClickThenForward}) {
                SCOPED_TRACE(std::string(d.Name) + ", " + place.Name + ": " + orders[order]);
                ReleaseCounter releases(place.Target);
                if (order == ClickThenForward) {
                    // The user clicks while the program is still busy with the command: the
                    // click is in the server before the dialog's activation, and the
                    // program hears of the click first.
                    input_.Click(1);
                    (W().*d.Open)();
                } else {
                    (W().*d.Open)();
                    if (order == ForwardSeenThenClick) {
                        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }, Deadline));
                    }
                    input_.Click(1);
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return releases.Count == 1; }, Deadline));
                const bool toFace = Settings.CurrentEditMode != EditModeFace;
                EXPECT_TRUE(PressForMode(toFace ? XK_f : XK_b, toFace ? EditModeFace : EditModeBrush));
                EXPECT_TRUE(W().isActiveWindow());
                EXPECT_TRUE(W().pbFocusKeeper->hasFocus());
                EXPECT_EQ(input_.FocusedWindow(), W().winId());
            }
        }
        // A click into the dialog still gives it the keys.
        QLineEdit* box = dialog->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr) << d.Name;
        box->clear();
        input_.MoveTo(box->mapToGlobal(box->rect().center()));
        input_.Click(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus() && dialog->isActiveWindow(); }, Deadline)) << d.Name;
        input_.Key(XK_7, true);
        input_.Key(XK_7, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->text() == "7"; }, Deadline)) << d.Name;
        dialog->close();
    }
}

// ---- A drag whose release goes to a dialog ---------------------------------------------------

TEST_F(XInputTest, ARubberBandCutShortBySaveAsLeavesNothingDrawn)
{
    ViewPane* top = W().pbView(OrthoTop);
    const QPoint from = top->mapToGlobal(QPoint(top->width() / 4, top->height() / 4));
    const QPoint to = top->mapToGlobal(QPoint(top->width() * 3 / 4, top->height() * 3 / 4));
    const QImage clean = top->Frame();

    input_.MoveTo(from);
    input_.Button(1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W().Mouse.RubberBand; }, Deadline));
    input_.MoveTo((from + to) / 2);
    input_.MoveTo(to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->Frame() != clean; }, Deadline));

    // Save As opens inside a key tick; the rest happens while it is up.
    bool dialogSeen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isActiveWindow() || dialogSeen) {
            return;
        }
        dialogSeen = true;
        input_.Key(XK_F12, false);
        input_.MoveTo(dialog->mapToGlobal(dialog->rect().center()));
        input_.Button(1, false);
        input_.Key(XK_Escape, true);
        input_.Key(XK_Escape, false);
    });
    poll.start();
    input_.Key(XK_F12, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogSeen && QApplication::activeModalWidget() == nullptr; }, 10000));
    poll.stop();

    EXPECT_EQ(BrushCount(), 0);
    const QImage shown = top->grab().toImage();
    DrawView(OrthoTop, false);
    EXPECT_EQ(shown, top->grab().toImage());

    // The next press starts afresh.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    input_.MoveTo(from);
    input_.Button(1, true);
    input_.MoveTo(to);
    input_.Button(1, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BrushCount() == 1; }, Deadline));
}

}  // namespace
