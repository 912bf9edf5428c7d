/*
 * Covers the rounding done by SnapVector, the defaults and folders set up by InitGlobals, and the
 * agreement between the colour and key tables and their order arrays. Settings and the program
 * folder are process-wide, so tests set the values they depend on and use a temporary or restored
 * folder. The table checks matter beyond the dialogs: the section positions they verify decide
 * where a colour or key is stored in the settings file.
 */
#include "core/mSettings.h"

#include "core/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>

namespace {

struct SnapCase {
    float Grid;
    float In;
    float Out;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case; without it the parameter would be printed as raw bytes.
void PrintTo(const SnapCase& c, std::ostream* os)
{
    *os << "grid " << c.Grid << ": " << c.In << " -> " << c.Out;
}

class SnapVectorTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapVectorTest, MovesEachCoordinateOntoTheGrid)
{
    const SnapCase c = GetParam();
    Settings.GridSize = c.Grid;
    const Vec3 r = SnapVector(Vec3{c.In, c.In, c.In});
    EXPECT_EQ(r.X, c.Out);
    EXPECT_EQ(r.Y, c.Out);
    EXPECT_EQ(r.Z, c.Out);
}

// Halves go upward when choosing the grid line: on grid 0.1, 0.05 gives 0.1 but -0.05 gives 0. The
// result is then rounded to two decimals, with exact halves going to the even digit: on grid
// 0.125, 0.6 is nearest to step 5, which is 0.625 and becomes 0.62, while 0.375 becomes 0.38.
INSTANTIATE_TEST_SUITE_P(Cases, SnapVectorTest,
                         ::testing::Values(SnapCase{0.1f, 0.149f, 0.1f}, SnapCase{0.1f, 0.15f, 0.2f},
                                           SnapCase{0.1f, -0.04f, 0.0f}, SnapCase{0.1f, -0.05f, 0.0f},
                                           SnapCase{0.1f, -0.06f, -0.1f}, SnapCase{0.1f, 0.05f, 0.1f},
                                           SnapCase{0.25f, 0.3f, 0.25f}, SnapCase{0.125f, 0.125f, 0.12f},
                                           SnapCase{0.125f, 0.375f, 0.38f}, SnapCase{0.125f, 0.6f, 0.62f},
                                           SnapCase{1.0f, 2.4f, 2.0f}, SnapCase{0.1f, 0.0f, 0.0f}));

TEST(SnapVector, NegativeZeroComparesAsZero)
{
    Settings.GridSize = 0.1f;
    // Rounding a small negative number may give -0.0f, which equals 0.0f under ==, so the sign of
    // zero does not matter to this check.
    EXPECT_EQ(SnapVector(Vec3{-0.05f, 0, 0}).X, 0.0f);
}

TEST(InitGlobals, SetsTheDocumentedDefaults)
{
    TempProgramFolder folder;
    Settings = SettingsState{};
    // Each field gets a value unlike its default, so the checks can tell the ones InitGlobals
    // overwrites from the ones it leaves. The window shows both: the saved state goes back to -1,
    // but the saved left edge stays.
    Settings.GridSize = 3.0f;
    Settings.SceneModified = true;
    Settings.CurrentObjectFile = "kept.qfobject";
    Settings.SavedWindowLeft = 123.0f;
    Settings.RotationMarker = Vec3{1, 2, 3};
    Settings.SavedWindowState = 2;
    InitGlobals();

    EXPECT_EQ(Settings.Colors[Color2DBackground], RGBColor(255, 255, 255));
    EXPECT_EQ(Settings.Colors[Color3DBackground], RGBColor(0, 0, 0));
    EXPECT_EQ(Settings.Colors[ColorDepthLow], RGBColor(128, 0, 0));
    EXPECT_EQ(Settings.Keys[KeyViewResetAll], 36);
    EXPECT_EQ(Settings.Keys[KeyFileSaveAs], 123);
    EXPECT_EQ(Settings.GridSize, 0.1f);
    EXPECT_EQ(Settings.PickTolerance, 0.05f);
    EXPECT_EQ(Settings.GlobalScale, 4.0f);
    EXPECT_EQ(Settings.DepthHigh, 2.0f);
    EXPECT_EQ(Settings.SideCount, 4);
    EXPECT_EQ(Settings.ArbitrarySides, 9);
    EXPECT_EQ(Settings.RecentMax, 5);
    EXPECT_EQ(Settings.SavedWindowState, -1);
    EXPECT_TRUE(Settings.WarnExport3DSLongNames);
    EXPECT_FALSE(Settings.ShowRotationMarker);

    // Values that InitGlobals leaves as they are.
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_EQ(Settings.CurrentObjectFile, "kept.qfobject");
    EXPECT_EQ(Settings.SavedWindowLeft, 123.0f);
    EXPECT_EQ(Settings.RotationMarker.Z, 3.0f);
}

TEST(InitGlobals, CreatesTheTwoFoldersOnlyWhenNothingHasTheirName)
{
    TempProgramFolder folder;
    // A plain file occupies one of the two names. InitGlobals must leave it alone and still create
    // the other folder.
    WriteFileBytes(folder.Path() / "ObjCache", "not a folder");
    InitGlobals();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "ObjCache"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "ObjTextures"));

    // A second run meets an existing folder and must not empty or recreate it.
    WriteFileBytes(folder.Path() / "ObjTextures" / "kept.bmp", "x");
    InitGlobals();
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "ObjTextures" / "kept.bmp"));
}

TEST(InitGlobals, AMissingProgramFolderIsNotAnError)
{
    // The folder setting outlives this test, so it is put back at the end.
    const std::string previous = ProgramFolder();
    SetProgramFolder("/nonexistent/quillform/folder");
    EXPECT_NO_THROW(InitGlobals());
    SetProgramFolder(previous);
}

TEST(SettingsTables, OrdersAgreeWithThePositionColumns)
{
    std::set<int> listPositions;
    for (int pos = 0; pos < ColorCount; ++pos) {
        // The order array maps a position to a colour and the table maps the colour back, so going
        // there and back must return the same position.
        EXPECT_EQ(ColorTable[static_cast<size_t>(ColorListOrder[static_cast<size_t>(pos)])].ListPosition, pos);
        listPositions.insert(ColorListOrder[static_cast<size_t>(pos)]);
    }
    EXPECT_EQ(listPositions.size(), static_cast<size_t>(ColorCount));
    // Section positions count from 1 and the array from 0, hence pos - 1. The 3D grid colour is
    // not among these 21; it belongs to the "1100" section.
    for (int pos = 1; pos <= 21; ++pos) {
        const ColorRow& row = ColorTable[static_cast<size_t>(ColorClrsOrder[static_cast<size_t>(pos - 1)])];
        EXPECT_EQ(row.Section, SettingsSection::CLRS);
        EXPECT_EQ(row.SectionPosition, pos);
    }
    EXPECT_EQ(ColorTable[Color3DGrid].Section, SettingsSection::S1100);
    for (int pos = 0; pos < KeyFunctionCount; ++pos) {
        EXPECT_EQ(KeyTable[static_cast<size_t>(KeyListOrder[static_cast<size_t>(pos)])].ListPosition, pos);
        EXPECT_EQ(KeyTable[static_cast<size_t>(KeyKeysOrder[static_cast<size_t>(pos)])].KeysPosition, pos + 1);
    }
}

TEST(SettingsTables, TwoDBackgroundSitsWhereEachOrderPutsIt)
{
    // One colour has three unrelated numbers: 6 as table index, 0 in the list and 21, the last
    // place, in "CLRS". Using one for another would pick a different colour.
    EXPECT_EQ(Color2DBackground, 6);
    EXPECT_STREQ(ColorTable[Color2DBackground].ListText, "2D View: Background");
    EXPECT_EQ(ColorTable[Color2DBackground].ListPosition, 0);
    EXPECT_EQ(ColorTable[Color2DBackground].SectionPosition, 21);
    EXPECT_STREQ(ColorTable[ColorDepthHigh].ListText, "Depth Guage: High");
}

TEST(SettingsTables, DefaultKeysAreDistinct)
{
    std::set<int> keys;
    for (const KeyRow& row : KeyTable) {
        // insert reports false for a value already present, so the message names the later of two
        // rows that share a key.
        EXPECT_TRUE(keys.insert(row.Default).second) << row.ListText;
    }
}

}  // namespace
