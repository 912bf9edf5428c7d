// The main window keeps the settings file and the undo cache at start-up and exit.
#include "editor/frmMain.h"

#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "core/mUndo.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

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
        frmMain window;
        ASSERT_TRUE(window.Form_Load());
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
    EXPECT_EQ(LogLine(folder.Path(), "    INIT_User_Preferences: "), "    INIT_User_Preferences: Okay");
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
    EXPECT_EQ(placement.Width, 700 * 15 + (window.frameGeometry().width() - window.width()) * 15);
    const auto snapshot = folder.Path() / "ObjCache" / "$0001_1.00_000001$.$qfuscache$";
    WriteFileBytes(snapshot, "x");
    Settings.SceneModified = false;
    int cancel = 0;
    window.Form_Unload(cancel);
    EXPECT_FALSE(std::filesystem::exists(snapshot));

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
    Settings.WarnExit = true;
    Settings.SceneModified = true;
    MessageBoxRecorder boxes;
    boxes.Answers.push_back(MsgResult::Cancel);
    int cancel = 0;
    window.Form_Unload(cancel);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(std::filesystem::exists(snapshot));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Quillform.qfdat"));
    Settings.SceneModified = false;
    window.Form_Unload(cancel = 0);
}

}  // namespace
