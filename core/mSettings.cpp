/*
 * Holds the single settings store, resets it to defaults and snaps coordinates to the grid. The
 * reset also touches the disk, making two folders. Snapping reads GridSize from the store on each
 * call, so a changed step applies at once.
 */
#include "core/mSettings.h"

#include "core/ProgramFolder.h"
#include "core/mNumbers.h"

#include <cmath>
#include <filesystem>
#include <system_error>

SettingsState Settings;

namespace {

void MakeFolderWhenMissing(const std::string& path)
{
    // With ec passed, a failure is dropped instead of thrown. symlink_status does not follow
    // links, so a dangling link counts as present.
    std::error_code ec;
    // Any entry of that name, a plain file too, stops the folder from being made.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        return;
    }
    std::filesystem::create_directory(path, ec);
}

float SnapCoordinate(float c, double g)
{
    const float shifted = ToFloat32(double(c) + g / 2.0);
    return ToFloat32(std::floor(double(shifted) / g) * g);
}

}  // namespace

void InitGlobals()
{
    SettingsState& s = Settings;
    s.CurrentViewLayout = LayoutFourWay;
    s.CurrentEditMode = EditModeBrush;
    s.SideCount = 4;
    s.BaseShape = BrushKindBox;
    s.ShowRulers = true;
    s.ShowInvisible = true;
    s.Show3DGrid = true;
    s.SnapToGrid = true;
    s.GridSize = 0.1f;
    s.PickTolerance = 0.05f;
    s.ShowRotationMarker = false;
    s.GlobalScale = 4.0f;
    s.AutoSetRotationMarker = true;
    s.DepthLow = 0.0f;
    s.DepthHigh = 2.0f;
    s.RecentMax = 5;
    s.RememberWindowPos = true;
    // Tables are indexed by enum value, so row order must match.
    for (int i = 0; i < ColorCount; ++i) {
        s.Colors[static_cast<size_t>(i)] = ColorTable[static_cast<size_t>(i)].Default;
    }
    s.WarnDeleteBrush = true;
    s.WarnDeleteBrushes = true;
    s.WarnNew = true;
    s.WarnOpen = true;
    s.WarnExit = true;
    s.WarnExport3DSLongNames = true;
    for (int i = 0; i < KeyFunctionCount; ++i) {
        s.Keys[static_cast<size_t>(i)] = KeyTable[static_cast<size_t>(i)].Default;
    }
    s.FreeRotateAngles = Vec3{};
    s.MultiplyMove = Vec3{};
    s.MultiplyRotate = Vec3{};
    s.MultiplyCount = 0;
    s.ArbitrarySides = 9;
    s.SavedWindowState = -1;

    const std::string& folder = ProgramFolder();
    // Names are appended directly, so the folder must end in a separator.
    MakeFolderWhenMissing(folder + UndoFolderName);
    MakeFolderWhenMissing(folder + TextureFolderName);
}

float SnapScalar(float c)
{
    // Two decimals win over the grid: step 0.125 turns 0.13 into 0.12.
    return ToFloat32(RoundHalfEven(SnapCoordinate(c, Settings.GridSize), 2));
}

Vec3 SnapVector(const Vec3& p)
{
    return Vec3{SnapScalar(p.X), SnapScalar(p.Y), SnapScalar(p.Z)};
}
