// What the started window keeps when a write fails and across a restart: a Save As the
// disk refused, undo snapshots that never reached the disk, and colours and key codes of
// the settings file that no preference page would produce.
#include "editor/frmMain.h"
#include "editor/frmMainCommands.h"

#include "controls/mFileDialog.h"
#include "controls/ucToolBar.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "core/mUndo.h"
#include "core/modFileIO.h"
#include "dialogs/frmPreferences.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        SetFileDialogHook({});
        FileIO.FailSaveAt = {};
        Reset();
    }
    static void Reset()
    {
        Settings = SettingsState{};
        InitGlobals();
        InitRecentFiles();
        InitBrushArrays();
        ClearUndoCache();
    }

    // A window started as the program starts it: the settings file read, shown and exposed.
    static std::unique_ptr<frmMain> Start()
    {
        auto window = std::make_unique<frmMain>();
        EXPECT_TRUE(window->Form_Load());
        window->ShowAsPlaced();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Leaves the window without a question, as an exit with nothing to save.
    static void Exit(frmMain& window)
    {
        Settings.SceneModified = false;
        int cancel = 0;
        window.Form_Unload(cancel);
    }

    // Opens `menu` on the menu bar and clicks `item` in it with the pointer.
    static void ClickMenuItem(frmMain& window, const char* menu, const char* item)
    {
        QMenuBar* bar = window.menuBar();
        QAction* top = window.MenuItem(menu);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* popup = top->menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000)) << menu;
        QAction* action = window.MenuItem(item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->actionGeometry(action).isEmpty(); }, 5000)) << item;
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    }

    static std::vector<std::string> RecentCaptions(const frmMain& window)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < RecentCapacity(); ++i) {
            const QAction* item = window.MenuItem(RecentFileItemName + std::to_string(i));
            captions.push_back(item->isVisible() ? item->text().toStdString() : std::string());
        }
        return captions;
    }

    MessageBoxRecorder boxes_;
};

// ---- A refused Save As --------------------------------------------------------------------

TEST_F(PersistenceTest, ARefusedSaveAsChangesNothingButShowsTheError)
{
    const struct {
        const char* What;
        bool Named;  // the object had a file before the dialog
    } cases[] = {{"a new object", false}, {"a saved object", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TempProgramFolder folder;
        boxes_.Requests.clear();
        std::unique_ptr<frmMain> window = Start();
        frmMain& w = *window;
        const std::string named = folder.Str() + "ship.qfobject";
        const std::string refused = folder.Str() + "refused.qfobject";
        AddRecentFile(folder.Str() + "older.qfobject");
        if (c.Named) {
            AddRecentFile(named);
            Settings.CurrentObjectFile = named;
        }
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
        Settings.SceneModified = true;
        w.RefreshAll();
        const std::string title = w.windowTitle().toStdString();
        EXPECT_EQ(title, c.Named ? "Quillform - ship*" : "Quillform - New_Object*");
        const std::vector<std::string> recent = Recent.RecentFiles;
        const std::vector<std::string> captions = RecentCaptions(w);
        ASSERT_TRUE(SaveSettings());
        const std::string settings = ReadFileBytes(SettingsFilePath());

        std::vector<FileDialogCall> dialogs;
        std::string answer = refused;
        SetFileDialogHook([&](FileDialogCall& call) {
            dialogs.push_back(call);
            call.FileName = answer;
            return !answer.empty();
        });
        FileIO.FailSaveAt = [](SaveStep step) { return step == SaveStep::Write; };
        ClickMenuItem(w, "mnuFile", "mnuSaveAs");
        FileIO.FailSaveAt = {};

        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Title, "Save Object As...");
        ASSERT_EQ(boxes_.Requests.size(), 1u);
        EXPECT_EQ(boxes_.Requests[0].Text, "Error: Unable to save the file \"" + refused + "\"!");
        EXPECT_EQ(boxes_.Requests[0].Title, "Error!");
        EXPECT_EQ(boxes_.Requests[0].Icon, MsgIcon::Exclamation);
        EXPECT_FALSE(std::filesystem::exists(refused));
        EXPECT_EQ(w.windowTitle().toStdString(), title);
        EXPECT_EQ(Settings.CurrentObjectFile, c.Named ? named : "");
        EXPECT_TRUE(Settings.SceneModified);
        EXPECT_EQ(Recent.RecentFiles, recent);
        EXPECT_EQ(RecentCaptions(w), captions);
        ASSERT_TRUE(SaveSettings());
        EXPECT_TRUE(ReadFileBytes(SettingsFilePath()) == settings);

        // Exit answered Yes: the new object asks for a name again (cancelled here, so the
        // window stays); the saved one goes to its own file, not to the refused one.
        boxes_.Answers = {MsgResult::Yes};
        answer.clear();
        ClickMenuItem(w, "mnuFile", "mnuExit");
        ASSERT_EQ(boxes_.Requests.size(), 2u);
        EXPECT_EQ(boxes_.Requests[1].Title, "Notice!");
        if (c.Named) {
            EXPECT_EQ(dialogs.size(), 1u);
            EXPECT_TRUE(std::filesystem::exists(named));
            EXPECT_FALSE(w.isVisible());
        } else {
            ASSERT_EQ(dialogs.size(), 2u);
            EXPECT_TRUE(dialogs[1].Save);
            EXPECT_EQ(dialogs[1].Title, "Save Object As...");
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(Settings.SceneModified);
            Exit(w);
        }
        EXPECT_FALSE(std::filesystem::exists(refused));
        SetFileDialogHook({});
        window.reset();
        Reset();
    }
}

// ---- Snapshots that were not written --------------------------------------------------

TEST_F(PersistenceTest, UndoBringsBackOnlyTheSnapshotsThatWereWritten)
{
    TempProgramFolder folder;
    std::unique_ptr<frmMain> window = Start();
    frmMain& w = *window;
    ucToolBar& edits = *w.EditBar;
    const auto click = [&](int button) {
        QTest::mouseClick(&edits, Qt::LeftButton, {}, edits.NormalIconRect(button).center());
    };
    const int undo = 4, copy = 5, paste = 6;
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    BrushAt(b).Selected = true;
    w.RefreshAll();
    click(copy);
    ASSERT_EQ(ClipBrushCount(), 1);

    // Six pastes, each after a snapshot of 1 to 6 brushes; from the third on the disk is full.
    int snapshot = 0;
    FileIO.FailSaveAt = [&](SaveStep step) {
        snapshot += step == SaveStep::Create ? 1 : 0;
        return snapshot >= 3;
    };
    for (int i = 0; i < 6; ++i) {
        click(paste);
    }
    FileIO.FailSaveAt = {};
    ASSERT_EQ(BrushCount(), 7);
    EXPECT_TRUE(w.MenuItem("mnuUndo")->isEnabled());

    // Each click brings back the newest level written, until none is left.
    for (const int32_t brushes : {2, 1, 1}) {
        click(undo);
        EXPECT_EQ(BrushCount(), brushes);
        EXPECT_EQ(w.MenuItem("mnuUndo")->isEnabled(), brushes == 2);
        EXPECT_EQ(w.MenuItem("mnuUndo")->isEnabled(), CanUndo());
    }
    Exit(w);
}

// ---- A restart -----------------------------------------------------------------------

TEST_F(PersistenceTest, ColoursAndKeyCodesAsStoredSurviveARestart)
{
    TempProgramFolder folder;
    // What an applied scheme or key-map file may hold: colours with a high byte, codes no
    // key sends.
    const std::vector<int16_t> codes = {300, -5, static_cast<int16_t>(65535), 0};
    const std::vector<std::string> shown = {"[KEY: 300]", "[KEY: -005]", "[KEY: -001]", "{UnDefined}"};
    std::string first;
    {
        std::unique_ptr<frmMain> window = Start();
        Settings.Colors[Color2DBackground] = 0x7F000000;
        Settings.Colors[ColorGridCenter] = -1;
        Settings.Colors[Color3DBackground] = static_cast<int32_t>(0x80FF8000u);
        for (size_t i = 0; i < codes.size(); ++i) {
            Settings.Keys[static_cast<size_t>(KeyListOrder[i])] = codes[i];
        }
        Exit(*window);
        first = ReadFileBytes(SettingsFilePath());
    }
    const SettingsState stored = Settings;
    Reset();

    std::unique_ptr<frmMain> window = Start();
    frmMain& w = *window;
    EXPECT_EQ(Settings.Colors, stored.Colors);
    EXPECT_EQ(Settings.Keys, stored.Keys);

    // The views and the preview draw the low 24 bits.
    const ViewState& v = Render.Views[OrthoTop];
    const QImage top = w.pbView(OrthoTop)->Frame();
    EXPECT_EQ(top.pixelColor(v.OriginX + 20, v.OriginY + 20), QColor(0, 0, 0));
    EXPECT_EQ(top.pixelColor(v.OriginX, v.OriginY + 20), QColor(255, 255, 255));
    GLfloat clear[4] = {};
    MakeGLCurrent();
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.0f);
    EXPECT_NEAR(clear[1], 128.0 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);

    // The key-map page names the codes as before the restart.
    std::vector<std::string> labels;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmPreferences*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        dialog->TabHeader_TabClick(2);
        for (size_t i = 0; i < codes.size(); ++i) {
            labels.push_back(dialog->findChild<QLabel*>(QStringLiteral("lblKMCode_%1").arg(i))->text().toStdString());
        }
        dialog->btnMain_Click(2);
    });
    w.MenuItem("mnuPreferences")->trigger();
    EXPECT_EQ(labels, shown);

    Exit(w);
    const std::string second = ReadFileBytes(SettingsFilePath());
    // The window's placement may move by a frame; everything after it must be the same.
    const size_t recent = first.find("RCNT");
    ASSERT_NE(recent, std::string::npos);
    EXPECT_TRUE(second.substr(recent) == first.substr(recent));
}

}  // namespace
