/*
 * Drives the undo code through whole edit sequences and compares three things: the scene, the
 * counters in the global undo state, and the files in the cache folder. Edit takes a snapshot and
 * then adds one brush, so the brush count after an undo tells which snapshot came back. Write
 * failures are injected through a global save hook, and damage is done directly to the files on
 * disk. The fixture empties the undo cache before and after each test, because undo state,
 * settings and hooks are global.
 */
#include "core/mUndo.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/modFileIO.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

namespace {

class UndoTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGlobals();  // makes "ObjCache" in the temporary program folder
        // The undo state is global, so levels left by an earlier test would otherwise be counted
        // here.
        ClearUndoCache();
    }
    void TearDown() override
    {
        // Some tests install lambdas that capture locals by reference. Left in place, the hook
        // would be called in a later test after those locals are gone.
        FileIO.FailSaveAt = {};
        ClearUndoCache();
        SceneTest::TearDown();
    }

    // One edit: a snapshot, then a new brush.
    static void Edit()
    {
        EXPECT_TRUE(SaveUndoState());
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    }

    // Lists the name of every entry in the cache folder, subfolders and foreign files included, so
    // a comparison also notices anything unexpected that was left behind.
    std::set<std::string> SnapshotFiles() const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Folder.Path() / "ObjCache")) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the folder
    // exists for InitGlobals and for the last ClearUndoCache.
    TempProgramFolder Folder;
};

TEST_F(UndoTest, FiftyOneEditsKeepFiftyFilesAndDropTheOldest)
{
    // Snapshot n is taken while the scene holds n - 1 brushes. The 51 snapshots therefore hold 0
    // to 50 brushes, and dropping the first leaves 1 to 50.
    for (int i = 0; i < 51; ++i) {
        Edit();
    }
    EXPECT_EQ(Undo.UndoCount, 50);
    EXPECT_EQ(SnapshotFiles().size(), 50u);
    for (const std::string& name : Undo.UndoFiles) {
        EXPECT_EQ(name.rfind("$00", 0), 0u) << name;
        // The suffix is 12 characters long. The size is tested first because the subtraction is
        // unsigned and would wrap on a shorter name.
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
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(SaveUndoState());
    }
    // A set merges equal names, so a size of 50 shows that no two levels share a file.
    const std::set<std::string> names(Undo.UndoFiles.begin(), Undo.UndoFiles.end());
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(SnapshotFiles(), names);
}

TEST_F(UndoTest, UndoAtZeroDoesNothing)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    // Cleared by hand so that the check below would catch an undo that sets the flag although it
    // had nothing to restore.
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
    EXPECT_TRUE(SaveUndoState());
    DeleteBrush(0);
    // Deleting brush 0 moved the second brush down to index 0, so this deselects the brush that
    // was selected when the snapshot was taken.
    BrushAt(0).Selected = false;
    Scene.ClipBrushes.push_back(BrushAt(0));
    RestoreUndoState();
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(1).Name, "Brush-0001");
    EXPECT_TRUE(BrushAt(1).Selected);
    EXPECT_TRUE(BrushAt(1).Faces[3].Selected);
    EXPECT_FALSE(BrushAt(1).Faces[2].Selected);
    EXPECT_FALSE(BrushAt(1).Vertices[2].Selected);
    EXPECT_EQ(ClipBrushCount(), 0);
    EXPECT_EQ(Undo.UndoCount, 0);
}

TEST_F(UndoTest, AfterASaveUndoMarksTheSceneModified)
{
    Edit();
    const std::string file = Folder.Str() + "saved.qfobject";
    ASSERT_TRUE(SaveObject(file, /*KeepModified=*/false, /*WithSelection=*/false));
    ASSERT_FALSE(Settings.SceneModified);
    RestoreUndoState();
    EXPECT_EQ(BrushCount(), 0);
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_TRUE(Settings.CurrentObjectFile.empty());
}

TEST_F(UndoTest, ASnapshotDeletedFromOutsideIsSkipped)
{
    Edit();
    Edit();
    // The newest snapshot holds one brush. With its file gone, the first undo uses up that level
    // and leaves both brushes, and the second goes straight to the empty scene.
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
    // This file is in no undo level, so it can only be removed by a search of the folder for the
    // suffix. The folder below has the same suffix but must stay.
    WriteFileBytes(cache / "$0007_1.5$.$qfuscache$", "left by a run that crashed");
    WriteFileBytes(cache / "notes.txt", "kept");
    std::filesystem::create_directory(cache / "folder.$qfuscache$");
    ClearUndoCache();
    EXPECT_EQ(SnapshotFiles(), (std::set<std::string>{"notes.txt", "folder.$qfuscache$"}));
    EXPECT_FALSE(CanUndo());
}

TEST_F(UndoTest, OnlySnapshotsThatReachedTheDiskComeBack)
{
    // Edit n (1-based) snapshots the scene of n - 1 brushes; `fails` lists the snapshot
    // writes that fail, `back` the brush counts that the Undos bring back in order.
    struct Case {
        const char* What;
        std::set<int> Fails;
        std::vector<int32_t> Back;
    };
    // In the second case snapshots 1, 2, 5 and 6 reach the disk, holding 0, 1, 4 and 5 brushes, so
    // undo brings back 5, 4, 1, 0.
    const Case cases[] = {
        {"from the third on", {3, 4, 5, 6}, {1, 0}},
        {"the third and fourth", {3, 4}, {5, 4, 1, 0}},
        {"the newest", {6}, {4, 3, 2, 1, 0}},
        {"every one", {1, 2, 3, 4, 5, 6}, {}},
    };
    for (const Case& c : cases) {
        ClearUndoCache();
        InitBrushArrays();
        int write = 0;
        // The hook is asked at several steps of one save. Counting only Create makes `write` the
        // 1-based number of the snapshot being written.
        FileIO.FailSaveAt = [&](SaveStep step) {
            write += step == SaveStep::Create ? 1 : 0;
            return c.Fails.count(write) != 0;
        };
        for (int i = 0; i < 6; ++i) {
            // Edit also expects SaveUndoState to return true here: a failed write costs the undo
            // level but does not hold up the edit, which must still mark the scene modified.
            Settings.SceneModified = false;
            Edit();
            EXPECT_TRUE(Settings.SceneModified) << c.What;
        }
        FileIO.FailSaveAt = {};
        EXPECT_EQ(SnapshotFiles().size(), 6 - c.Fails.size()) << c.What;

        std::vector<int32_t> back;
        // The bound of 8 is above the 6 possible levels, so the loop ends even if CanUndo stays
        // true.
        for (int i = 0; i < 8 && CanUndo(); ++i) {
            RestoreUndoState();
            back.push_back(BrushCount());
        }
        EXPECT_EQ(back, c.Back) << c.What;
        EXPECT_FALSE(CanUndo()) << c.What;
        // Undo with nothing left changes nothing.
        const int32_t last = BrushCount();
        RestoreUndoState();
        EXPECT_EQ(BrushCount(), last) << c.What;
        EXPECT_TRUE(SnapshotFiles().empty()) << c.What;
    }
}

TEST_F(UndoTest, AFailedSnapshotAtTheLimitKeepsTheOldestLevel)
{
    for (int i = 0; i < UndoMax; ++i) {
        Edit();
    }
    const std::vector<std::string> before = Undo.UndoFiles;
    // Failing at Write rather than Create means the save has got past its first step. The folder
    // comparison below shows that no partial file remains and no old one was dropped.
    FileIO.FailSaveAt = [](SaveStep step) { return step == SaveStep::Write; };
    Edit();
    FileIO.FailSaveAt = {};
    EXPECT_EQ(Undo.UndoCount, UndoMax);
    EXPECT_EQ(Undo.UndoFiles, before);
    EXPECT_EQ(SnapshotFiles(), std::set<std::string>(before.begin(), before.end()));
    for (int i = 0; i < UndoMax; ++i) {
        RestoreUndoState();
    }
    // The oldest level is still the empty scene; had the failed snapshot pushed it out, one brush
    // would be left.
    EXPECT_EQ(BrushCount(), 0);
}

// A scene with an infinity or a NaN put in place by hand cannot be snapshotted: the
// edit that asked is told not to go ahead, and nothing of the cache or scene changes.
TEST_F(UndoTest, AnObjectThatIsNotFiniteTakesNoSnapshot)
{
    std::vector<std::string> errors;
    CoreServices.ShowErrorBox = [&](const std::string& text, const std::string& title) {
        errors.push_back(title + " " + text);
    };
    Edit();
    Edit();
    const std::set<std::string> files = SnapshotFiles();
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        for (int field = 0; field < 3; ++field) {
            Brush& b = BrushAt(1);
            // A full copy, put back at the end of the round, so that each round has just one bad
            // number in the scene.
            const Brush kept = b;
            (field == 0 ? b.Vertices[5].Position.Z : field == 1 ? b.Faces[2].UV[1].U : b.Faces[6].RepeatY) = bad;
            Settings.SceneModified = false;
            errors.clear();
            EXPECT_FALSE(SaveUndoState()) << field;
            EXPECT_EQ(Undo.UndoCount, 2);
            EXPECT_EQ(SnapshotFiles(), files);
            EXPECT_FALSE(Settings.SceneModified);
            EXPECT_EQ(errors, std::vector<std::string>{std::string("Error! ") + NonFiniteUndoMessage});
            BrushAt(1) = kept;
        }
    }
    EXPECT_TRUE(SaveUndoState());
    EXPECT_EQ(Undo.UndoCount, 3);
    // The lambda refers to the local `errors`, so it must be removed before the test returns.
    CoreServices.ShowErrorBox = nullptr;
}

// A snapshot damaged on disk into an infinity is read back like any invalid file: the
// object stays as it is and the level goes.
TEST_F(UndoTest, ASnapshotHoldingANumberThatIsNotFiniteLeavesTheObjectAlone)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    // A value that float holds exactly and that is easy to find again among the raw bytes of the
    // snapshot.
    BrushAt(0).Vertices[2].Position.X = 1234.5f;
    Edit();
    const std::string path = UndoFolder() + Undo.UndoFiles.back();
    std::string bytes = ReadFileBytes(path);
    const float mark = 1234.5f;
    // The length of 4 is needed: the bytes of 1234.5f include zeros, at which a plain C string
    // would end.
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&mark), 4));
    ASSERT_NE(at, std::string::npos);
    const float inf = std::numeric_limits<float>::infinity();
    // Overwrites four bytes with four, so the length of the file and the position of everything
    // after them stay the same.
    std::memcpy(&bytes[at], &inf, 4);
    WriteFileBytes(path, bytes);
    RestoreUndoState();
    EXPECT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(0).Vertices[2].Position.X, 1234.5f);
    EXPECT_FALSE(CanUndo());
}

TEST(UndoFileName, SpellsLevelTimeAndSequence)
{
    // The level is padded to four digits and the sequence number to six, while the time is written
    // without padding.
    EXPECT_EQ(UndoFileName(3, 45296.25f, 12), "$0003_45296.25_000012$.$qfuscache$");
}

}  // namespace
