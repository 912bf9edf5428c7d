/*
 * Checks the binary settings file: the exact bytes that SaveSettings writes, and how LoadSettings
 * treats odd, damaged and cut-off input. Most tests copy DefaultFile, patch it at fixed offsets
 * and load it over fresh defaults, so a value that was not read shows up as its default. The
 * sections are tagged and read in a fixed order: general values, window, recent paths, warnings,
 * colours and keys, then the optional "1100" and "1300". Settings, Recent and CoreServices are
 * globals that the fixture resets around each test.
 */
#include "core/mSettingsFile.h"

#include "core/CoreServices.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/modFileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The file the defaults give, with the window normal at 0, 0, 0 x 0.
const std::string DefaultFile(
    "\x53\x54\x41\x54\x00\x00\x80\x40\xcd\xcc\x4c\x3d\xcd\xcc\xcc\x3d"
    "\xff\xff\xff\xff\x00\x00\x00\x00\x57\x50\x4f\x53\xff\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x52\x43\x4e\x54\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x57\x41\x52"
    "\x4e\xff\xff\xff\xff\xff\x43\x4c\x52\x53\x00\x00\x00\x00\xff\x00"
    "\x00\x00\x00\x80\x00\x00\x80\x00\x00\x00\x80\x00\x80\x00\xff\x00"
    "\xff\x00\x00\x00\x00\x00\xff\x80\x80\x00\xff\xff\x80\x00\x00\x00"
    "\xff\x00\x30\x30\xff\x00\xc0\xc0\xff\x00\x80\x80\xff\x00\x00\x00"
    "\xff\x00\xc0\xc0\xc0\x00\x80\x00\xff\x00\x00\x80\x80\x00\x00\xff"
    "\xff\x00\x40\x40\x40\x00\x00\xff\x00\x00\xff\xff\xff\x00\x4b\x45"
    "\x59\x53\x2e\x00\x00\x00\x52\x00\x00\x00\x42\x00\x00\x00\x45\x00"
    "\x00\x00\x46\x00\x00\x00\x56\x00\x00\x00\x53\x00\x00\x00\x22\x00"
    "\x00\x00\x10\x00\x00\x00\x57\x00\x00\x00\x41\x00\x00\x00\x44\x00"
    "\x00\x00\x11\x00\x00\x00\x21\x00\x00\x00\x4d\x00\x00\x00\x24\x00"
    "\x00\x00\x71\x00\x00\x00\x7b\x00\x00\x00\x43\x00\x00\x00\x48\x00"
    "\x00\x00\x50\x00\x00\x00\x33\x00\x00\x00\x34\x00\x00\x00\x35\x00"
    "\x00\x00\x36\x00\x00\x00\x37\x00\x00\x00\x38\x00\x00\x00\x30\x00"
    "\x00\x00\x28\x00\x00\x00\x25\x00\x00\x00\x27\x00\x00\x00\x26\x00"
    "\x00\x00\x1b\x00\x00\x00\x77\x00\x00\x00\x73\x00\x00\x00\x76\x00"
    "\x00\x00\x75\x00\x00\x00\x74\x00\x00\x00\x6b\x00\x00\x00\x6d\x00"
    "\x00\x00\x6a\x00\x00\x00\x31\x31\x30\x30\xff\x40\x40\x50\x00\x31"
    "\x33\x30\x30\xff"    , 356);

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A window hook installed by one test would otherwise change the bytes that the next one
        // saves.
        CoreServices = CoreServiceHooks{};
        Settings = SettingsState{};
        InitGlobals();
        InitRecentFiles();
    }
    void TearDown() override { CoreServices = CoreServiceHooks{}; }

    void WriteSettings(const std::string& bytes) { WriteFileBytes(SettingsFilePath(), bytes); }
    // Loads `bytes` over fresh defaults.
    bool LoadFrom(const std::string& bytes)
    {
        // Without this reset, a value left by an earlier load could pass for one read from the new
        // bytes.
        Settings = SettingsState{};
        InitGlobals();
        InitRecentFiles();
        WriteSettings(bytes);
        return LoadSettings();
    }
    // Both helpers overwrite four bytes in place, so the string must already reach at + 4. memcpy
    // is used because the offsets are not aligned.
    static void PutFloatAt(std::string& bytes, size_t at, float f) { std::memcpy(&bytes[at], &f, 4); }
    static void PutLongAt(std::string& bytes, size_t at, int32_t l) { std::memcpy(&bytes[at], &l, 4); }

    TempProgramFolder Folder;
};

TEST_F(SettingsFileTest, TheDefaultsGiveTheDocumentedBytes)
{
    EXPECT_TRUE(SaveSettings());
    // Comparing the whole file pins the order and size of the sections as well as their values.
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), DefaultFile);
}

TEST_F(SettingsFileTest, WritesTheWindowAsTheMainWindowReportsIt)
{
    // The values are state, left, top, width and height, stored in that order from offset 29.
    CoreServices.CurrentWindowPlacement = [] { return WindowPlacementValues{2, 150, 300, 9600, 7200}; };
    Settings.RememberWindowPos = false;
    SaveSettings();
    const std::string bytes = ReadFileBytes(SettingsFilePath());
    std::string expected = DefaultFile;
    // Turning the option off clears only this flag; the window values after it are still written.
    expected[28] = '\0';
    PutLongAt(expected, 29, 2);
    PutFloatAt(expected, 33, 150);
    PutFloatAt(expected, 37, 300);
    PutFloatAt(expected, 41, 9600);
    PutFloatAt(expected, 45, 7200);
    EXPECT_EQ(bytes, expected);
}

TEST_F(SettingsFileTest, NoFileFailsAndKeepsTheDefaults)
{
    // This differs from the default of 0.1, so a failed load that reset the settings would be
    // noticed.
    Settings.GridSize = 0.5f;
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(Settings.GridSize, 0.5f);
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryStoredValue)
{
    // A reference, so after LoadFrom it shows the loaded values; the copy in saved keeps the ones
    // to compare with.
    SettingsState& s = Settings;
    s.GlobalScale = 8;
    s.PickTolerance = 0.25f;
    s.GridSize = 0.01f;
    s.SnapToGrid = false;
    s.ShowInvisible = false;
    s.CurrentViewLayout = Layout3D;
    s.WarnOpen = false;
    s.WarnExport3DSLongNames = false;
    s.Show3DGrid = false;
    s.Colors[ColorRulerText] = RGBColor(1, 2, 3);
    s.Colors[Color3DGrid] = RGBColor(4, 5, 6);
    s.Keys[KeyZoomReset] = 0;
    s.Keys[KeyMoveFaster] = 255;
    // With no window hook installed, these stored values are what gets written.
    s.SavedWindowState = 0;
    s.SavedWindowLeft = 15;
    s.SavedWindowHeight = 7500;
    // The newest path goes to the front, so adding in reverse order leaves "/a" first.
    AddRecentFile("/c");
    AddRecentFile("/b");
    AddRecentFile("/a");
    const SettingsState saved = s;
    ASSERT_TRUE(SaveSettings());
    const std::string first = ReadFileBytes(SettingsFilePath());

    ASSERT_TRUE(LoadFrom(first));
    EXPECT_EQ(s.GlobalScale, 8);
    EXPECT_EQ(s.PickTolerance, 0.25f);
    EXPECT_EQ(s.GridSize, 0.01f);
    EXPECT_FALSE(s.SnapToGrid);
    EXPECT_FALSE(s.ShowInvisible);
    EXPECT_EQ(s.CurrentViewLayout, Layout3D);
    EXPECT_FALSE(s.WarnOpen);
    EXPECT_FALSE(s.WarnExport3DSLongNames);
    EXPECT_FALSE(s.Show3DGrid);
    EXPECT_EQ(s.Colors, saved.Colors);
    EXPECT_EQ(s.Keys, saved.Keys);
    EXPECT_EQ(s.SavedWindowState, 0);
    EXPECT_EQ(s.SavedWindowLeft, 15);
    EXPECT_EQ(s.SavedWindowHeight, 7500);
    EXPECT_EQ(Recent.RecentFiles, (std::vector<std::string>{"/a", "/b", "/c", "", "", ""}));
    SaveSettings();
    // Saving what was loaded must give the same bytes, which also covers the fields not checked
    // one by one above.
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), first);
}

TEST_F(SettingsFileTest, OnlyFFInTheWindowFlagRemembersTheWindow)
{
    std::string bytes = DefaultFile;
    bytes[28] = '\x01';
    PutLongAt(bytes, 29, 2);
    ASSERT_TRUE(LoadFrom(bytes));
    EXPECT_FALSE(Settings.RememberWindowPos);
    // The stored state 2 is ignored together with the rest of the window, and -1 is the default.
    EXPECT_EQ(Settings.SavedWindowState, -1);

    bytes[28] = '\xFF';
    ASSERT_TRUE(LoadFrom(bytes));
    EXPECT_TRUE(Settings.RememberWindowPos);
    EXPECT_EQ(Settings.SavedWindowState, 2);
}

TEST_F(SettingsFileTest, LowerCaseTagsAreAccepted)
{
    std::string bytes = DefaultFile;
    // These are the offsets of the six lettered tags. The optional tags are digits and have no
    // case.
    for (size_t at : {0, 24, 49, 77, 86, 174}) {
        for (size_t i = at; i < at + 4; ++i) {
            // tolower is undefined for a negative char, hence the step through unsigned char.
            bytes[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[i])));
        }
    }
    bytes[12] = 0;  // GridSize 0.2 instead of 0.1, to see that it was read
    PutFloatAt(bytes, 12, 0.2f);
    EXPECT_TRUE(LoadFrom(bytes));
    EXPECT_EQ(Settings.GridSize, 0.2f);
}

TEST_F(SettingsFileTest, ValuesOutsideThePreferencesKeepTheirDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float GlobalScale, PickTolerance, GridSize;
        int32_t Layout;
    };
    // NaN has a row of its own because it fails every comparison, so a check for too small or too
    // large alone would let it in.
    const Case cases[] = {{0, 0, 0, -1}, {nan, nan, nan, 5}, {201, 1.5f, 10.5f, 100000}, {-4, -0.05f, -0.1f, -5}};
    for (const Case& c : cases) {
        std::string bytes = DefaultFile;
        PutFloatAt(bytes, 4, c.GlobalScale);
        PutFloatAt(bytes, 8, c.PickTolerance);
        PutFloatAt(bytes, 12, c.GridSize);
        PutLongAt(bytes, 20, c.Layout);
        PutLongAt(bytes, 86 + 4, 0x7F123456);          // the first colour, "2D View: Brush Lines"
        // An entry lies at its section's tag, plus 4 for the tag, plus 4 for each entry before it.
        PutLongAt(bytes, 174 + 4, 256);                // "Modify: Delete Brushes"
        PutLongAt(bytes, 174 + 8, -82);                // "Modify: Free Rotate"
        // The "1100" section has a one-byte flag between its tag and the colour, hence the 5.
        PutLongAt(bytes, 342 + 5, static_cast<int32_t>(0xFF504040u));  // the 3D grid colour
        // A value out of range does not fail the load; it is passed over and reading goes on.
        ASSERT_TRUE(LoadFrom(bytes));
        EXPECT_EQ(Settings.GlobalScale, 4.0f);
        EXPECT_EQ(Settings.PickTolerance, 0.05f);
        EXPECT_EQ(Settings.GridSize, 0.1f);
        EXPECT_EQ(Settings.CurrentViewLayout, LayoutFourWay);
        // Colours and key codes have no range of their own: they stay as stored.
        EXPECT_EQ(Settings.Colors[ColorBrushLines], 0x7F123456);
        EXPECT_EQ(Settings.Colors[Color3DGrid], static_cast<int32_t>(0xFF504040u));
        EXPECT_EQ(Settings.Keys[KeyModifyDeleteBrushes], 256);
        EXPECT_EQ(Settings.Keys[KeyModifyFreeRotate], -82);
    }
}

// Seven paths show the effect of the order: "/7" to "/3" fill the five main places, "/2" pushes
// out "/7", and "/1" pushes out "/6", which ends in the sixth slot. Empty paths are not added.
TEST_F(SettingsFileTest, StoredRecentPathsAreAddedFromTheLastToTheFirst)
{
    struct Case {
        const char* What;
        std::vector<std::string> Stored;
        std::vector<std::string> List;
    };
    const Case cases[] = {
        // The sixth slot holds the last path pushed out of the list.
        {"more than five", {"/1", "/2", "/3", "/4", "/5", "/6", "/7"}, {"/1", "/2", "/3", "/4", "/5", "/6"}},
        // Every stored path counts: a repeat among the first five leaves room for the sixth.
        {"a repeat", {"/1", "/1", "/2", "/3", "/4", "/5"}, {"/1", "/2", "/3", "/4", "/5", ""}},
        {"empty places between", {"", "/1", "", "/2"}, {"/1", "/2", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The section is its tag, a 4-byte count and then a 4-byte length before the bytes of each
        // path.
        std::string rcnt = "RCNT";
        rcnt.resize(8);
        PutLongAt(rcnt, 4, static_cast<int32_t>(c.Stored.size()));
        for (const std::string& p : c.Stored) {
            std::string length(4, '\0');
            PutLongAt(length, 0, static_cast<int32_t>(p.size()));
            rcnt += length + p;
        }
        // The default section takes bytes 49 to 76: tag, count and five zero lengths. The sections
        // behind it may shift because they are read one after the other.
        ASSERT_TRUE(LoadFrom(DefaultFile.substr(0, 49) + rcnt + DefaultFile.substr(77))) << c.What;
        EXPECT_EQ(Recent.RecentFiles, c.List) << c.What;
    }
}

TEST_F(SettingsFileTest, HugeCountsAndLengthsFailFast)
{
    for (size_t at : {53, 57}) {  // the recent count, the first path's length
        std::string bytes = DefaultFile;
        // A count or length of about two billion runs far past the end of the file, so the load
        // must give up there instead of working through it.
        PutLongAt(bytes, at, std::numeric_limits<int32_t>::max());
        EXPECT_FALSE(LoadFrom(bytes)) << at;
    }
}

TEST_F(SettingsFileTest, EveryCutIsReadInOrder)
{
    // Values that differ from the defaults, to see how far each cut was read.
    Settings.GridSize = 0.5f;
    Settings.RememberWindowPos = true;
    Settings.SavedWindowState = 0;
    Settings.SavedWindowWidth = 9999;
    // The two bytes of this path move everything behind the recent list by 2, so the offsets below
    // are 88 and 176 instead of 86 and 174.
    AddRecentFile("/r");
    Settings.WarnExit = false;
    Settings.Colors[ColorDepthLow] = 1;  // 4th in "CLRS"
    Settings.Keys[KeyViewResetAll] = 1;  // 16th in "KEYS"
    Settings.Show3DGrid = false;
    Settings.WarnExport3DSLongNames = false;
    SaveSettings();
    const std::string full = ReadFileBytes(SettingsFilePath());
    ASSERT_EQ(full.size(), 358u);
    // There are 41 key codes of four bytes each, so the last required section ends at 344.
    const size_t keysEnd = 176 + 4 + 41 * 4;
    for (size_t n = 0; n < full.size(); ++n) {
        const bool loaded = LoadFrom(full.substr(0, n));
        // All that follows the keys is optional, so a cut from there on still loads.
        EXPECT_EQ(loaded, n >= keysEnd) << n;
        // Values are set as they are read, so a failed load keeps what came before the cut. The
        // grid size fills bytes 12 to 15 and is there from 16 bytes on.
        EXPECT_EQ(Settings.GridSize, n >= 16 ? 0.5f : 0.1f) << n;
        EXPECT_EQ(Settings.SavedWindowWidth, n >= 45 ? 9999.0f : 0.0f) << n;
        // The path itself ends at byte 63, but the list is filled only after the whole section,
        // with its four empty lengths, has been read at 79.
        EXPECT_EQ(Recent.RecentFiles[0], n >= 79 ? "/r" : "") << n;
        EXPECT_EQ(Settings.WarnExit, n < 88) << n;
        // The fourth colour is complete after the tag and four values of four bytes, at 108.
        EXPECT_EQ(Settings.Colors[ColorDepthLow], n >= 88 + 4 + 16 ? 1 : RGBColor(128, 0, 0)) << n;
        EXPECT_EQ(Settings.Keys[KeyViewResetAll], n >= 176 + 4 + 64 ? 1 : 36) << n;
        EXPECT_EQ(Settings.Show3DGrid, n < keysEnd + 5) << n;
        // This flag is the last byte of the file, so it keeps its default at every cut.
        EXPECT_EQ(Settings.WarnExport3DSLongNames, n < full.size()) << n;
    }
}

TEST_F(SettingsFileTest, OptionalSectionsAreTakenOnlyInTheirOrder)
{
    // "1300" straight after "KEYS" is passed over; so is an unknown tag in the place of "1100".
    const std::string head = DefaultFile.substr(0, 342);
    // The explicit length keeps the zero byte, the flag's value, which a plain C string would
    // lose.
    const std::string s1300 = std::string("1300\x00", 5);
    EXPECT_TRUE(LoadFrom(head + s1300));
    EXPECT_TRUE(Settings.WarnExport3DSLongNames);
    // Passing over the unknown tag skips just its four bytes, so "1300" now stands in the second
    // optional place and its flag is read.
    EXPECT_TRUE(LoadFrom(head + "XXXX" + s1300));
    EXPECT_FALSE(Settings.WarnExport3DSLongNames);
    EXPECT_TRUE(Settings.Show3DGrid);
}

TEST_F(SettingsFileTest, ColoursAndKeyCodesStayAsStoredThroughSaveAndLoad)
{
    // A key-map slot holds the low 16 bits of what was stored.
    const struct {
        // 65535 is 0xFFFF and reads back as -1; 0x10041 loses its upper half and leaves 0x41,
        // which is 65.
        int32_t Stored;
        int16_t Code;
    } keys[] = {{0, 0}, {300, 300}, {-5, -5}, {65535, -1}, {0x10041, 65}};
    // All three have bits set in the top byte, which must survive although RGBColor uses the lower
    // three.
    const int32_t colours[] = {-1, 0x7F000000, static_cast<int32_t>(0x80FFFFFFu)};
    std::string bytes = DefaultFile;
    for (size_t i = 0; i < std::size(keys); ++i) {
        PutLongAt(bytes, 174 + 4 + 4 * i, keys[i].Stored);
    }
    for (size_t i = 0; i < std::size(colours); ++i) {
        PutLongAt(bytes, 86 + 4 + 4 * i, colours[i]);
    }
    PutLongAt(bytes, 342 + 5, colours[0]);  // the 3D grid colour

    ASSERT_TRUE(LoadFrom(bytes));
    for (size_t i = 0; i < std::size(keys); ++i) {
        // The file has its own order of entries, so the position is translated through the order
        // table before indexing.
        EXPECT_EQ(Settings.Keys[static_cast<size_t>(KeyKeysOrder[i])], keys[i].Code) << keys[i].Stored;
    }
    for (size_t i = 0; i < std::size(colours); ++i) {
        EXPECT_EQ(Settings.Colors[static_cast<size_t>(ColorClrsOrder[i])], colours[i]) << i;
    }
    EXPECT_EQ(Settings.Colors[Color3DGrid], colours[0]);
    // Taken by value, since LoadFrom resets Settings before it reads.
    const SettingsState loaded = Settings;

    // A restart: what was read is written, and reads back the same.
    ASSERT_TRUE(SaveSettings());
    const std::string saved = ReadFileBytes(SettingsFilePath());
    ASSERT_TRUE(LoadFrom(saved));
    EXPECT_EQ(Settings.Colors, loaded.Colors);
    EXPECT_EQ(Settings.Keys, loaded.Keys);
    ASSERT_TRUE(SaveSettings());
    // The comparison is with the first save, not the patched bytes, because codes cut to 16 bits
    // cannot restore what was stored.
    EXPECT_EQ(ReadFileBytes(SettingsFilePath()), saved);
}

TEST_F(SettingsFileTest, FlippedBytesNeverCrash)
{
    for (size_t i = 0; i < DefaultFile.size(); ++i) {
        // The masks flip the lowest bit, the highest bit and all eight, which disturbs tags,
        // flags, counts and lengths alike.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string bytes = DefaultFile;
            bytes[i] = static_cast<char>(bytes[i] ^ flip);
            // The result is ignored because many flips still leave a valid file; what counts is
            // that the load returns and the recent list stays within its six places.
            LoadFrom(bytes);
            EXPECT_LE(Recent.RecentFiles.size(), 6u);
        }
    }
}

}  // namespace
