/*
 * Drives the main window through its life, from Form_Load to Form_Unload or a real close, and
 * checks what it leaves in the log, the settings file, the undo folder and the global state. Each
 * test creates its TempProgramFolder before the window, so that start-up finds its files there.
 * Form_Load returns false when no GL context can be made; after a good load, a shut-down that is
 * not cancelled releases the context. Settings, OGL and the texture catalogue are shared by the
 * whole process, so a test that changes a hook or leaves a window open has to put that right
 * before it ends.
 */
#include "editor/frmMain.h"
#include "editor/frmStartUp.h"

#include "controls/ucTextureList.h"
#include "core/CoreServices.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/mOGL3D.h"
#include "render/mOGLInfo.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"
#include "tools/TextureWriters.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QScreen>

#include <QMenuBar>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Cuts the bytes into lines without their endings and reports whether each one ended in CR LF.
// "a\r\nb\n" gives "a" and "b" with allCrLf false; empty input gives no lines and true. A last
// line without a line feed is kept, but also clears the flag.
std::vector<std::string> SplitCrLf(const std::string& bytes, bool* allCrLf)
{
    std::vector<std::string> lines;
    *allCrLf = true;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            *allCrLf = false;
            lines.push_back(bytes.substr(start));
            break;
        }
        // An empty line is tested first, because at the very start of the bytes end - 1 would wrap
        // below zero.
        if (end == start || bytes[end - 1] != '\r') {
            *allCrLf = false;
        }
        // The carriage return is left out of the length: for "ab\r\n" start is 0 and end is 3, so
        // 3 - 0 - 1 = 2 characters are kept.
        lines.push_back(bytes.substr(start, end - start - (end > start && bytes[end - 1] == '\r' ? 1 : 0)));
        start = end + 1;
    }
    return lines;
}

TEST(frmMainStartUp, WritesEveryStepToTheLogInOrder)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    EXPECT_TRUE(OGL.GLReady);
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "ObjCache"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "ObjTextures"));

    bool allCrLf = false;
    const std::vector<std::string> lines = SplitCrLf(ReadFileBytes(folder.Path() / "Quillform.log"), &allCrLf);
    EXPECT_TRUE(allCrLf);

    // These are prefixes, not whole lines, since the first two lines go on with text that varies
    // from run to run.
    std::vector<std::string> expected = {
        "Quillform v1.3.0 - ",
        "START_UP(",
        "    INIT_Defaults: Okay",
        "    INIT_User_Preferences: ",
        "    INIT_OpenGL {",
        "        INIT_OpenGL_Render_Context: Okay",
        "        INFO_OpenGL_Renderer: " + OGLInfo.GLRenderer,
        "        INFO_OpenGL_Vendor: " + OGLInfo.GLVendor,
        "        INFO_OpenGL_Version: " + OGLInfo.GLVersion,
        "        INFO_OpenGL_Extentions {",
    };
    for (const std::string& name : OGLInfo.GLExtensions) {
        expected.push_back("            " + name);
    }
    for (const char* tail : {"        }", "        INIT_OpenGL_Defaults: Okay", "        INIT_OpenGL_Lights: Okay", "    }",
                             "    INIT_Material_Maps {"}) {
        expected.push_back(tail);
    }
    // The six extra lines are the ones matched at the end, from the closing brace of the texture
    // step to ALL_SYSTEMS_GO.
    ASSERT_GE(lines.size(), expected.size() + 6);
    size_t i = 0;
    for (; i < expected.size(); ++i) {
        // rfind with position 0 can match at the start alone, so this is a starts-with test.
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << "line " << i << ": " << lines[i];
    }
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(START_UP\(.+ - .*\d:\d\d:\d\d.*\) \{)"))) << lines[1];
    // A fresh program folder has no settings file.
    EXPECT_EQ(lines[3], "    INIT_User_Preferences: Failed!");
    // Texture lines may stand between the two lines of the texture step.
    while (i < lines.size() && lines[i] != "    }") {
        EXPECT_EQ(lines[i].rfind("        ", 0), 0u) << lines[i];
        ++i;
    }
    const std::vector<std::string> rest(lines.begin() + static_cast<long>(i), lines.end());
    EXPECT_THAT(rest, ::testing::ElementsAre("    }", "    INIT_2D_View_Ports: Okay", "    INIT_Color_Scheme: Okay",
                                             "    INIT_Window_State: DEFAULT", "}", "ALL_SYSTEMS_GO"));
}

TEST(frmMainStartUp, LoadsTheTextureFolderIntoTheListTheCoreReads)
{
    TempProgramFolder folder;
    std::filesystem::create_directory(folder.Path() / "ObjTextures");
    ASSERT_TRUE(WritePicture((folder.Path() / "ObjTextures" / "bricks.bmp").string(),
                             PatternPicture(TexturePattern::Bricks, 64, 32)));
    // This picture is 40 wide, not a power of two like the 64 x 32 one, and the log below expects
    // it to fail.
    ASSERT_TRUE(WritePicture((folder.Path() / "ObjTextures" / "odd.tga").string(),
                             PatternPicture(TexturePattern::Bricks, 40, 32)));
    {
        frmMain window;
        ASSERT_NE(window.TextureList, nullptr);
        EXPECT_EQ(window.TextureList->parentWidget(), window.centralWidget());
        // While the window lives, the core's Textures() is the very catalogue inside its list
        // control, not a copy.
        EXPECT_EQ(&Textures(), &window.TextureList->Catalog());
        ASSERT_TRUE(window.Form_Load());
        // Two entries are the built-in one at index 0 and bricks.bmp at 1; the failed file adds
        // none, though its log line is numbered 0002. The look-up by name ignores case.
        EXPECT_EQ(Textures().ListCount(), 2);
        EXPECT_EQ(Textures().Selected(), 0);
        EXPECT_EQ(Textures().IDByFileName("BRICKS.bmp"), 1);
        EXPECT_EQ(Textures().TextureHeight(1), 32);

        bool allCrLf = false;
        const std::vector<std::string> lines = SplitCrLf(ReadFileBytes(folder.Path() / "Quillform.log"), &allCrLf);
        const auto maps = std::find(lines.begin(), lines.end(), "    INIT_Material_Maps {");
        ASSERT_NE(maps, lines.end());
        EXPECT_THAT(std::vector<std::string>(maps, maps + 4),
                    ::testing::ElementsAre("    INIT_Material_Maps {",
                                           "        LOAD_Texture: (0001) bricks.bmp Loaded (Added)",
                                           "        LOAD_Texture: (0002) odd.tga FAILED!", "    }"));
    }
    // Without the window the core falls back to the built-in entry alone.
    EXPECT_EQ(Textures().ListCount(), 1);
}

TEST(frmMainStartUp, WithoutAGLContextTheStartUpEndsAtOnce)
{
    TempProgramFolder folder;
    const std::string settingsBytes = "settings that must stay as they are";
    WriteFileBytes(folder.Path() / "Quillform.qfdat", settingsBytes);
    // The hook makes context creation report an error, so the failure path runs even where OpenGL
    // works.
    OGL.CreateOverride = [] { return int32_t{GLErrorCreateContext}; };
    MessageBoxRecorder boxes;
    {
        // The inner scope destroys the window before the files are read, so a settings write
        // during destruction would be noticed too.
        frmMain window;
        EXPECT_FALSE(window.Form_Load());
        EXPECT_FALSE(OGL.GLReady);
    }
    // OGL is global; a hook left in place would make later start-ups fail.
    OGL.CreateOverride = nullptr;

    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Text, "Fatal Error: Could not create an OpenGL Render Context!");
    EXPECT_EQ(boxes.Requests[0].Title, "Fatal Error!");
    EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::OK);

    const std::string log = ReadFileBytes(folder.Path() / "Quillform.log");
    // The log must stop at the opening brace, which shows that no later step ran or closed the
    // block.
    const std::string tail = "    INIT_OpenGL {\r\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quillform.qfdat"), settingsBytes);
}

TEST(frmMainStartUp, PlacesTheWindowFromTheSavedPlacement)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.width(), 1280) << "tests run on a 1280 x 960 screen";

    // The default placement centres the design size: the client area of the design under
    // the menu bar.
    const QSize design = window.DesignWindowSize();
    EXPECT_EQ(design, QSize(792, 546 + window.menuBar()->sizeHint().height()));
    EXPECT_EQ(window.size(), design);
    // For the width this is (1280 - 792) * 0.5 = 244 pixels from the left.
    EXPECT_EQ(window.pos(), QPoint(static_cast<int>(std::lround((1280 - design.width()) * 0.5)),
                                   static_cast<int>(std::lround((960 - design.height()) * 0.5))));

    // Saved values are in twips, 15 to a pixel, and are corrected before use. Left -300 becomes 0,
    // width 5000 is raised to 9600 (640 pixels), and height 20000 is cut to 14400, the 960 pixels
    // of the screen. Top 200 is kept and lands at pixel 13. The corrected values are also written
    // back to Settings.
    Settings.RememberWindowPos = true;
    Settings.SavedWindowState = 0;
    Settings.SavedWindowLeft = -300;
    Settings.SavedWindowTop = 200;
    Settings.SavedWindowWidth = 5000;
    Settings.SavedWindowHeight = 20000;
    window.RestoreWindowState();
    EXPECT_EQ(window.pos(), QPoint(0, 13));
    EXPECT_EQ(window.size(), QSize(640, 960));
    EXPECT_EQ(Settings.SavedWindowLeft, 0.0f);
    EXPECT_EQ(Settings.SavedWindowTop, 200.0f);
    EXPECT_EQ(Settings.SavedWindowWidth, 9600.0f);
    EXPECT_EQ(Settings.SavedWindowHeight, 14400.0f);
}

struct ExitCase {
    const char* What;
    bool WarnExit;
    bool Modified;
    MsgResult Answer;
    bool SaveSucceeds;
    bool StaysOpen;
    size_t Questions;
};

// GoogleTest finds this by argument-dependent look-up and prints the case's name instead of its
// raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.What;
}

class frmMainExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(frmMainExit, AsksAndKeepsUnsavedWork)
{
    const ExitCase c = GetParam();
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    int saves = 0;
    // A save reports success by clearing SceneModified alone. A failed one leaves the flag set,
    // and that must keep the window open after a Yes.
    window.SaveCommand = [&] {
        ++saves;
        if (c.SaveSucceeds) {
            Settings.SceneModified = false;
        }
    };
    Settings.WarnExit = c.WarnExit;
    Settings.SceneModified = c.Modified;
    MessageBoxRecorder boxes;
    // The answer is queued in each case, even where no question is expected; Questions then checks
    // whether it was asked for.
    boxes.Answers.push_back(c.Answer);

    const std::filesystem::path snapshot = folder.Path() / "ObjCache" / (std::string("snapshot") + UndoFileExtension);
    WriteFileBytes(snapshot, "an undo file");

    int cancel = 0;
    window.Form_Unload(cancel);
    EXPECT_EQ(cancel != 0, c.StaysOpen);
    // Only a shut-down that goes through writes the settings and clears the undo files.
    EXPECT_EQ(std::filesystem::exists(folder.Path() / "Quillform.qfdat"), !c.StaysOpen);
    EXPECT_EQ(std::filesystem::exists(snapshot), c.StaysOpen);
    EXPECT_EQ(boxes.Requests.size(), c.Questions);
    if (c.Questions == 1) {
        EXPECT_EQ(boxes.Requests[0].Text,
                  "Notice! There are unsaved changes to the scene!\r\nDo you wish to save changes?");
        EXPECT_EQ(boxes.Requests[0].Title, "Notice!");
        EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Question);
    }
    EXPECT_EQ(saves, c.Answer == MsgResult::Yes && c.Questions == 1 ? 1 : 0);
    // The GL context is released only when the program really ends.
    EXPECT_EQ(OGL.Context != nullptr, c.StaysOpen);
    // A cancelled shut-down still holds the GL context, so a second one with nothing to save must
    // go through before the next case starts.
    if (c.StaysOpen) {
        int again = 0;
        Settings.SceneModified = false;
        window.Form_Unload(again);
        EXPECT_EQ(again, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, frmMainExit,
    ::testing::Values(ExitCase{"Cancel", true, true, MsgResult::Cancel, false, true, 1},
                      ExitCase{"No", true, true, MsgResult::No, false, false, 1},
                      ExitCase{"Yes and saved", true, true, MsgResult::Yes, true, false, 1},
                      ExitCase{"Yes but not saved", true, true, MsgResult::Yes, false, true, 1},
                      ExitCase{"No warning", false, true, MsgResult::Cancel, false, false, 0},
                      ExitCase{"Nothing modified", true, false, MsgResult::Cancel, false, false, 0}),
    [](const ::testing::TestParamInfo<ExitCase>& info) {
        // GoogleTest does not allow spaces in test names, so "Yes and saved" becomes
        // "Yes_and_saved".
        std::string name = info.param.What;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace

namespace {

TEST(frmMainRun, ClosingTheShownWindowEndsTheProgramWithZero)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    window.ShowAsPlaced();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.StartUpWindow()->isVisible());
    // The close is queued because exec() blocks; the timer fires inside its loop. With the window
    // as context object, the call is dropped if the window is gone first.
    QTimer::singleShot(50, &window, [&window] { window.close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    // Form_Unload is not called here, so the close itself has to lead to the release of the
    // context.
    EXPECT_EQ(OGL.Context, nullptr);
}

}  // namespace
