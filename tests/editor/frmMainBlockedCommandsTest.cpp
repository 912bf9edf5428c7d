// While a modal dialog is open the main window's menu items and bar buttons do nothing,
// even when something other than the mouse and keyboard triggers them.
#include "editor/frmMain.h"

#include "controls/ucToolBar.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "support/StartedWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class BlockedCommandsTest : public StartedWindowTest {
protected:
    void TearDown() override
    {
        // Settings outlives the test, so the warnings switched off here and the face mode it ends
        // in would otherwise carry into the next test. Resetting after the base teardown also
        // overwrites whatever that teardown leaves there.
        StartedWindowTest::TearDown();
        Settings = SettingsState{};
    }
};

// Counts visible top-level dialogs, including one covered by another modal dialog, which
// activeModalWidget() alone would not reveal. Dialogs that exist but are hidden are skipped.
int OpenDialogs()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible()) {
            ++count;
        }
    }
    return count;
}

TEST_F(BlockedCommandsTest, MenuAndBarCommandsDoNothingBehindAModalDialog)
{
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    BrushAt(b).Selected = true;
    // With both warnings off, a Delete that got through would remove the brush at once and show in
    // BrushCount(), not wait behind a question.
    Settings.WarnDeleteBrush = false;
    Settings.WarnDeleteBrushes = false;
    W().RefreshAll();

    struct Case {
        const char* Name;
        std::function<void()> Trigger;
    };
    const auto item = [this](const char* name) { return [this, name] { W().MenuItem(name)->trigger(); }; };
    const Case cases[] = {
        {"Preferences once more", item("mnuPreferences")},
        {"Delete", item("mnuDelete")},
        {"New", item("mnuNew")},
        {"Select", item("mnuSelect")},
        {"face mode from the menu", item("mnuModeFace")},
        {"the tool bar's first button", [this] { emit W().ToolBar->ButtonClick(0); }},
        {"the edit bar's face mode", [this] { emit W().EditBar->ButtonClick(1); }},
    };

    QWidget* first = nullptr;
    int seen = 0;
    // A second dialog that comes up after all is closed, so the failure shows instead of a hang.
    QTimer guard;
    guard.setInterval(10);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (first != nullptr && modal != nullptr && modal != first) {
            static_cast<QDialog*>(modal)->reject();
        }
    });
    guard.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        first = modal;
        // A command that opened a dialog would run a nested event loop inside Trigger(). Polling
        // stops first so this handler cannot re-enter there and start the cases again; guard keeps
        // running and rejects the extra dialog.
        poll.stop();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            c.Trigger();
            EXPECT_EQ(QApplication::activeModalWidget(), first);
            EXPECT_EQ(OpenDialogs(), 1);
            EXPECT_EQ(BrushCount(), 1);
            EXPECT_TRUE(BrushAt(b).Selected);
            EXPECT_EQ(Settings.CurrentEditMode, EditModeBrush);
            ++seen;
        }
        static_cast<QDialog*>(first)->reject();
    });
    poll.start();
    // This call returns once the dialog closes, so the cases run from the poll timer inside the
    // dialog's event loop. Without a dialog they would be skipped silently, which is why seen is
    // compared with their number.
    W().MenuItem("mnuPreferences")->trigger();
    guard.stop();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(seen, static_cast<int>(std::size(cases)));

    // With the dialog closed the same commands act again.
    W().MenuItem("mnuModeFace")->trigger();
    EXPECT_EQ(Settings.CurrentEditMode, EditModeFace);
}

}  // namespace
