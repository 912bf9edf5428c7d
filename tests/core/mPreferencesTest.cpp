/*
 * Tests the preferences logic: the colour and key lists, the names of keys, the range checks of
 * the general page, and the two file formats. Lists are built from Settings, edited as plain
 * items, and then either stored back into Settings or written through FileIO.FileBuffer to a file
 * and read again. Both formats are a four-byte tag followed by four-byte values in list order, so
 * the helpers can build the expected bytes independently of the writer. The readers overwrite an
 * existing list, which is why the tests start from a default list and check which entries were
 * replaced.
 */
#include "core/mPreferences.h"

#include "core/mSettings.h"
#include "core/modFileIO.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The defaults in list (and file) order.
constexpr int32_t DefaultColors[] = {16777215, 0,        255,      8388736,  16711935, 8421376,  16776960, 0,
                                     5259328,  8421631,  8454143,  32768,    128,      16744576, 16711680, 16724016,
                                     16761024, 12632256, 16711680, 4210752,  65280,    16711808};
constexpr int16_t DefaultKeys[] = {16, 17, 87, 83, 65, 68, 33, 34, 37, 39, 38, 40, 66, 70,
                                   69, 86, 72, 27, 67, 80, 82, 77, 46, 51, 52, 53, 54, 55,
                                   56, 48, 115, 116, 117, 118, 119, 36, 107, 109, 106, 113, 123};

// The length 4 is passed explicitly because the bytes often contain zeros, which would end a C
// string early.
std::string LongBytes(int32_t v)
{
    uint8_t b[4];
    StoreLong(b, v);
    return std::string(reinterpret_cast<const char*>(b), 4);
}

// Builds the expected file image: the tag, then four bytes per value. Values of type int16_t are
// widened to int32_t on the way to LongBytes, so -1 becomes four 0xFF bytes.
template <class T, size_t N>
std::string FileOf(const char* tag, const T (&values)[N])
{
    std::string bytes = tag;
    for (const T v : values) {
        bytes += LongBytes(v);
    }
    return bytes;
}

std::string BufferBytes()
{
    return std::string(reinterpret_cast<const char*>(FileIO.FileBuffer.data()), FileIO.FileBuffer.size());
}

// Stands in for reading a file from disk. The buffer and its separate length field are set
// together, so a shorter input is not read with the length of an earlier one.
void LoadBuffer(const std::string& bytes)
{
    FileIO.FileBuffer.assign(bytes.begin(), bytes.end());
    FileIO.FileBufferLength = static_cast<int32_t>(bytes.size());
}

std::vector<int32_t> ColorsOf(const std::vector<ColorSchemeItem>& items)
{
    std::vector<int32_t> colors;
    for (const ColorSchemeItem& item : items) {
        colors.push_back(item.Color);
    }
    return colors;
}

// Besides collecting the codes it checks that each item's name matches its code, so every
// comparison through this helper also covers the names.
std::vector<int16_t> CodesOf(const std::vector<KeyMapItem>& items)
{
    std::vector<int16_t> codes;
    for (const KeyMapItem& item : items) {
        codes.push_back(item.KeyCode);
        EXPECT_EQ(item.KeyName, GetKeyByValue(item.KeyCode));
    }
    return codes;
}

// Code and name are stored separately in an item, and CodesOf fails if they disagree, so tests
// change both through here.
void Bind(KeyMapItem& item, int16_t code)
{
    item.KeyCode = code;
    item.KeyName = GetKeyByValue(code);
}

// Gives each test fresh settings and its own folder. As a member, the folder exists before SetUp
// runs and is removed only after TearDown.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = SettingsState{};
        InitGlobals();
        FileIO.FailSaveAt = nullptr;
    }
    // The failure hook lives in the global FileIO and would otherwise make saves in later tests
    // fail.
    void TearDown() override { FileIO.FailSaveAt = nullptr; }

    TempProgramFolder folder_;
};

// ---- Lists and names ---------------------------------------------------------------

TEST_F(PreferencesTest, ListsFollowTheListOrderWithAColonAfterEachName)
{
    const std::vector<ColorSchemeItem> colors = BuildColorSchemeItems();
    ASSERT_EQ(colors.size(), 22u);
    EXPECT_EQ(colors[0].Name, "2D View: Background:");
    EXPECT_EQ(colors[11].Name, "Depth Guage: High:");
    EXPECT_EQ(colors[21].Name, "Rotation: Marker:");
    EXPECT_EQ(ColorsOf(colors), std::vector<int32_t>(std::begin(DefaultColors), std::end(DefaultColors)));

    const std::vector<KeyMapItem> keys = BuildKeyMapItems();
    ASSERT_EQ(keys.size(), 41u);
    EXPECT_EQ(keys[8].Name, "Turn: Left:");
    EXPECT_EQ(keys[22].Name, "Modify: Delete Brushes:");
    EXPECT_EQ(keys[35].Name, "View: Reset All:");
    EXPECT_EQ(keys[40].Name, "File: Save As:");
    EXPECT_EQ(keys[0].KeyName, "SHIFT");
    EXPECT_EQ(CodesOf(keys), std::vector<int16_t>(std::begin(DefaultKeys), std::end(DefaultKeys)));
}

// Codes without a name are shown as a number padded to three digits. The sign is not part of the
// padding, so -1 gives -001, and longer numbers such as 1000 are not cut. The table probes both
// sides of the named ranges, for example 47 just before the digit 0 at 48, and 124 just after F12
// at 123.
TEST(GetKeyByValue, NamesTheKnownKeysAndNumbersTheRest)
{
    struct Case {
        int Code;
        const char* Name;
    } cases[] = {
        {0, "{UnDefined}"},  {8, "BACKSPACE"},   {9, "TAB"},          {13, "ENTER"},       {16, "SHIFT"},
        {20, "CAPS LOCK"},   {27, "ESC"},        {32, "SPACE BAR"},   {33, "PAGE UP"},     {36, "HOME"},
        {40, "DOWN ARROW"},  {45, "INSERT"},     {46, "DELETE"},      {47, "[KEY: 047]"},  {48, "0"},
        {57, "9"},           {64, "[KEY: 064]"}, {65, "A"},           {90, "Z"},           {91, "WINDOWS"},
        {92, "[KEY: 092]"},  {93, "MENU"},       {96, "NUMPAD 0"},    {105, "NUMPAD 9"},   {106, "NUMPAD *"},
        {107, "NUMPAD +"},   {108, "[KEY: 108]"}, {109, "NUMPAD -"},  {110, "NUMPAD ."},   {111, "NUMPAD /"},
        {112, "F1"},         {123, "F12"},       {124, "[KEY: 124]"}, {144, "NUM LOCK"},   {145, "SCROLL LOCK"},
        {186, ";"},          {187, "="},         {188, ","},          {189, "-"},          {190, "."},
        {191, "/"},          {192, "~"},         {219, "["},          {220, "\\"},         {221, "]"},
        {222, "'"},          {226, "[KEY: 226]"}, {1000, "[KEY: 1000]"}, {-1, "[KEY: -001]"}, {7, "[KEY: 007]"},
        {-32768, "[KEY: -32768]"}, {32767, "[KEY: 32767]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetKeyByValue(c.Code), c.Name) << c.Code;
    }
}

// ---- General page ------------------------------------------------------------------

TEST(FindRangeWarning, ChecksTheBoxesInOrderWithInclusiveRanges)
{
    const std::string snap = "Warning: Snap to Grid size is Out of Range.\r\nIt must be between 0.01 and 10.";
    const std::string pick = "Warning: Picker size is Out of Range.\r\nIt must be between 0.01 and 1.";
    const std::string scale = "Warning: Global Scale size is Out of Range.\r\nIt must be between 1 and 200.";
    // Rows with several bad values fix the order of the checks: 20, 5, 0 reports the snap size and
    // 1, 5, 0 the picker size. The NaN row needs a check that accepts only values inside the
    // range, since NaN compares false with both limits and would slip past a test for being
    // outside.
    struct Case {
        double Snap, Pick, Scale;
        std::string Warning;  // empty: accepted
    } cases[] = {
        {10, 1, 200, ""},           {0.01, 0.01, 1, ""},       {10.01, 1, 200, snap},  {0.0099, 0.5, 4, snap},
        {0, 0.5, 4, snap},          {-1, 0.5, 4, snap},        {1, 1.01, 200, pick},   {1, 0, 4, pick},
        {1, 1, 200.01, scale},      {1, 1, 0.01, scale},       {20, 5, 0, snap},       {1, 5, 0, pick},
        {std::numeric_limits<double>::quiet_NaN(), 1, 4, snap},
    };
    for (const Case& c : cases) {
        GeneralPreferences g{.GridSize = c.Snap, .PickTolerance = c.Pick, .GlobalScale = c.Scale};
        // An accepted input returns no warning at all, which value_or turns into the empty string
        // of the table.
        EXPECT_EQ(FindRangeWarning(g).value_or(""), c.Warning) << c.Snap << " " << c.Pick << " " << c.Scale;
    }
}

TEST_F(PreferencesTest, StoringPutsEveryValueInItsSlot)
{
    std::vector<ColorSchemeItem> colors = BuildColorSchemeItems();
    std::vector<KeyMapItem> keys = BuildKeyMapItems();
    colors[0].Color = 0x123456;           // 2D background
    colors[21].Color = int32_t(0xFF000001);  // rotation marker, high byte kept
    Bind(keys[35], 1000);              // View: Reset All
    Bind(keys[23], -1);                // Size: 3-Sided
    // The six warnings alternate, so two neighbouring flags stored in each other's slots would be
    // noticed.
    const GeneralPreferences g{.AutoSetRotationMarker = false,
                               .GridSize = 0.01,
                               .PickTolerance = 1,
                               .GlobalScale = 200,
                               .RememberWindowPos = false,
                               .Warnings = {false, true, false, true, false, true}};
    StorePreferences(g, colors, keys);
    EXPECT_FALSE(Settings.AutoSetRotationMarker);
    // The page holds doubles and the settings hold floats, so the value to expect is 0.01f and not
    // 0.01.
    EXPECT_EQ(Settings.GridSize, 0.01f);
    EXPECT_EQ(Settings.PickTolerance, 1.0f);
    EXPECT_EQ(Settings.GlobalScale, 200.0f);
    EXPECT_FALSE(Settings.RememberWindowPos);
    EXPECT_FALSE(Settings.WarnDeleteBrush);
    EXPECT_TRUE(Settings.WarnDeleteBrushes);
    EXPECT_FALSE(Settings.WarnNew);
    EXPECT_TRUE(Settings.WarnOpen);
    EXPECT_FALSE(Settings.WarnExit);
    EXPECT_TRUE(Settings.WarnExport3DSLongNames);
    EXPECT_EQ(Settings.Colors[Color2DBackground], 0x123456);
    EXPECT_EQ(Settings.Colors[ColorRotationMarker], int32_t(0xFF000001));
    // Entry 35 of the list must reach the slot named by KeyViewResetAll: list positions are tied
    // to slots by the mapping, not by the caller.
    EXPECT_EQ(Settings.Keys[KeyViewResetAll], 1000);
    EXPECT_EQ(Settings.Keys[KeySize3], -1);
    // The round trip through the lists is the identity.
    EXPECT_EQ(ColorsOf(BuildColorSchemeItems()), ColorsOf(colors));
    EXPECT_EQ(CodesOf(BuildKeyMapItems()), CodesOf(keys));
    EXPECT_EQ(CurrentGeneralPreferences().Warnings, g.Warnings);
}

// ---- Colour-scheme file ------------------------------------------------------------

TEST_F(PreferencesTest, DefaultSchemeFileHasItsGoldenBytes)
{
    PutColorSchemeFile(BuildColorSchemeItems());
    const std::string bytes = BufferBytes();
    // 4 tag bytes and 22 colours of 4 bytes make 92.
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes, FileOf("QFCS", DefaultColors));
    // Written out by hand so that the byte order is checked without StoreLong: 8388736 is 0x800080
    // and appears as 80 00 80 00, lowest byte first. The count 24 keeps the zero bytes in the
    // string.
    EXPECT_EQ(bytes.substr(0, 24), std::string("\x51\x46\x43\x53\xff\xff\xff\x00\x00\x00\x00\x00"
                                               "\xff\x00\x00\x00\x80\x00\x80\x00\xff\x00\xff\x00",
                                               24));
}

TEST_F(PreferencesTest, SchemeFileRoundTripsValuesAboveTwentyFourBits)
{
    // A colour needs only 24 bits, but the format stores 32, and these values fail if the top byte
    // is masked off or dropped on either side.
    std::vector<ColorSchemeItem> items = BuildColorSchemeItems();
    items[0].Color = int32_t(0xFFFFFFFF);
    items[5].Color = int32_t(0x8000000F);
    items[21].Color = 0x01000000;
    const std::string path = folder_.Str() + "a.qfcs";
    ASSERT_TRUE(SaveColorSchemeFile(path, items));
    EXPECT_EQ(ReadFileBytes(path).size(), 92u);
    // Reading into a list of defaults shows that the changed values really come from the file.
    std::vector<ColorSchemeItem> read = BuildColorSchemeItems();
    ASSERT_TRUE(LoadColorSchemeFile(path, read));
    EXPECT_EQ(ColorsOf(read), ColorsOf(items));
}

TEST_F(PreferencesTest, SchemeReaderTakesWhatTheFileCoversAndRefusesBadTags)
{
    // 30 values are more than the 22 entries of the list, so the long cases show that surplus
    // values are ignored instead of being written past its end.
    int32_t values[30];
    for (int i = 0; i < 30; ++i) {
        values[i] = 1000 + i;
    }
    // Value i takes bytes 4 + 4i to 7 + 4i. A cut at 44 therefore leaves ten whole values, and a
    // cut at 46 leaves two bytes of the eleventh, which must be dropped. The cut at 200 exceeds
    // the 124 bytes there are, and substr then returns them all.
    const std::string full = FileOf("QFCS", values);
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Ok;
        int Replaced;  // leading entries taken from the file
    } cases[] = {
        {"ten values", full.substr(0, 44), true, 10},  {"incomplete eleventh", full.substr(0, 46), true, 10},
        {"lower-case tag", "qfcs" + full.substr(4, 40), true, 10}, {"mixed-case tag", "QfCs" + full.substr(4), true, 22},
        {"empty", "", false, 0},                        {"three bytes", "QFC", false, 0},
        {"other tag", "QFCX" + full.substr(4), false, 0}, {"key-map tag", "QFKM" + full.substr(4), false, 0},
        {"tag alone", "QFCS", true, 0},                 {"long file", full.substr(0, 200), true, 22},
    };
    for (const Case& c : cases) {
        LoadBuffer(c.Bytes);
        std::vector<ColorSchemeItem> items = BuildColorSchemeItems();
        EXPECT_EQ(GetColorSchemeFile(items), c.Ok) << c.Name;
        for (int i = 0; i < 22; ++i) {
            // Entries beyond the replaced ones must keep what the list held before. The test
            // values start at 1000 and none of them equals a default, so the two sources cannot be
            // confused.
            EXPECT_EQ(items[size_t(i)].Color, i < c.Replaced ? 1000 + i : DefaultColors[i]) << c.Name << " " << i;
        }
    }
}

TEST_F(PreferencesTest, SchemeReaderSurvivesEveryTruncationAndFlippedBytes)
{
    // The high bit makes each value differ from its default, so an entry that was not read cannot
    // pass for one that was.
    int32_t values[22];
    for (int i = 0; i < 22; ++i) {
        values[i] = int32_t(0x80000000u) | i;
    }
    const std::string full = FileOf("QFCS", values);
    for (size_t length = 0; length <= full.size(); ++length) {
        LoadBuffer(full.substr(0, length));
        std::vector<ColorSchemeItem> items = BuildColorSchemeItems();
        // Four bytes are enough for success: a file with only the tag is valid and changes
        // nothing.
        EXPECT_EQ(GetColorSchemeFile(items), length >= 4) << length;
        for (size_t i = 0; i < 22; ++i) {
            // Value i is complete once the length reaches 8 + 4i. At length 11 entry 0 is read,
            // while entry 1 would need 12 bytes and stays at its default.
            EXPECT_EQ(items[i].Color, 8 + 4 * i <= length ? values[i] : DefaultColors[i]) << length << " " << i;
        }
    }
    // Steps of 5 against values of 4 bytes move the damaged byte through all four positions within
    // a value: offsets 5, 10, 15 and 20 hit its second, third, fourth and first byte.
    for (size_t at = 0; at < full.size(); at += 5) {
        std::string bytes = full;
        // Flips the highest and the lowest bit. Only offset 0 falls into the tag, and there the
        // change is more than one of letter case, so the file is refused.
        bytes[at] = char(bytes[at] ^ 0x81);
        LoadBuffer(bytes);
        std::vector<ColorSchemeItem> items = BuildColorSchemeItems();
        const bool ok = GetColorSchemeFile(items);
        EXPECT_EQ(ok, at >= 4) << at;
        for (size_t i = 0; i < 22; ++i) {
            if (!ok) {
                EXPECT_EQ(items[i].Color, DefaultColors[i]) << at;
            } else if (i != (at - 4) / 4) {
                // A damaged value is taken as it stands, since the format has no checksum, and it
                // must not disturb its neighbours. Subtracting 4 from the unsigned offset needs at
                // >= 4, which is why the refused case is handled first.
                EXPECT_EQ(items[i].Color, values[i]) << at;
            } else {
                EXPECT_NE(items[i].Color, values[i]) << at;
            }
        }
    }
}

TEST_F(PreferencesTest, MissingSchemeFileIsRefusedAndAFailedSaveKeepsTheOldFile)
{
    std::vector<ColorSchemeItem> items = BuildColorSchemeItems();
    EXPECT_FALSE(LoadColorSchemeFile(folder_.Str() + "missing.qfcs", items));
    // A refused load leaves the caller's list as it was.
    EXPECT_EQ(ColorsOf(items), ColorsOf(BuildColorSchemeItems()));

    const std::string path = folder_.Str() + "old.qfcs";
    WriteFileBytes(path, "old");
    // Makes the save fail at its write step. The old content must survive that, so the target may
    // not be emptied or overwritten before the new data has been written.
    FileIO.FailSaveAt = [](SaveStep step) { return step == SaveStep::Write; };
    EXPECT_FALSE(SaveColorSchemeFile(path, items));
    EXPECT_EQ(ReadFileBytes(path), "old");
}

// ---- Keyboard-map file -------------------------------------------------------------

TEST_F(PreferencesTest, DefaultKeyMapFileHasItsGoldenBytes)
{
    PutKeyMapFile(BuildKeyMapItems());
    const std::string bytes = BufferBytes();
    // 4 tag bytes and 41 keys of 4 bytes make 168.
    ASSERT_EQ(bytes.size(), 168u);
    EXPECT_EQ(bytes, FileOf("QFKM", DefaultKeys));
    EXPECT_EQ(bytes.substr(0, 16), std::string("\x51\x46\x4b\x4d\x10\x00\x00\x00\x11\x00\x00\x00\x57\x00\x00\x00", 16));
}

TEST_F(PreferencesTest, KeyMapFileRoundTripsOddCodesSignExtended)
{
    std::vector<KeyMapItem> items = BuildKeyMapItems();
    Bind(items[0], -1);
    Bind(items[1], 0);
    Bind(items[2], 1000);
    // The smallest 16-bit code has only its sign bit set, so a widening without sign would store
    // 32768 instead of -32768.
    Bind(items[3], std::numeric_limits<int16_t>::min());
    const std::string path = folder_.Str() + "a.qfkm";
    ASSERT_TRUE(SaveKeyMapFile(path, items));
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 168u);
    EXPECT_EQ(bytes.substr(4, 4), LongBytes(-1));
    // Item 3 starts at byte 4 + 3 * 4 = 16 and must read 00 80 FF FF.
    EXPECT_EQ(bytes.substr(16, 4), LongBytes(-32768));
    std::vector<KeyMapItem> read = BuildKeyMapItems();
    ASSERT_TRUE(LoadKeyMapFile(path, read));
    EXPECT_EQ(CodesOf(read), CodesOf(items));
    EXPECT_EQ(read[0].KeyName, "[KEY: -001]");
    EXPECT_EQ(read[1].KeyName, "{UnDefined}");
    EXPECT_EQ(read[2].KeyName, "[KEY: 1000]");
}

TEST_F(PreferencesTest, KeyMapReaderKeepsTheLowSixteenBits)
{
    // Each value is cut to its low 16 bits and read as signed: 65601 is 65536 + 65 and gives 65,
    // 0x8000 gives -32768, and 0x7FFF0000 gives 0. The lower-case tag is accepted here as well.
    const int32_t values[] = {65601, int32_t(0xFFFFFFFF), 0x00008000, 0x7FFF0000, 87, 87};
    LoadBuffer(FileOf("qfkm", values));
    std::vector<KeyMapItem> items = BuildKeyMapItems();
    ASSERT_TRUE(GetKeyMapFile(items));
    const int16_t expected[] = {65, -1, -32768, 0, 87, 87};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i].KeyCode, expected[i]) << i;
    }
    EXPECT_EQ(items[0].KeyName, "A");
    EXPECT_EQ(items[3].KeyName, "{UnDefined}");
    // The file holds six values, so the seventh entry keeps its default.
    EXPECT_EQ(items[6].KeyCode, DefaultKeys[6]);
}

TEST_F(PreferencesTest, KeyMapReaderSurvivesEveryTruncationAndBadTags)
{
    int32_t values[41];
    for (int i = 0; i < 41; ++i) {
        values[i] = 200 + i;
    }
    // The two extra bytes let the loop also cover files that go on after the last key without
    // holding another whole value.
    const std::string full = FileOf("QFKM", values) + "xy";
    for (size_t length = 0; length <= full.size(); ++length) {
        LoadBuffer(full.substr(0, length));
        std::vector<KeyMapItem> items = BuildKeyMapItems();
        EXPECT_EQ(GetKeyMapFile(items), length >= 4) << length;
        for (size_t i = 0; i < 41; ++i) {
            EXPECT_EQ(items[i].KeyCode, 8 + 4 * i <= length ? values[i] : DefaultKeys[i]) << length << " " << i;
        }
    }
    // A tag of the other format is refused, and so is one whose last byte differs from M only in
    // its top bit, so the comparison may ignore letter case but not that bit.
    for (const char* tag : {"QFKX", "QFCS", "QFK\x8d", "\x00FKM"}) {
        LoadBuffer(std::string(tag, 4) + full.substr(4));
        std::vector<KeyMapItem> items = BuildKeyMapItems();
        EXPECT_FALSE(GetKeyMapFile(items));
        // A refused buffer must leave all codes, and through CodesOf their names, unchanged.
        EXPECT_EQ(CodesOf(items), CodesOf(BuildKeyMapItems()));
    }
    std::vector<KeyMapItem> items = BuildKeyMapItems();
    EXPECT_FALSE(LoadKeyMapFile(folder_.Str() + "missing.qfkm", items));
}

}  // namespace
