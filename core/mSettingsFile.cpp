#include "core/mSettingsFile.h"

#include "core/CoreServices.h"
#include "core/ProgramFolder.h"
#include "core/mNumbers.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/modFileIO.h"

#include <algorithm>
#include <vector>

namespace {

// The preferences' own ranges; a value outside them (NaN too) is not taken from a file.
void TakeInRange(float& setting, float value, float lo, float hi)
{
    if (InRange(value, lo, hi)) {
        setting = value;
    }
}

WindowPlacementValues CurrentPlacement()
{
    if (CoreServices.CurrentWindowPlacement) {
        return CoreServices.CurrentWindowPlacement();
    }
    const SettingsState& s = Settings;
    // A state of -1, none stored, is written as 0, so the next load sees a normal window.
    return {std::max<int32_t>(s.SavedWindowState, 0), s.SavedWindowLeft, s.SavedWindowTop, s.SavedWindowWidth,
            s.SavedWindowHeight};
}

// A key-map slot holds 16 bits. Codes no key can send stay as they are, so the key-map
// page shows them and the next save writes them back; the key handling ignores them.
int16_t KeyCodeFromFile(int32_t code)
{
    return static_cast<int16_t>(static_cast<uint16_t>(code & 0xFFFF));
}

// The window state stored in 16 bits: negative means none stored, above 2 normal.
int16_t WindowStateFromFile(int32_t state)
{
    if (state < 0) {
        return -1;
    }
    return state > 2 ? 0 : static_cast<int16_t>(state);
}

void ReadMandatorySections(int32_t& pos)
{
    SettingsState& s = Settings;
    if (GetTag(pos) != "STAT") {
        throw FileBufferError();
    }
    TakeInRange(s.GlobalScale, GetSingle(pos), 1.0f, 200.0f);
    TakeInRange(s.PickTolerance, GetSingle(pos), 0.01f, 1.0f);
    TakeInRange(s.GridSize, GetSingle(pos), 0.01f, 10.0f);
    s.SnapToGrid = GetTruth(pos);
    s.AutoSetRotationMarker = GetTruth(pos);
    s.ShowRulers = GetTruth(pos);
    s.ShowInvisible = GetTruth(pos);
    const int32_t layout = GetLong(pos);
    if (layout >= LayoutFourWay && layout <= Layout3D) {
        s.CurrentViewLayout = static_cast<int16_t>(layout);
    }

    if (GetTag(pos) != "WPOS") {
        throw FileBufferError();
    }
    s.RememberWindowPos = GetByte(pos) == 0xFF;
    if (s.RememberWindowPos) {
        s.SavedWindowState = WindowStateFromFile(GetLong(pos));
        s.SavedWindowLeft = GetSingle(pos);
        s.SavedWindowTop = GetSingle(pos);
        s.SavedWindowWidth = GetSingle(pos);
        s.SavedWindowHeight = GetSingle(pos);
    } else {
        SkipBytes(pos, 20);
    }

    if (GetTag(pos) != "RCNT") {
        throw FileBufferError();
    }
    const int32_t count = GetLong(pos);
    InitRecentFiles();
    // Every stored path is added, so a repeat leaves room for the next one; empty places
    // would be ignored anyway.
    std::vector<std::string> paths;
    for (int32_t i = 0; i < count; ++i) {
        std::string path = GetLongString(pos);
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        AddRecentFile(*it);
    }

    if (GetTag(pos) != "WARN") {
        throw FileBufferError();
    }
    s.WarnDeleteBrush = GetTruth(pos);
    s.WarnDeleteBrushes = GetTruth(pos);
    s.WarnNew = GetTruth(pos);
    s.WarnOpen = GetTruth(pos);
    s.WarnExit = GetTruth(pos);

    if (GetTag(pos) != "CLRS") {
        throw FileBufferError();
    }
    for (int index : ColorClrsOrder) {
        // Kept whole, as the scheme file keeps them; drawing uses the low 24 bits.
        s.Colors[static_cast<size_t>(index)] = GetLong(pos);
    }

    if (GetTag(pos) != "KEYS") {
        throw FileBufferError();
    }
    for (int function : KeyKeysOrder) {
        s.Keys[static_cast<size_t>(function)] = KeyCodeFromFile(GetLong(pos));
    }
}

// The sections after the key map, each passed over when its tag is not the expected one.
void ReadOptionalSections(int32_t& pos)
{
    SettingsState& s = Settings;
    if (BytesLeft(pos) > 0 && GetTag(pos) == "1100") {
        s.Show3DGrid = GetTruth(pos);
        s.Colors[Color3DGrid] = GetLong(pos);
    }
    if (BytesLeft(pos) > 0 && GetTag(pos) == "1300") {
        s.WarnExport3DSLongNames = GetTruth(pos);
    }
}

}  // namespace

std::string SettingsFilePath()
{
    return ProgramFolder() + SettingsFileName;
}

bool SaveSettings()
{
    const SettingsState& s = Settings;
    ResetFileBuffer();
    int32_t pos = 0;

    PutTag(pos, "STAT");
    PutSingle(pos, s.GlobalScale);
    PutSingle(pos, s.PickTolerance);
    PutSingle(pos, s.GridSize);
    PutTruth(pos, s.SnapToGrid);
    PutTruth(pos, s.AutoSetRotationMarker);
    PutTruth(pos, s.ShowRulers);
    PutTruth(pos, s.ShowInvisible);
    PutLong(pos, s.CurrentViewLayout);

    // With the hook set, the window's present placement is saved, while the Saved fields in
    // Settings stay unchanged.
    const WindowPlacementValues placement = CurrentPlacement();
    PutTag(pos, "WPOS");
    PutTruth(pos, s.RememberWindowPos);
    PutLong(pos, placement.State);
    PutSingle(pos, placement.Left);
    PutSingle(pos, placement.Top);
    PutSingle(pos, placement.Width);
    PutSingle(pos, placement.Height);

    PutTag(pos, "RCNT");
    const int max = RecentCapacity();
    PutLong(pos, max);
    for (int i = 0; i < max; ++i) {
        const size_t slot = static_cast<size_t>(i);
        // The count is already written, so exactly max strings must follow. Empty ones stand in
        // for slots that do not exist yet, and the reader drops them. The spare slot at index max
        // is left out.
        PutLongString(pos, slot < Recent.RecentFiles.size() ? Recent.RecentFiles[slot] : std::string());
    }

    PutTag(pos, "WARN");
    PutTruth(pos, s.WarnDeleteBrush);
    PutTruth(pos, s.WarnDeleteBrushes);
    PutTruth(pos, s.WarnNew);
    PutTruth(pos, s.WarnOpen);
    PutTruth(pos, s.WarnExit);

    PutTag(pos, "CLRS");
    for (int index : ColorClrsOrder) {
        PutLong(pos, s.Colors[static_cast<size_t>(index)]);
    }

    PutTag(pos, "KEYS");
    for (int function : KeyKeysOrder) {
        PutLong(pos, s.Keys[static_cast<size_t>(function)]);
    }

    PutTag(pos, "1100");
    PutTruth(pos, s.Show3DGrid);
    // ColorClrsOrder has no entry for this colour, so it is stored here and nowhere else in the
    // file.
    PutLong(pos, s.Colors[Color3DGrid]);

    PutTag(pos, "1300");
    PutTruth(pos, s.WarnExport3DSLongNames);

    return SaveBufferToFile(SettingsFilePath());
}

// False does not mean that nothing changed: settings read before a bad mandatory section keep
// their new values, and the recent list may already be cleared.
bool LoadSettings()
{
    if (!LoadFileToBuffer(SettingsFilePath())) {
        return false;
    }
    int32_t pos = 0;
    try {
        ReadMandatorySections(pos);
    } catch (const FileBufferError&) {
        return false;
    }
    try {
        ReadOptionalSections(pos);
    } catch (const FileBufferError&) {
        // A cut in the optional sections leaves their remaining values at their defaults.
    }
    return true;
}
