// What the preferences dialog computes: its colour and key lists built from the settings
// and written back, the range check of the general page, the key names, and the
// colour-scheme (".qfcs") and keyboard-map (".qfkm") files over the file buffer. The form
// in dialogs/frmPreferences only shows and gathers.
#pragma once

#include "core/mSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ---- Lists -------------------------------------------------------------------------

struct ColorSchemeItem {
    std::string Name;  // the list text and ":"
    int32_t Color = 0;  // R + 256 * G + 65536 * B, kept as read: the high byte too
};

struct KeyMapItem {
    std::string Name;  // the list text and ":"
    std::string KeyName;  // GetKeyByValue(KeyCode)
    int16_t KeyCode = 0;  // virtual-key code, 0 = no key; kept as read, never range-checked
};

// The 22 colours and the 41 keys of the settings, in list (and file) order.
std::vector<ColorSchemeItem> BuildColorSchemeItems();
std::vector<KeyMapItem> BuildKeyMapItems();

// The name the key list shows for a code: the named keys, "{UnDefined}" for 0, and
// "[KEY: nnn]" with at least three digits after the sign for any other code.
std::string GetKeyByValue(int KeyCode);

inline constexpr const char* UndefinedKeyName = "{UnDefined}";

// ---- General page ------------------------------------------------------------------

// The general and warnings pages as read from their controls, numbers as typed.
struct GeneralPreferences {
    bool AutoSetRotationMarker = false;
    double GridSize = 0;
    double PickTolerance = 0;
    double GlobalScale = 0;
    bool RememberWindowPos = false;
    std::array<bool, 6> Warnings{};  // WarnDeleteBrush ... WarnExport3DSLongNames
};

// The values of the settings, for filling the pages.
GeneralPreferences CurrentGeneralPreferences();

// The warning of the first number out of its range (snap size, then picker, then scale),
// its two lines joined by CR LF; none when all three are in range.
std::optional<std::string> FindRangeWarning(const GeneralPreferences& general);

// Stores everything into the settings, in the dialog's order: the numbers become floats
// without rounding, the colours and keys go from list position to their slots. The lists
// must hold ColorCount and KeyFunctionCount entries.
void StorePreferences(const GeneralPreferences& general, const std::vector<ColorSchemeItem>& colors,
                      const std::vector<KeyMapItem>& keys);

// ---- Files -------------------------------------------------------------------------

inline constexpr const char* ColorSchemeTag = "QFCS";
inline constexpr const char* KeyMapTag = "QFKM";

// The file buffer filled with the tag and one Long an entry, in list order.
void PutColorSchemeFile(const std::vector<ColorSchemeItem>& items);
void PutKeyMapFile(const std::vector<KeyMapItem>& items);

// Reads the file buffer (its FileBufferLength bytes). False, with the list unchanged,
// when it is shorter than the tag or carries another one (read case-insensitively);
// otherwise every entry with a whole value in the file takes it and the rest keep theirs.
// Key codes keep their low 16 bits.
bool GetColorSchemeFile(std::vector<ColorSchemeItem>& items);
bool GetKeyMapFile(std::vector<KeyMapItem>& items);

// The same through the file at Path. Saving is atomic: a failed save leaves the old file.
bool SaveColorSchemeFile(const std::string& Path, const std::vector<ColorSchemeItem>& items);
bool LoadColorSchemeFile(const std::string& Path, std::vector<ColorSchemeItem>& items);
bool SaveKeyMapFile(const std::string& Path, const std::vector<KeyMapItem>& items);
bool LoadKeyMapFile(const std::string& Path, std::vector<KeyMapItem>& items);
