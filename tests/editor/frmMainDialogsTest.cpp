// The modeless free rotate and multiply dialogs as the main window opens and closes them.
#include "editor/frmMain.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"
#include "render/mOGL3D.h"
#include "render/mViewRefresh.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window that is not started (no GL) over an empty scene in a temporary folder.
class ModelessDialogs : public ::testing::Test {
protected:
    // Settings, brushes, undo and marker state are globals that outlive a test, so each one is put
    // back to its start value before the window is built. Form_Load is not called, so the window
    // stays without a GL context.
    void SetUp() override
    {
        Settings = SettingsState{};
        InitGlobals();
        InitBrushArrays();
        ClearUndoCache();
        MarkerDialogs = MarkerDialogState{};
        window_ = std::make_unique<frmMain>();
        // Counts 3D redraws instead of drawing them. The lambda holds the fixture's address, which
        // is why TearDown must restore the default steps before the fixture goes away.
        RefreshSteps.Render3DView = [this] { ++viewRefreshes; };
    }
    void TearDown() override
    {
        // The window goes first, while the counting step is still installed, so a refresh caused
        // by its destruction doesn't reach the real drawing step.
        window_.reset();
        RefreshSteps = DefaultViewRefreshSteps();
        MarkerDialogs = MarkerDialogState{};
        ClearUndoCache();
        InitBrushArrays();
        Settings = SettingsState{};
    }

    frmMain& Window() { return *window_; }

    TempProgramFolder folder;
    int viewRefreshes = 0;

private:
    // Held by pointer so that SetUp can build it after the globals are reset and TearDown can
    // destroy it before they are reset again.
    std::unique_ptr<frmMain> window_;
};

TEST_F(ModelessDialogs, NothingOpensWithoutASelection)
{
    // The scene has a brush but no selection, so it is the missing selection, not an empty scene,
    // that keeps both dialogs shut.
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    Window().mnuFreeRotate_Click();
    Window().mnuMultiply_Click();
    EXPECT_EQ(Window().FreeRotateDialog(), nullptr);
    EXPECT_EQ(Window().MultiplyDialog(), nullptr);
    EXPECT_FALSE(Settings.ShowRotationMarker);
}

TEST_F(ModelessDialogs, ASecondOpenBringsTheSameDialogForwardWithoutLoadingAgain)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    Window().mnuFreeRotate_Click();
    frmFreeRotate* form = Window().FreeRotateDialog();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->parentWidget(), &Window());
    EXPECT_FALSE(form->isModal());
    // This text exists only in the open form. Loading again would replace it, so finding "33"
    // later shows that the form was left alone.
    form->txtRotate[0]->setText("33");
    // Taken after the first open, so the redraws which that open caused are already in the number.
    const int loads = viewRefreshes;

    // Button 16 of the edit bar leads to the same dialog as the menu command.
    Window().EditBar_ButtonClick(16);
    EXPECT_EQ(Window().FreeRotateDialog(), form);
    EXPECT_EQ(form->txtRotate[0]->text(), "33");
    EXPECT_EQ(viewRefreshes, loads);
    // The count must stay at 1 for one visible dialog. A second count here would keep the marker
    // on after the dialog had closed.
    EXPECT_EQ(MarkerDialogs.Open, 1);
}

TEST_F(ModelessDialogs, TheEditBarAndTheMenuOpenBothAndTheMarkerFollowsTheLastClosed)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    Window().EditBar_ButtonClick(20);
    Window().MenuItem("mnuFreeRotate")->trigger();
    frmFreeRotate* rotate = Window().FreeRotateDialog();
    frmMultiply* multiply = Window().MultiplyDialog();
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(multiply, nullptr);
    EXPECT_TRUE(Settings.ShowRotationMarker);
    // One of two dialogs closes, so the marker has to stay for the other. Only the close of the
    // second one below turns it off.
    QTest::mouseClick(multiply->btnCancel, Qt::LeftButton);
    EXPECT_EQ(Window().MultiplyDialog(), nullptr);
    EXPECT_TRUE(Settings.ShowRotationMarker);
    rotate->close();
    EXPECT_EQ(Window().FreeRotateDialog(), nullptr);
    EXPECT_FALSE(Settings.ShowRotationMarker);

    // A closed dialog is not brought back: the next open loads a new one.
    Window().mnuMultiply_Click();
    ASSERT_NE(Window().MultiplyDialog(), nullptr);
    // The old pointer is compared as an address only and must not be dereferenced after the close.
    EXPECT_NE(Window().MultiplyDialog(), multiply);
    EXPECT_TRUE(Settings.ShowRotationMarker);
}

TEST_F(ModelessDialogs, FreeRotateOfZNinetyMatchesTheNinetyDegreeCommand)
{
    // Three different sizes make a turn about the wrong axis visible; a cube could land on its own
    // corners again.
    const int32_t b = AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    Window().mnuFreeRotate_Click();
    frmFreeRotate* form = Window().FreeRotateDialog();
    ASSERT_NE(form, nullptr);
    form->txtRotate[2]->setText("90");
    QTest::mouseClick(form->btnOkay, Qt::LeftButton);
    EXPECT_EQ(Window().FreeRotateDialog(), nullptr);
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_FALSE(Settings.ShowRotationMarker);
    EXPECT_TRUE(Settings.SceneModified);
    // Copied out now, because the arrays are emptied below before the same box is built again for
    // the menu command.
    const std::vector<Vec3> turned = BrushPositions(b);

    // With the arrays empty again the second box gets the same index, so b is valid for both
    // readings.
    InitBrushArrays();
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    Window().mnuRotZ_Click();
    const std::vector<Vec3> expected = BrushPositions(b);
    ExpectSamePositions(turned, expected);
}

TEST_F(ModelessDialogs, MultiplyOkEmptiesTheCopyBufferAndPasteIsDisabled)
{
    Settings.SnapToGrid = false;
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    // Fills the copy buffer, and the refresh then enables Paste. Without that starting point the
    // disabled Paste at the end would prove nothing.
    Window().mnuCopy_Click();
    Window().RefreshAll();
    ASSERT_TRUE(Window().MenuItem("mnuPaste")->isEnabled());
    Window().mnuMultiply_Click();
    frmMultiply* form = Window().MultiplyDialog();
    ASSERT_NE(form, nullptr);
    form->txtCount->setText("3");
    form->txtMove[1]->setText("1");
    // The total follows from count and step while typing: 3 copies times 1 gives 3 in the field
    // three places further on.
    EXPECT_EQ(form->txtMove[4]->text(), "3");
    QTest::mouseClick(form->btnOkay, Qt::LeftButton);
    // The original and its 3 copies make 4 brushes, and the whole operation is a single undo step.
    EXPECT_EQ(BrushCount(), 4);
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_FALSE(ClipboardHasBrushes());
    // RefreshAll is not called again here, so the dialog's OK must itself have brought the menu up
    // to date.
    EXPECT_FALSE(Window().MenuItem("mnuPaste")->isEnabled());
    EXPECT_TRUE(Window().MenuItem("mnuUndo")->isEnabled());
}

// The shut-down of a started window with a dialog open: the dialog's unload runs while
// the GL context still stands, and once.
TEST(ModelessDialogsShutDown, AnOpenDialogIsClosedBeforeTheGLContextGoes)
{
    TempProgramFolder folder;
    MarkerDialogs = MarkerDialogState{};
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    window.mnuMultiply_Click();
    // A QPointer turns null when its object is deleted, so the end of the form can be checked
    // without touching freed memory.
    QPointer<frmMultiply> form = window.MultiplyDialog();
    ASSERT_FALSE(form.isNull());
    std::vector<bool> glAtRefresh;
    // Installed after the dialog is open, so only redraws during the unload are recorded, each
    // with the GL state at that moment.
    RefreshSteps.Render3DView = [&] { glAtRefresh.push_back(OGL.GLReady); };
    Settings.SceneModified = false;
    int cancel = 0;
    window.Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    // Exactly one entry, and it is true: a second redraw, or one after the context was gone, would
    // fail here.
    EXPECT_EQ(glAtRefresh, std::vector<bool>{true});
    EXPECT_FALSE(Settings.ShowRotationMarker);
    EXPECT_EQ(window.MultiplyDialog(), nullptr);
    EXPECT_EQ(MarkerDialogs.Open, 0);
    // Qt deletes such objects when their DeferredDelete event is delivered. No event loop runs in
    // this test, so the events are sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // The recording step refers to local variables, so it must be replaced before they go out of
    // scope.
    RefreshSteps = DefaultViewRefreshSteps();
    InitBrushArrays();
    Settings = SettingsState{};
}

}  // namespace
