// Edit > Preferences on the started window: the real dialog, modal and owned by the
// window, and the window brought in line after Okay and after Reset Defaults.
#include "editor/frmMain.h"
#include "editor/frmMainCommands.h"

#include "controls/ucToolBar.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "dialogs/frmPreferences.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixture that gives each test a loaded, shown frmMain over its own program folder. Settings is
// global, so SetUp and TearDown both put the defaults back and no test inherits another's choices.
class PreferencesCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = SettingsState{};
        InitGlobals();
        window_ = std::make_unique<frmMain>();
        ASSERT_TRUE(window_->Form_Load());
        window_->ShowAsPlaced();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override
    {
        Render.ViewDrawing = false;
        int cancel = 0;
        // With WarnExit off, Form_Unload puts no save question, so no answer can cancel it here.
        Settings.WarnExit = false;
        window_->Form_Unload(cancel);
        window_.reset();
        Settings = SettingsState{};
        InitGlobals();
    }

    frmMain& W() { return *window_; }
    bool Ticked(const char* item) { return W().MenuItem(item)->isChecked(); }

    // Edit > Preferences from its menu item; `drive` acts on the open dialog and must
    // close it. Returns whether the dialog was there, modal and owned by the window.
    bool RunPreferences(const std::function<void(frmPreferences&)>& drive)
    {
        bool seen = false;
        // trigger() does not return while the modal dialog is open, so the driver is queued first
        // and runs inside the dialog's own event loop. The locals captured by reference are still
        // alive then.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<frmPreferences*>(modal);
            if (dialog == nullptr) {
                // Another modal window is closed too, otherwise trigger() would go on blocking;
                // seen stays false and the caller's assertion fails.
                if (modal) {
                    modal->close();
                }
                return;
            }
            // Ownership and modality are read before drive, which closes the dialog.
            seen = dialog->parentWidget() == window_.get() && dialog->isModal();
            drive(*dialog);
        });
        W().MenuItem("mnuPreferences")->trigger();
        return seen;
    }

    // Members are destroyed in reverse order, so the folder outlives the window.
    TempProgramFolder folder_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<frmMain> window_;
};

TEST_F(PreferencesCommand, OkayFromTheMenuAppliesTheColoursAndWritesTheSettings)
{
    ASSERT_TRUE(RunPreferences([](frmPreferences& dialog) {
        dialog.ColorItems[0].Color = RGBColor(0, 64, 0);  // 2D View: Background
        dialog.findChild<QLineEdit*>(QStringLiteral("txtSnap2Grid"))->setText(QStringLiteral("0.5"));
        dialog.btnMain_Click(0);
    }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(W().pbView(OrthoTop)->BackColor(), RGBColor(0, 64, 0));
    EXPECT_EQ(W().pbDepth()->BackColor(), RGBColor(0, 64, 0));
    EXPECT_EQ(Settings.GridSize, 0.5f);
    // Memory is wiped first, so the values checked after LoadSettings must come from the file that
    // Okay wrote.
    Settings = SettingsState{};
    InitGlobals();
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(Settings.GridSize, 0.5f);
    EXPECT_EQ(Settings.Colors[Color2DBackground], RGBColor(0, 64, 0));
}

TEST_F(PreferencesCommand, CancelLeavesTheWindowAlone)
{
    W().mnuViewTop_Click();
    ASSERT_TRUE(RunPreferences([](frmPreferences& dialog) {
        // The colour changes in the dialog's ColorItems; button 2 closes without passing it on, so
        // the view keeps the default white.
        dialog.ColorItems[0].Color = 0;
        dialog.btnMain_Click(2);
    }));
    EXPECT_EQ(W().pbView(OrthoTop)->BackColor(), RGBColor(255, 255, 255));
    EXPECT_TRUE(Ticked("mnuViewTop"));
}

TEST_F(PreferencesCommand, ResetDefaultsBringsTheWindowInLineWhenTheDialogCloses)
{
    // These steps move the window away from the defaults, so a control that the reset failed to
    // refresh would still show the old choice.
    W().mnuViewTop_Click();
    W().mnuSize6_Click();
    W().mnuCreateCone_Click();
    W().mnuModeFace_Click();
    W().mnuRulers_Click();
    W().mnuShowInvisible_Click();
    Settings.Colors[Color2DBackground] = 0;
    W().ApplyColorScheme();
    Settings.ShowRotationMarker = true;  // as while Free Rotate is open
    ASSERT_TRUE(RunPreferences([](frmPreferences& dialog) {
        // Button 3 resets but leaves the dialog open; button 2 then closes it, and the reset holds
        // even though that is the Cancel button.
        dialog.btnMain_Click(3);
        dialog.btnMain_Click(2);
    }));
    // The marker flag follows an open tool rather than the preferences, so the reset must spare
    // it.
    EXPECT_TRUE(Settings.ShowRotationMarker);
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutFourWay);
    for (const char* item : {"mnuView4Way", "mnuSize4", "mnuCreateBox", "mnuModeBrush", "mnuRulers",
                             "mnuShow3DGrid", "mnuSnap", "mnuShowInvisible"}) {
        EXPECT_TRUE(Ticked(item)) << item;
    }
    for (const char* item : {"mnuViewTop", "mnuSize6", "mnuCreateCone", "mnuModeFace"}) {
        EXPECT_FALSE(Ticked(item)) << item;
    }
    const ucToolBar& bar = *W().ToolBar;
    EXPECT_TRUE(bar.ButtonIsSelected(ToolButtonFirstLayout + LayoutFourWay));
    EXPECT_FALSE(bar.ButtonIsSelected(ToolButtonFirstLayout + LayoutTop));
    // The size buttons start at size 3: mnuSize4 goes with offset 1 and mnuSize6 with offset 3.
    EXPECT_TRUE(bar.ButtonIsSelected(ToolButtonFirstSize + 1));
    EXPECT_FALSE(bar.ButtonIsSelected(ToolButtonFirstSize + 3));
    EXPECT_TRUE(bar.ButtonIsSelected(ToolButtonFirstShape + BrushKindBox));
    EXPECT_FALSE(bar.ButtonIsSelected(ToolButtonFirstShape + BrushKindCone));
    EXPECT_TRUE(bar.ButtonIsSelected(ToolButtonRulers));
    EXPECT_TRUE(W().EditBar->ButtonIsSelected(EditModeBrush));
    EXPECT_FALSE(W().EditBar->ButtonIsSelected(EditModeFace));
    EXPECT_EQ(W().pbView(OrthoTop)->BackColor(), RGBColor(255, 255, 255));
    // isVisible() also needs a visible parent window, which is why the fixture shows it.
    EXPECT_TRUE(W().pbView(OrthoLeft)->isVisible());  // the four-way layout again
}

}  // namespace
