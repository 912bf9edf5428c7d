// The main window with object files and scenes that hold an infinity or a NaN: Open and
// Merge refuse such a file with the invalid-file box, and Save, the exports and the
// edits' snapshots refuse such a scene with an error box, the old files kept.
#include "editor/frmMain.h"

#include "controls/mFileDialog.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "core/modFileIO.h"
#include "render/mRender.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAction>

#include <cstring>
#include <limits>

namespace {

void MakeTwoBoxes()
{
    InitBrushArrays();
    CreatePrismBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 4);
    CreatePrismBrush(Vec3{2, 2, 2}, Vec3{3, 3, 3}, 4);
}

// The two boxes as an object file with box 2's vertex 6 at (x, 1, 3), written byte by
// byte over a mark: no writer of the program would write it.
std::string TwoBoxesFile(float x)
{
    MakeTwoBoxes();
    const float mark = 1234.5f;
    BrushAt(1).Vertices[6].Position.X = mark;
    WriteObject(false);
    std::string bytes(FileIO.FileBuffer.begin(), FileIO.FileBuffer.end());
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&mark), 4));
    EXPECT_NE(at, std::string::npos);
    std::memcpy(&bytes[at], &x, 4);
    InitBrushArrays();
    return bytes;
}

std::vector<Vec3> Positions()
{
    std::vector<Vec3> all;
    for (const Brush& b : Scene.Brushes) {
        for (const Vertex& v : b.Vertices) {
            all.push_back(v.Position);
        }
    }
    return all;
}

// Bit for bit: a NaN left where it was compares equal to itself.
bool SameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0;
}

class FiniteFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window.Form_Load());
        Settings.WarnOpen = false;
        Settings.WarnExport3DSLongNames = false;
        InitRecentFiles();
    }
    void TearDown() override
    {
        SetFileDialogHook({});
        InitBrushArrays();
        Settings.SceneModified = false;
        int cancel = 0;
        Window.Form_Unload(cancel);
    }

    // Every file dialog answers `path` and is counted.
    void Answer(const std::string& path)
    {
        SetFileDialogHook([this, path](FileDialogCall& call) {
            ++Dialogs;
            call.FileName = path;
            return true;
        });
    }
    void Trigger(const char* item)
    {
        Window.UpdateCommandStates();
        QAction* action = Window.MenuItem(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    QString Title() const { return Window.windowTitle(); }

    TempProgramFolder Folder;
    frmMain Window;
    int Dialogs = 0;
};

TEST_F(FiniteFilesTest, OpenAndMergeRefuseAFileWithANumberThatIsNotFiniteAndChangeNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string huge = Folder.Str() + "huge.qfobject";
    WriteFileBytes(huge, TwoBoxesFile(3.4e38f));
    std::vector<std::string> bad;
    for (float x : {inf, -inf, nan}) {
        bad.push_back(Folder.Str() + "bad" + std::to_string(bad.size()) + ".qfobject");
        WriteFileBytes(bad.back(), TwoBoxesFile(x));
    }

    // The scene: the two boxes saved as current.qfobject, then one edit that Undo keeps.
    MakeTwoBoxes();
    const std::string current = Folder.Str() + "current.qfobject";
    Answer(current);
    Trigger("mnuSaveAs");
    BrushAt(0).Selected = true;
    Trigger("mnuRotX");
    ASSERT_EQ(Undo.UndoCount, 1);
    const std::vector<Vec3> before = Positions();
    const QString title = Title();
    ASSERT_EQ(title, QStringLiteral("Quillform - current*"));
    const std::vector<std::string> recent = Recent.RecentFiles;

    for (const std::string& file : bad) {
        for (const char* item : {"mnuOpen", "mnuMerge"}) {
            MessageBoxRecorder boxes;
            Answer(file);
            Trigger(item);
            ASSERT_EQ(boxes.Requests.size(), 1u) << item;
            EXPECT_EQ(boxes.Requests[0].Text, InvalidObjectFileMessage);
            EXPECT_EQ(boxes.Requests[0].Title, "Error!");
            EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation);
            EXPECT_TRUE(SameBits(Positions(), before)) << item;
            EXPECT_EQ(Settings.CurrentObjectFile, current) << item;
            EXPECT_EQ(Title(), title) << item;
            EXPECT_EQ(Undo.UndoCount, 1) << item;
            EXPECT_EQ(Recent.RecentFiles, recent) << item;
        }
    }

    // Huge but finite numbers open as they are.
    MessageBoxRecorder boxes;
    Answer(huge);
    Trigger("mnuOpen");
    EXPECT_TRUE(boxes.Requests.empty());
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(1).Vertices[6].Position.X, 3.4e38f);
    EXPECT_EQ(Title(), QStringLiteral("Quillform - huge"));
    EXPECT_EQ(Recent.RecentFiles[0], huge);
}

TEST_F(FiniteFilesTest, SaveExportAndEditsRefuseASceneWithANumberThatIsNotFinite)
{
    const std::string current = Folder.Str() + "current.qfobject";
    const std::string old3DS = Folder.Str() + "old.3ds";
    const std::string good = Folder.Str() + "good.qfobject";
    MakeTwoBoxes();
    WriteObject(false);
    WriteFileBytes(good, std::string(FileIO.FileBuffer.begin(), FileIO.FileBuffer.end()));
    Answer(current);
    Trigger("mnuSaveAs");
    const std::string saved = ReadFileBytes(current);
    WriteFileBytes(old3DS, "the old 3ds");
    Dialogs = 0;

    // Put in place by hand: no reader and no edit makes it.
    BrushAt(1).Vertices[6].Position.Y = std::numeric_limits<float>::quiet_NaN();
    BrushAt(1).Selected = true;
    Settings.SceneModified = true;
    Window.RefreshAll();
    const std::vector<Vec3> before = Positions();
    const QString title = Title();

    struct Step {
        const char* Item;
        const char* Text;  // nullptr: refused before it asks for a snapshot, with no box
        int Dialogs;       // file dialogs the command still shows
    };
    const Step steps[] = {
        {"mnuSave", NonFiniteObjectMessage, 0},
        {"mnuSaveAs", NonFiniteObjectMessage, 0},
        {"mnuExport3DS", NonFiniteObjectMessage, 1},
        // The turn and the flip would spread the NaN to every vertex, through the
        // selection's centre.
        {"mnuRotX", nullptr, 0},
        {"mnuFlipY", nullptr, 0},
        {"mnuMerge", NonFiniteUndoMessage, 1},
    };
    for (const Step& s : steps) {
        MessageBoxRecorder boxes;
        Answer(s.Item == std::string("mnuExport3DS") ? old3DS : s.Item == std::string("mnuMerge") ? good : current);
        Dialogs = 0;
        Trigger(s.Item);
        if (s.Text == nullptr) {
            EXPECT_TRUE(boxes.Requests.empty()) << s.Item;
        } else {
            ASSERT_EQ(boxes.Requests.size(), 1u) << s.Item;
            EXPECT_EQ(boxes.Requests[0].Text, s.Text) << s.Item;
            EXPECT_EQ(boxes.Requests[0].Title, "Error!") << s.Item;
            EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation) << s.Item;
        }
        EXPECT_EQ(Dialogs, s.Dialogs) << s.Item;
        EXPECT_EQ(ReadFileBytes(current), saved) << s.Item;
        EXPECT_EQ(ReadFileBytes(old3DS), "the old 3ds") << s.Item;
        EXPECT_TRUE(SameBits(Positions(), before)) << s.Item;
        EXPECT_EQ(Undo.UndoCount, 0) << s.Item;
        EXPECT_EQ(Title(), title) << s.Item;
        EXPECT_EQ(Settings.CurrentObjectFile, current) << s.Item;
    }
}

// A drag whose press cannot take its snapshot moves nothing, in brush, Ctrl-brush and
// vertex mode alike.
TEST_F(FiniteFilesTest, ADragOnASceneThatIsNotFiniteMovesNothing)
{
    constexpr int16_t Left = 1;
    constexpr int16_t Ctrl = 2;
    struct Case {
        const char* What;
        int16_t Mode;
        int16_t Shift;
    };
    const Case cases[] = {
        {"brush", EditModeBrush, 0},
        {"brush with Ctrl", EditModeBrush, Ctrl},
        {"vertex", EditModeVertex, 0},
    };
    for (const Case& c : cases) {
        MakeTwoBoxes();
        BrushAt(0).Selected = true;
        BrushAt(1).Faces[3].OffsetX = std::numeric_limits<float>::infinity();
        Settings.CurrentEditMode = c.Mode;
        Window.RefreshAll();
        const std::vector<Vec3> before = Positions();
        MessageBoxRecorder boxes;
        const auto at = [](const Vec3& p) { return WorldToPane(OrthoTop, Render.Views[OrthoTop], p); };
        // From box 1's corner (1, 1, 1), so the vertex mode has a vertex to take.
        const QPointF from = at(Vec3{1, 1, 1});
        const QPointF to = at(Vec3{1.5f, 1, 1.5f});
        Window.pbView_MouseDown(OrthoTop, Left, c.Shift, float(from.x()), float(from.y()));
        Window.pbView_MouseMove(OrthoTop, Left, 0, float(to.x()), float(to.y()));
        Window.pbView_MouseUp(OrthoTop, Left, 0, float(to.x()), float(to.y()));
        ASSERT_EQ(boxes.Requests.size(), 1u) << c.What;
        EXPECT_EQ(boxes.Requests[0].Text, NonFiniteUndoMessage) << c.What;
        EXPECT_TRUE(SameBits(Positions(), before)) << c.What;
        EXPECT_EQ(Undo.UndoCount, 0) << c.What;
    }
    Settings.CurrentEditMode = EditModeBrush;
}

}  // namespace
