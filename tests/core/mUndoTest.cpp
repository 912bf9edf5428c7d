/*
 * Exercises undo as a stack of scene snapshots stored as files in "ObjCache". SaveUndoState is
 * called before a change and RestoreUndoState brings back the newest snapshot and uses it up. The
 * tests compare three things that must stay in step: the list in Undo, the files on disk and the
 * scene itself. The fixture gives every test its own program folder and clears the undo state at
 * both ends, because Undo is global.
 */
#include "core/mUndo.h"

#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

class UndoTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGlobals();  // makes "ObjCache" in the temporary program folder
        ClearUndoCache();
    }
    void TearDown() override
    {
        ClearUndoCache();
        SceneTest::TearDown();
    }

    // One edit: a snapshot, then a new brush.
    static void Edit()
    {
        // The snapshot must come before the change: it holds the scene without the new brush, so
        // one restore removes exactly that brush.
        SaveUndoState();
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    }

    std::set<std::string> SnapshotFiles() const
    {
        // Collects each entry of the folder, whatever its name, so strays show up in comparisons
        // too.
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Folder.Path() / "ObjCache")) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    TempProgramFolder Folder;
};

TEST_F(UndoTest, FiftyOneEditsKeepFiftyFilesAndDropTheOldest)
{
    for (int i = 0; i < 51; ++i) {
        Edit();
    }
    // The snapshots hold 0, 1, ... 50 brushes. The 51st drops the one with 0, so after 50 restores
    // the scene has one brush.
    EXPECT_EQ(Undo.UndoCount, 50);
    EXPECT_EQ(SnapshotFiles().size(), 50u);
    for (const std::string& name : Undo.UndoFiles) {
        EXPECT_EQ(name.rfind("$00", 0), 0u) << name;
        EXPECT_TRUE(name.size() > 12 && name.substr(name.size() - 12) == ".$qfuscache$") << name;
    }
    for (int i = 0; i < 50; ++i) {
        RestoreUndoState();
    }
    // The state before the first edit is gone: the oldest left is one brush.
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_FALSE(CanUndo());
    EXPECT_TRUE(SnapshotFiles().empty());
}

TEST_F(UndoTest, SnapshotsTakenInOneTickStayApart)
{
    // Saves follow each other so quickly that their times can be equal; the names must still
    // differ, or one snapshot would overwrite another.
    for (int i = 0; i < 60; ++i) {
        SaveUndoState();
    }
    const std::set<std::string> names(Undo.UndoFiles.begin(), Undo.UndoFiles.end());
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(SnapshotFiles(), names);
}

TEST_F(UndoTest, UndoAtZeroDoesNothing)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    // Cleared so that a true value afterwards could come only from RestoreUndoState.
    Settings.SceneModified = false;
    RestoreUndoState();
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_EQ(Undo.UndoCount, 0);
}

TEST_F(UndoTest, RestoresTheSelectionButNotVerticesOrTheCopyBuffer)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    CreatePrismBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 4);
    BrushAt(1).Selected = true;
    BrushAt(1).Faces[3].Selected = true;
    BrushAt(1).Vertices[2].Selected = true;
    SaveUndoState();
    DeleteBrush(0);
    // After the deletion the former brush 1 has index 0, so this clears the very selection that
    // the undo must bring back.
    BrushAt(0).Selected = false;
    Scene.ClipBrushes.push_back(BrushAt(0));
    RestoreUndoState();
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(1).Name, "Brush-0001");
    EXPECT_TRUE(BrushAt(1).Selected);
    EXPECT_TRUE(BrushAt(1).Faces[3].Selected);
    EXPECT_FALSE(BrushAt(1).Faces[2].Selected);
    EXPECT_FALSE(BrushAt(1).Vertices[2].Selected);
    // The restore empties the copy buffer, although the brush was put there after the snapshot.
    EXPECT_EQ(ClipBrushCount(), 0);
    EXPECT_EQ(Undo.UndoCount, 0);
}

TEST_F(UndoTest, AfterASaveUndoMarksTheSceneModified)
{
    Edit();
    const std::string file = Folder.Str() + "saved.qfobject";
    ASSERT_TRUE(SaveObject(file, /*KeepModified=*/false, /*WithSelection=*/false));
    ASSERT_FALSE(Settings.SceneModified);
    // The snapshot is older than the save, so the restored empty scene no longer matches the file:
    // it counts as modified and has no file name.
    RestoreUndoState();
    EXPECT_EQ(BrushCount(), 0);
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_TRUE(Settings.CurrentObjectFile.empty());
}

TEST_F(UndoTest, ASnapshotDeletedFromOutsideIsSkipped)
{
    Edit();
    Edit();
    // back() is the newest snapshot, the one the next undo would use. That undo uses up its level
    // but changes neither the scene nor the modified flag; the following one reaches the first
    // snapshot.
    std::filesystem::remove(UndoFolder() + Undo.UndoFiles.back());
    Settings.SceneModified = false;
    RestoreUndoState();
    EXPECT_EQ(BrushCount(), 2);
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_EQ(Undo.UndoCount, 1);
    RestoreUndoState();
    EXPECT_EQ(BrushCount(), 0);
}

TEST_F(UndoTest, ClearingDeletesEverySnapshotAndNothingElse)
{
    Edit();
    const auto cache = Folder.Path() / "ObjCache";
    // This file is not in Undo's list, so clearing has to go by the name's ending. A folder with
    // the same ending stays.
    WriteFileBytes(cache / "$0007_1.5$.$qfuscache$", "left by a run that crashed");
    WriteFileBytes(cache / "notes.txt", "kept");
    std::filesystem::create_directory(cache / "folder.$qfuscache$");
    ClearUndoCache();
    EXPECT_EQ(SnapshotFiles(), (std::set<std::string>{"notes.txt", "folder.$qfuscache$"}));
    EXPECT_FALSE(CanUndo());
}

TEST(UndoFileName, SpellsLevelTimeAndSequence)
{
    // The level is padded to four digits and the sequence to six. 45296.25 is exact in a float, so
    // no rounding shows in the text.
    EXPECT_EQ(UndoFileName(3, 45296.25f, 12), "$0003_45296.25_000012$.$qfuscache$");
}

}  // namespace
