// The tool dialogs opened from the main window's menus: each item shows its dialog modal
// over the window, and what the dialog does reaches the window.
#include "editor/frmMain.h"
#include "editor/frmMainCommands.h"

#include "controls/ucToolBar.h"
#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmArbitrarySize.h"
#include "dialogs/frmOptimize.h"
#include "dialogs/frmSelect.h"
#include "dialogs/frmStats.h"
#include "platform/ShellOpen.h"
#include "render/mViewRefresh.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"
#include "support/UnstartedWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the menu commands against a shown window and answers the modal dialogs from inside their
// own event loops. The hooks a case installs are global and are taken back in TearDown.
class MenuDialogs : public UnstartedWindowTest {
protected:
    void SetUp() override
    {
        UnstartedWindowTest::SetUp();
        // The 3D step is emptied, as these cases look at settings and widgets and not at the
        // picture.
        RefreshSteps.Render3DView = [] {};
        W().show();
    }
    void TearDown() override
    {
        // The case's hooks refer to its local variables, which are gone by now, so they must not
        // be called again.
        SetShellOpenHook({});
        frmOptimize::HideFacesHook = savedHook_;
        UnstartedWindowTest::TearDown();
    }

    // Triggers the menu item and hands the dialog it opens to `answer`, which must close it.
    template <class Dialog>
    bool RunFromMenu(const char* item, std::function<void(Dialog&)> answer)
    {
        // Tells the caller that the dialog came up and that its parent was the main window. It
        // stays false for a dialog with another parent.
        bool seen = false;
        std::function<void()> poll;
        // The lambda captures `poll` by reference so that it can schedule itself again. It looks
        // every 10 ms until the active modal widget is of the wanted type, and stops after handing
        // it over.
        poll = [&] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                seen = dialog->parentWidget() == &W();
                answer(*dialog);
                return;
            }
            QTimer::singleShot(10, poll);
        };
        // This has to be scheduled before the trigger. trigger() does not return while the dialog
        // runs, so the timer fires in the dialog's event loop, with the locals captured here still
        // alive.
        QTimer::singleShot(0, poll);
        W().MenuItem(item)->trigger();
        return seen;
    }

    frmMain& Window() { return W(); }

    // Taken when the fixture is constructed, before a test body can replace the hook.
    frmOptimize::HideFacesFn savedHook_ = frmOptimize::HideFacesHook;
};

TEST_F(MenuDialogs, SelectAddsTheChosenGroupToTheSelection)
{
    // The second brush spans Y 3 to 5 and gets a group of its own, so the depth range afterwards
    // shows that it alone was selected.
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    CreatePrismBrush(Vec3{2, 3, 0}, Vec3{3, 5, 1}, 4);
    BrushAt(1).Group = "Wall";
    EXPECT_TRUE(RunFromMenu<frmSelect>("mnuSelect", [](frmSelect& d) {
        // Row 1 of the list is the group of the second brush.
        d.lstGroups->item(1)->setSelected(true);
        QTest::mouseClick(d.btnOkay, Qt::LeftButton);
    }));
    EXPECT_FALSE(BrushAt(0).Selected);
    EXPECT_TRUE(BrushAt(1).Selected);
    EXPECT_EQ(Settings.DepthLow, 3.0f);
    EXPECT_EQ(Settings.DepthHigh, 5.0f);
    EXPECT_TRUE(Window().MenuItem("mnuUnSelect")->isEnabled());  // RefreshAll ran
}

TEST_F(MenuDialogs, ArbitrarilySidedSetsTheSideCountAndItsButtonAndTick)
{
    EXPECT_TRUE(RunFromMenu<frmArbitrarySize>("mnuSizeArbitrary", [](frmArbitrarySize& d) {
        d.txtSides->setText("12");
        // Return in the text field accepts the count and closes the dialog, which is what lets
        // RunFromMenu return.
        QTest::keyClick(d.txtSides, Qt::Key_Return);
    }));
    EXPECT_EQ(Settings.SideCount, 12);
    EXPECT_EQ(Settings.ArbitrarySides, 12);
    // Tool bar and menu must agree: button 20 and the arbitrary item are on, while button 15 and
    // the four-sided item have given way.
    EXPECT_TRUE(Window().ToolBar->ButtonIsSelected(20));
    EXPECT_FALSE(Window().ToolBar->ButtonIsSelected(15));
    EXPECT_TRUE(Window().MenuItem("mnuSizeArbitrary")->isChecked());
    EXPECT_FALSE(Window().MenuItem("mnuSize4")->isChecked());

    // The close box keeps the count; the next opening shows it.
    EXPECT_TRUE(RunFromMenu<frmArbitrarySize>("mnuSizeArbitrary", [](frmArbitrarySize& d) {
        EXPECT_EQ(d.txtSides->text(), "12");
        d.txtSides->setText("30");
        // Closing without Return drops the 30, and the side count stays 12.
        d.close();
    }));
    EXPECT_EQ(Settings.SideCount, 12);
}

TEST_F(MenuDialogs, ToolBarButtonTwentyOpensTheSideCountDialog)
{
    bool opened = false;
    // Posted before the click, since the click handler blocks until the dialog is closed. Closing
    // it from here is what ends the call.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmArbitrarySize*>(QApplication::activeModalWidget())) {
            opened = true;
            d->close();
        }
    });
    Window().ToolBar_ButtonClick(20);
    EXPECT_TRUE(opened);
}

TEST_F(MenuDialogs, AboutShowsTheVersionAndFollowsTheLink)
{
    std::vector<std::string> opened;
    // The hook receives the address in place of the system's browser, so the test can read what
    // would have been opened.
    SetShellOpenHook([&](const QUrl& url) { opened.push_back(url.toString().toStdString()); });
    EXPECT_TRUE(RunFromMenu<frmAbout>("mnuAbout", [](frmAbout& d) {
        EXPECT_EQ(d.lblAppVersion->text(), "v1.3.0");
        // The link has to be clicked before Okay, which closes the dialog.
        QTest::mouseClick(d.lblUrl, Qt::LeftButton, {}, QPoint(d.lblUrl->width() / 2, 5));
        QTest::mouseClick(d.btnOkay, Qt::LeftButton);
    }));
    // Exactly one address must have arrived, and the check also guards the access to opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], WebLinkAddress1);
}

TEST_F(MenuDialogs, StatisticsCountTheObject)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    EXPECT_TRUE(RunFromMenu<frmStats>("mnuStatistics", [](frmStats& d) {
        // Four sides and two caps of two triangles each make 12.
        EXPECT_EQ(d.lblValue[StatTriangles]->text(), "12");
        EXPECT_EQ(d.lblValue[StatBrushes]->text(), "1");
        d.close();
    }));
}

TEST_F(MenuDialogs, OptimizeRunsInTheThreeDLayoutAndGivesTheLayoutBack)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    CreatePrismBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 4);
    // Starts from a layout other than 3D, so both the switch for the run and the return to it
    // afterwards can be seen.
    Window().MenuItem("mnuViewTop")->trigger();
    std::vector<int32_t> tested;
    // A value no hook call has written, so a run that tests no brush cannot pass for one in the 3D
    // layout.
    int16_t layoutDuringRun = -1;
    // Stands in for the hiding of faces: it records which brushes are handed over, in order, and
    // the layout in force at that moment, and changes no face.
    frmOptimize::HideFacesHook = [&](int32_t b, float, bool, bool) {
        tested.push_back(b);
        layoutDuringRun = Settings.CurrentViewLayout;
    };
    // The answer only starts the run and does not close the dialog, so the dialog has to close by
    // itself when the run is over.
    EXPECT_TRUE(RunFromMenu<frmOptimize>("mnuOptimize", [](frmOptimize& d) { d.btnStart_Click(); }));
    EXPECT_EQ(tested, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(layoutDuringRun, Layout3D);
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutTop);
    // The hook changed nothing, yet the scene counts as modified and can be undone: the run marks
    // it whatever the result.
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_TRUE(Window().MenuItem("mnuUndo")->isEnabled());
}

}  // namespace
