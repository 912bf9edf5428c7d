// The main window keeps the settings file and the undo cache at start-up and exit.
#include "editor/frmMain.h"

#include "controls/mFileDialog.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "core/mUndo.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Returns the first line portion that begins with start, up to but without the carriage return, or
// an empty string if start isn't found. If no carriage return follows, substr stops at the end of
// the log.
std::string LogLine(const std::filesystem::path& folder, const std::string& start)
{
    const std::string log = ReadFileBytes(folder / "Quillform.log");
    const size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\r', at) - at);
}

TEST(frmMainFiles, StartUpReadsTheSettingsThatTheLastExitWrote)
{
    TempProgramFolder folder;
    {
        // The inner block destroys the first window before the second one starts, as two runs of
        // the program would.
        frmMain window;
        ASSERT_TRUE(window.Form_Load());
        // A fresh folder has no settings file yet. That is logged as a failure, but Form_Load
        // still succeeds.
        EXPECT_EQ(LogLine(folder.Path(), "    INIT_User_Preferences: "), "    INIT_User_Preferences: Failed!");
        Settings.GridSize = 0.25f;
        Settings.CurrentViewLayout = LayoutFront;
        AddRecentFile("/models/a.qfobject");
        int cancel = 0;
        window.Form_Unload(cancel);
        ASSERT_EQ(cancel, 0);
    }
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "Quillform.qfdat"));
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    // LogLine takes the first match, so this also needs the second start to have begun a new log;
    // the old "Failed!" line would be found otherwise.
    EXPECT_EQ(LogLine(folder.Path(), "    INIT_User_Preferences: "), "    INIT_User_Preferences: Okay");
    // 0.25 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(Settings.GridSize, 0.25f);
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutFront);
    EXPECT_EQ(Recent.RecentFiles[0], "/models/a.qfobject");
    int cancel = 0;
    window.Form_Unload(cancel);
}

TEST(frmMainFiles, ExitWritesTheWindowPlacementAndClearsTheUndoCache)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    window.move(40, 60);
    window.resize(700, 500);
    const WindowPlacementValues placement = window.CurrentPlacement();
    EXPECT_EQ(placement.State, 0);
    // Placement is kept in units of 15 per pixel and includes the frame: 700 pixels give 10500,
    // plus 15 for each pixel of frame width.
    EXPECT_EQ(placement.Width, 700 * 15 + (window.frameGeometry().width() - window.width()) * 15);
    // Written after Form_Load, so that only the exit can be what removes it.
    const auto snapshot = folder.Path() / "ObjCache" / "$0001_1.00_000001$.$qfuscache$";
    WriteFileBytes(snapshot, "x");
    Settings.SceneModified = false;
    int cancel = 0;
    window.Form_Unload(cancel);
    EXPECT_FALSE(std::filesystem::exists(snapshot));
    // No file was opened: the five recent places are empty.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Quillform.qfdat"), 356u);

    // Back to defaults first, so that the placement checked below has to come from the file.
    Settings = SettingsState{};
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(Settings.SavedWindowState, 0);
    EXPECT_EQ(Settings.SavedWindowLeft, placement.Left);
    EXPECT_EQ(Settings.SavedWindowHeight, placement.Height);
}

TEST(frmMainFiles, CancelledExitWritesNothingAndKeepsTheUndoCache)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    const auto snapshot = folder.Path() / "ObjCache" / "$0001_1.00_000001$.$qfuscache$";
    WriteFileBytes(snapshot, "x");
    // An unsaved scene together with this warning makes the exit ask; the recorder then answers
    // Cancel in place of the user.
    Settings.WarnExit = true;
    Settings.SceneModified = true;
    MessageBoxRecorder boxes;
    boxes.Answers.push_back(MsgResult::Cancel);
    int cancel = 0;
    window.Form_Unload(cancel);
    // A value other than 0 tells the caller that the window stays open. Both the settings file and
    // the undo cache must then be untouched.
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(std::filesystem::exists(snapshot));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Quillform.qfdat"));
    // With nothing left to save, the second unload goes through without a question and shuts the
    // window down. The assignment in the call passes cancel itself, reset to 0.
    Settings.SceneModified = false;
    window.Form_Unload(cancel = 0);
}

TEST(frmMainFiles, SaveWritesTheSceneAskingForANameThroughTheSaveDialog)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    // Empties the scene so that the saved size is fixed: 44 bytes without brushes.
    InitBrushArrays();
    FileDialogCall seen;
    const std::string chosen = folder.Str() + "ship.qfobject";
    SetFileDialogHook([&](FileDialogCall& call) {
        seen = call;
        call.FileName = chosen;
        return true;
    });
    // Without a current name, Save has to ask for one.
    Settings.CurrentObjectFile.clear();
    Settings.SceneModified = true;
    window.mnuSave_Click();
    // Removed as soon as the first save is done, since the hook writes to locals and the next save
    // should not need it.
    SetFileDialogHook({});
    EXPECT_TRUE(seen.Save);
    EXPECT_EQ(seen.Title, "Save Object As...");
    EXPECT_EQ(seen.Owner, &window);
    EXPECT_EQ(seen.Flags, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    EXPECT_EQ(ReadFileBytes(chosen).size(), 44u);
    EXPECT_EQ(Settings.CurrentObjectFile, chosen);
    EXPECT_FALSE(Settings.SceneModified);

    // A second save goes to the same file without a dialog.
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    Settings.SceneModified = true;
    window.mnuSave_Click();
    // The four-sided prism adds 1110 bytes to the 44 of the empty scene, which shows that the same
    // file was written anew.
    EXPECT_EQ(ReadFileBytes(chosen).size(), 1154u);
    InitBrushArrays();
    int cancel = 0;
    window.Form_Unload(cancel);
}

TEST(frmMainFiles, AFailedSaveShowsTheErrorAndExitStaysOpen)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    // The folder doesn't exist, so the file can't be created. As a name is already set, no save
    // dialog comes up.
    Settings.CurrentObjectFile = folder.Str() + "missing-folder/ship.qfobject";
    Settings.SceneModified = true;
    Settings.WarnExit = true;
    MessageBoxRecorder boxes;
    // Answers are used in order: Yes to saving before exit, then OK to the error message.
    boxes.Answers = {MsgResult::Yes, MsgResult::OK};
    int cancel = 0;
    window.Form_Unload(cancel);
    // A failed save cancels the exit, and the scene stays marked as modified, so the unsaved work
    // is not lost.
    EXPECT_EQ(cancel, 1);
    ASSERT_EQ(boxes.Requests.size(), 2u);
    EXPECT_EQ(boxes.Requests[1].Title, "Error!");
    EXPECT_EQ(boxes.Requests[1].Icon, MsgIcon::Exclamation);
    EXPECT_NE(boxes.Requests[1].Text.find(Settings.CurrentObjectFile), std::string::npos);
    EXPECT_TRUE(Settings.SceneModified);
    // Clearing the mark lets the second unload finish without asking again.
    Settings.SceneModified = false;
    window.Form_Unload(cancel = 0);
}

}  // namespace
