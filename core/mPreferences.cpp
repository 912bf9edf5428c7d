/*
 * Moves preference values between the global Settings, the editable lists and the shared file
 * buffer. The lists are built from Settings, can be overwritten from a loaded file, and go back
 * through StorePreferences, which checks no ranges itself, so FindRangeWarning has to be asked
 * first. Saving fills the buffer and then writes it out; loading reads the file in and then parses
 * it. Position alone ties a list entry or a file value to its colour or key, so everything here
 * depends on the same list order.
 */
#include "core/mPreferences.h"

#include "core/mNumbers.h"
#include "core/modFileIO.h"

#include <cstdlib>

namespace {

constexpr size_t At(int i) { return static_cast<size_t>(i); }

// The memory colour and the key function at each list position.
constexpr std::array<int, ColorCount> ColorAtListPosition()
{
    std::array<int, ColorCount> order{};
    for (int i = 0; i < ColorCount; ++i) {
        // Inverts the table: an entry at index 5 with ListPosition 2 gives order[2] = 5.
        order[At(ColorTable[At(i)].ListPosition)] = i;
    }
    return order;
}
constexpr std::array<int, KeyFunctionCount> KeyAtListPosition()
{
    std::array<int, KeyFunctionCount> order{};
    for (int i = 0; i < KeyFunctionCount; ++i) {
        order[At(KeyTable[At(i)].ListPosition)] = i;
    }
    return order;
}
// The list orders used below are checked against the tables at compile time, so changing a
// ListPosition without its order array, or the reverse, stops the build instead of shifting
// colours or keys to wrong slots.
static_assert(ColorAtListPosition() == ColorListOrder);
static_assert(KeyAtListPosition() == KeyListOrder);

struct NamedKey {
    int Code;
    const char* Name;
};

// Holds only codes that GetKeyByValue doesn't work out itself: digits, letters, numpad digits and
// function keys are handled before this table is searched, so an entry for one of them would never
// be reached.
constexpr NamedKey NamedKeys[] = {
    {8, "BACKSPACE"},   {9, "TAB"},         {13, "ENTER"},       {16, "SHIFT"},        {17, "CTRL"},
    {18, "ALT"},        {19, "PAUSE"},      {20, "CAPS LOCK"},   {27, "ESC"},          {32, "SPACE BAR"},
    {33, "PAGE UP"},    {34, "PAGE DOWN"},  {35, "END"},         {36, "HOME"},         {37, "LEFT ARROW"},
    {38, "UP ARROW"},   {39, "RIGHT ARROW"}, {40, "DOWN ARROW"}, {45, "INSERT"},       {46, "DELETE"},
    {91, "WINDOWS"},    {93, "MENU"},       {106, "NUMPAD *"},   {107, "NUMPAD +"},    {109, "NUMPAD -"},
    {110, "NUMPAD ."},  {111, "NUMPAD /"},  {144, "NUM LOCK"},   {145, "SCROLL LOCK"}, {186, ";"},
    {187, "="},         {188, ","},         {189, "-"},          {190, "."},           {191, "/"},
    {192, "~"},         {219, "["},         {220, "\\"},         {221, "]"},           {222, "'"},
};

struct RangeRule {
    double Lo;
    double Hi;
    const char* Warning;
};

constexpr RangeRule SnapRule = {0.01, 10, "Warning: Snap to Grid size is Out of Range.\r\nIt must be between 0.01 and 10."};
constexpr RangeRule PickRule = {0.01, 1, "Warning: Picker size is Out of Range.\r\nIt must be between 0.01 and 1."};
constexpr RangeRule ScaleRule = {1, 200, "Warning: Global Scale size is Out of Range.\r\nIt must be between 1 and 200."};

// Tag and values of a list file; false when the tag is missing or wrong.
template <class Item, class Take>
bool GetListFile(const char* tag, std::vector<Item>& items, Take take)
{
    int32_t pos = 0;
    if (BytesLeft(pos) < 4 || GetTag(pos) != tag) {
        return false;
    }
    for (Item& item : items) {
        // A short file still counts as read. With 14 bytes, 4 go to the tag and 8 to two values;
        // the 2 left over are ignored and the third item onward keeps its value. Values beyond the
        // end of the list are ignored as well.
        if (BytesLeft(pos) < 4) {
            break;
        }
        take(item, GetLong(pos));
    }
    return true;
}

}  // namespace

// ---- Lists -------------------------------------------------------------------------

std::vector<ColorSchemeItem> BuildColorSchemeItems()
{
    std::vector<ColorSchemeItem> items;
    for (const int color : ColorListOrder) {
        items.push_back({std::string(ColorTable[At(color)].ListText) + ":", Settings.Colors[At(color)]});
    }
    return items;
}

// Each item carries both the code and its name, so whoever changes KeyCode must refresh KeyName,
// as GetKeyMapFile does.
std::vector<KeyMapItem> BuildKeyMapItems()
{
    std::vector<KeyMapItem> items;
    for (const int key : KeyListOrder) {
        const int16_t code = Settings.Keys[At(key)];
        items.push_back({std::string(KeyTable[At(key)].ListText) + ":", GetKeyByValue(code), code});
    }
    return items;
}

std::string GetKeyByValue(int KeyCode)
{
    if (KeyCode == 0) {
        return UndefinedKeyName;
    }
    // Codes of digits and capital letters equal their characters, so 65 gives "A".
    if ((KeyCode >= '0' && KeyCode <= '9') || (KeyCode >= 'A' && KeyCode <= 'Z')) {
        return std::string(1, static_cast<char>(KeyCode));
    }
    // Code 96 gives "NUMPAD 0" and 105 gives "NUMPAD 9"; in the next range 112 gives "F1" and 123
    // gives "F12".
    if (KeyCode >= 96 && KeyCode <= 105) {
        return "NUMPAD " + std::to_string(KeyCode - 96);
    }
    if (KeyCode >= 112 && KeyCode <= 123) {
        return "F" + std::to_string(KeyCode - 111);
    }
    for (const NamedKey& k : NamedKeys) {
        if (k.Code == KeyCode) {
            return k.Name;
        }
    }
    // The sign is taken off before padding so that the zeros land behind it: 7 gives "[KEY: 007]"
    // and -5 gives "[KEY: -005]". Negative codes can occur because key map files are not
    // range-checked.
    std::string digits = std::to_string(std::abs(KeyCode));
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return std::string("[KEY: ") + (KeyCode < 0 ? "-" : "") + digits + "]";
}

// ---- General page ------------------------------------------------------------------

GeneralPreferences CurrentGeneralPreferences()
{
    const SettingsState& s = Settings;
    // The order of Warnings is a contract with StorePreferences, which reads the same flags back
    // by index 0 to 5. A flag added or moved here must be added or moved there.
    return {
        .AutoSetRotationMarker = s.AutoSetRotationMarker,
        .GridSize = s.GridSize,
        .PickTolerance = s.PickTolerance,
        .GlobalScale = s.GlobalScale,
        .RememberWindowPos = s.RememberWindowPos,
        .Warnings = {s.WarnDeleteBrush, s.WarnDeleteBrushes, s.WarnNew, s.WarnOpen, s.WarnExit,
                     s.WarnExport3DSLongNames},
    };
}

std::optional<std::string> FindRangeWarning(const GeneralPreferences& general)
{
    // The array order decides which warning wins when several numbers are out of range. The pairs
    // hold references, which is fine as the rules are constants that outlive the call.
    const std::pair<double, const RangeRule&> checks[] = {
        {general.GridSize, SnapRule}, {general.PickTolerance, PickRule}, {general.GlobalScale, ScaleRule}};
    for (const auto& [value, rule] : checks) {
        if (!InRange(value, rule.Lo, rule.Hi)) {
            return std::string(rule.Warning);
        }
    }
    return std::nullopt;
}

void StorePreferences(const GeneralPreferences& general, const std::vector<ColorSchemeItem>& colors,
                      const std::vector<KeyMapItem>& keys)
{
    SettingsState& s = Settings;
    s.AutoSetRotationMarker = general.AutoSetRotationMarker;
    s.GridSize = ToSingle(general.GridSize);
    s.PickTolerance = ToSingle(general.PickTolerance);
    s.GlobalScale = ToSingle(general.GlobalScale);
    s.RememberWindowPos = general.RememberWindowPos;
    s.WarnDeleteBrush = general.Warnings[0];
    s.WarnDeleteBrushes = general.Warnings[1];
    s.WarnNew = general.Warnings[2];
    s.WarnOpen = general.Warnings[3];
    s.WarnExit = general.Warnings[4];
    s.WarnExport3DSLongNames = general.Warnings[5];
    // Position p in the list goes to the slot ColorListOrder[p], the reverse of
    // BuildColorSchemeItems. The double bound keeps a list of the wrong length from running past
    // either array; slots without an entry keep their old colour.
    for (size_t p = 0; p < colors.size() && p < ColorListOrder.size(); ++p) {
        s.Colors[At(ColorListOrder[p])] = colors[p].Color;
    }
    for (size_t p = 0; p < keys.size() && p < KeyListOrder.size(); ++p) {
        s.Keys[At(KeyListOrder[p])] = keys[p].KeyCode;
    }
}

// ---- Files -------------------------------------------------------------------------

void PutColorSchemeFile(const std::vector<ColorSchemeItem>& items)
{
    // The buffer is shared by all file code here, so its earlier contents are dropped before the
    // tag is put at position 0.
    ResetFileBuffer();
    int32_t pos = 0;
    PutTag(pos, ColorSchemeTag);
    for (const ColorSchemeItem& item : items) {
        PutLong(pos, item.Color);
    }
}

void PutKeyMapFile(const std::vector<KeyMapItem>& items)
{
    ResetFileBuffer();
    int32_t pos = 0;
    PutTag(pos, KeyMapTag);
    for (const KeyMapItem& item : items) {
        PutLong(pos, item.KeyCode);  // sign-extended
    }
}

bool GetColorSchemeFile(std::vector<ColorSchemeItem>& items)
{
    return GetListFile(ColorSchemeTag, items, [](ColorSchemeItem& item, int32_t value) { item.Color = value; });
}

bool GetKeyMapFile(std::vector<KeyMapItem>& items)
{
    return GetListFile(KeyMapTag, items, [](KeyMapItem& item, int32_t value) {
        // Keeps the low 16 bits and reads them as signed, undoing the sign extension of
        // PutKeyMapFile: -1 is written as a Long of -1, masked to 65535 and comes back as -1. A
        // value of 65601 becomes 65, the key "A".
        item.KeyCode = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
        item.KeyName = GetKeyByValue(item.KeyCode);
    });
}

bool SaveColorSchemeFile(const std::string& Path, const std::vector<ColorSchemeItem>& items)
{
    PutColorSchemeFile(items);
    return SaveBufferToFile(Path);
}

bool LoadColorSchemeFile(const std::string& Path, std::vector<ColorSchemeItem>& items)
{
    // The order matters: parsing runs only after a successful load, so a failed one leaves the
    // items alone and never reads stale buffer contents. False therefore means either that the
    // file could not be loaded or that its tag did not match.
    return LoadFileToBuffer(Path) && GetColorSchemeFile(items);
}

bool SaveKeyMapFile(const std::string& Path, const std::vector<KeyMapItem>& items)
{
    PutKeyMapFile(items);
    return SaveBufferToFile(Path);
}

bool LoadKeyMapFile(const std::string& Path, std::vector<KeyMapItem>& items)
{
    return LoadFileToBuffer(Path) && GetKeyMapFile(items);
}
