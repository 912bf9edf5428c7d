// The program-wide settings store: preferences, editor modes, the colour scheme and the
// keyboard map, with their defaults (InitGlobals) and the grid snap (SnapVector).
#pragma once

#include "core/mMath3D.h"

#include <array>
#include <cstdint>
#include <string>

enum EditMode : int16_t { EditModeBrush = 0, EditModeFace = 1, EditModeEdge = 2, EditModeVertex = 3 };
enum ViewLayout : int16_t { LayoutFourWay = 0, LayoutTop = 1, LayoutLeft = 2, LayoutFront = 3, Layout3D = 4 };
enum OrthoView : int16_t { OrthoTop = 0, OrthoLeft = 1, OrthoFront = 2 };
enum BrushKind : int16_t { BrushKindBox = 0, BrushKindCone = 1, BrushKindSphere = 2 };

// Colours in memory order.
enum ColorIndex : int {
    ColorTextureListBackground,
    ColorTextureListSelection,
    Color3DBackground,
    Color3DSelectedBrushes,
    Color3DSelectedFaces,
    Color3DGrid,
    Color2DBackground,
    ColorGridMajor,
    ColorGridMinor,
    ColorGridNormal,
    ColorGridCenter,
    ColorRulerBackground,
    ColorRulerText,
    ColorBrushLines,
    ColorSelectedBrushes,
    ColorEdgeNodes,
    ColorSelectedEdges,
    ColorVertexNodes,
    ColorSelectedNodes,
    ColorRotationMarker,
    ColorDepthLow,
    ColorDepthHigh,
    ColorCount
};

// Keyboard functions in storage order.
enum KeyFunction : int {
    KeyMoveFaster,
    KeyMoveSlower,
    KeyMoveForward,
    KeyMoveBackward,
    KeyMoveStrafeLeft,
    KeyMoveStrafeRight,
    KeyMoveUp,
    KeyMoveDown,
    KeyTurnLeft,
    KeyTurnRight,
    KeyTurnLookUp,
    KeyTurnLookDown,
    KeyModeBrush,
    KeyModeFace,
    KeyModeEdge,
    KeyModeVertex,
    KeySelectSelect,
    KeySelectUnselectAll,
    KeyEditCopy,
    KeyEditPaste,
    KeyModifyFreeRotate,
    KeyModifyMultiply,
    KeyModifyDeleteBrushes,
    KeyFileSave,
    KeyFileSaveAs,
    KeyViewFourWay,
    KeyViewTop,
    KeyViewLeft,
    KeyViewFront,
    KeyView3D,
    KeySize3,
    KeySize4,
    KeySize5,
    KeySize6,
    KeySize7,
    KeySize8,
    KeySizeArbitrary,
    KeyZoomIn,
    KeyZoomOut,
    KeyZoomReset,
    KeyViewResetAll,
    KeyFunctionCount
};

// A colour as the program stores it: R + 256 * G + 65536 * B.
constexpr int32_t RGBColor(int r, int g, int b) { return r + 256 * g + 65536 * b; }

enum class SettingsSection { CLRS, S1100 };

struct ColorRow {
    const char* ListText;
    int32_t Default;
    int ListPosition;  // preferences list and colour-scheme file, 0-based
    SettingsSection Section;
    int SectionPosition;  // 1-based position in "CLRS"; 0 for the one colour in "1100"
};

struct KeyRow {
    const char* ListText;
    int16_t Default;  // virtual-key code
    int ListPosition;  // preferences list and keyboard-map file, 0-based
    int KeysPosition;  // 1-based position in section "KEYS"
};

// One row a colour, in memory order.
inline constexpr std::array<ColorRow, ColorCount> ColorTable = {{
    {"Texture List: Background", RGBColor(64, 64, 64), 19, SettingsSection::CLRS, 19},
    {"Texture List: Selection", RGBColor(0, 255, 0), 20, SettingsSection::CLRS, 20},
    {"3D View: Background", RGBColor(0, 0, 0), 7, SettingsSection::CLRS, 7},
    {"3D View: Selected Brushes", RGBColor(255, 128, 128), 9, SettingsSection::CLRS, 8},
    {"3D View: Selected Faces", RGBColor(255, 255, 128), 10, SettingsSection::CLRS, 9},
    {"3D View: Grid", RGBColor(64, 64, 80), 8, SettingsSection::S1100, 0},
    {"2D View: Background", RGBColor(255, 255, 255), 0, SettingsSection::CLRS, 21},
    {"Grid: Major", RGBColor(48, 48, 255), 15, SettingsSection::CLRS, 11},
    {"Grid: Minor", RGBColor(192, 192, 255), 16, SettingsSection::CLRS, 12},
    {"Grid: Normal", RGBColor(128, 128, 255), 13, SettingsSection::CLRS, 13},
    {"Grid: Center", RGBColor(0, 0, 255), 14, SettingsSection::CLRS, 10},
    {"Ruler: Background", RGBColor(192, 192, 192), 17, SettingsSection::CLRS, 15},
    {"Ruler: Text", RGBColor(0, 0, 255), 18, SettingsSection::CLRS, 14},
    {"2D View: Brush Lines", RGBColor(0, 0, 0), 1, SettingsSection::CLRS, 1},
    {"2D View: Selected Brushes", RGBColor(255, 0, 0), 2, SettingsSection::CLRS, 2},
    {"2D View: Edge Nodes", RGBColor(128, 0, 128), 3, SettingsSection::CLRS, 5},
    {"2D View: Selected Edges", RGBColor(255, 0, 255), 4, SettingsSection::CLRS, 6},
    {"2D View: Vertex Nodes", RGBColor(0, 128, 128), 5, SettingsSection::CLRS, 17},
    {"2D View: Selected Nodes", RGBColor(0, 255, 255), 6, SettingsSection::CLRS, 18},
    {"Rotation: Marker", RGBColor(128, 0, 255), 21, SettingsSection::CLRS, 16},
    {"Depth Guage: Low", RGBColor(128, 0, 0), 12, SettingsSection::CLRS, 4},
    {"Depth Guage: High", RGBColor(0, 128, 0), 11, SettingsSection::CLRS, 3},
}};

// One row a key function, in storage order.
inline constexpr std::array<KeyRow, KeyFunctionCount> KeyTable = {{
    {"Move: Faster", 16, 0, 9},
    {"Move: Slower", 17, 1, 13},
    {"Move: Forward", 87, 2, 10},
    {"Move: Backward", 83, 3, 7},
    {"Move: Strafe Left", 65, 4, 11},
    {"Move: Strafe Right", 68, 5, 12},
    {"Move: Upwards", 33, 6, 14},
    {"Move: Downwards", 34, 7, 8},
    {"Turn: Left", 37, 8, 30},
    {"Turn: Right", 39, 9, 31},
    {"Turn: Look Up", 38, 10, 32},
    {"Turn: Look Down", 40, 11, 29},
    {"Mode: Brush", 66, 12, 3},
    {"Mode: Face", 70, 13, 5},
    {"Mode: Edge", 69, 14, 4},
    {"Mode: Vertex", 86, 15, 6},
    {"Select: Select", 72, 16, 20},
    {"Select: Unselect All", 27, 17, 33},
    {"Edit: Copy Selected", 67, 18, 19},
    {"Edit: Paste Selected", 80, 19, 21},
    {"Modify: Free Rotate", 82, 20, 2},
    {"Modify: Multiply", 77, 21, 15},
    {"Modify: Delete Brushes", 46, 22, 1},
    {"File: Save", 113, 39, 17},
    {"File: Save As", 123, 40, 18},
    {"View: 4-Way Split", 115, 30, 35},
    {"View: Top", 116, 31, 38},
    {"View: Left", 117, 32, 37},
    {"View: Front", 118, 33, 36},
    {"View: 3D", 119, 34, 34},
    {"Size: 3-Sided", 51, 23, 22},
    {"Size: 4-Sided", 52, 24, 23},
    {"Size: 5-Sided", 53, 25, 24},
    {"Size: 6-Sided", 54, 26, 25},
    {"Size: 7-Sided", 55, 27, 26},
    {"Size: 8-Sided", 56, 28, 27},
    {"Size: Arbitrarily-Sided", 48, 29, 28},
    {"Zoom: In", 107, 36, 39},
    {"Zoom: Out", 109, 37, 40},
    {"Zoom: Reset", 106, 38, 41},
    {"View: Reset All", 36, 35, 16},
}};

// Memory index of the colour at each list / colour-scheme file position.
inline constexpr std::array<int, ColorCount> ColorListOrder = {6, 13, 14, 15, 16, 17, 18, 2, 5, 3, 4,
                                                               21, 20, 9, 10, 7, 8, 11, 12, 0, 1, 19};
// Memory index of the colour at each position 1..21 of section "CLRS" (element 0 is position 1).
inline constexpr std::array<int, 21> ColorClrsOrder = {13, 14, 21, 20, 15, 16, 2, 3, 4, 10, 7,
                                                       8, 9, 12, 11, 19, 17, 18, 0, 1, 6};
// KeyFunction at each list / keyboard-map file position.
inline constexpr std::array<int, KeyFunctionCount> KeyListOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 22, 30, 31, 32, 33, 34, 35, 36, 25, 26, 27, 28, 29, 40, 37, 38, 39, 23, 24};
// KeyFunction at each position 1..41 of section "KEYS" (element 0 is position 1).
inline constexpr std::array<int, KeyFunctionCount> KeyKeysOrder = {
    22, 20, 12, 14, 13, 15, 3, 7, 0, 2, 4, 5, 1, 6, 21, 40, 23, 24, 18, 16, 19,
    30, 31, 32, 33, 34, 35, 36, 11, 8, 9, 10, 17, 29, 25, 28, 27, 26, 37, 38, 39};

// The store. Truth values are plain bools here; files write them as one byte. Each block
// says whether the settings file keeps its fields; InitGlobals sets every default except
// the run state's.
struct SettingsState {
    // ---- Preferences kept by the settings file (its section in brackets) -----------
    int16_t CurrentViewLayout = LayoutFourWay;  // "STAT"
    bool ShowRulers = true;                     // "STAT"
    bool ShowInvisible = true;                  // "STAT"
    bool Show3DGrid = true;                     // "1100"
    bool SnapToGrid = true;                     // "STAT"
    float GridSize = 0.1f;                      // "STAT"
    float PickTolerance = 0.05f;                // "STAT"
    float GlobalScale = 4.0f;                   // "STAT"
    bool AutoSetRotationMarker = true;          // "STAT"
    int32_t RecentMax = 5;                      // "RCNT", written as the count, never read back
    bool RememberWindowPos = true;              // "WPOS"

    int16_t SavedWindowState = -1;  // "WPOS": -1 none stored, 0 normal, 1 minimised, 2 maximised
    float SavedWindowLeft = 0.0f;   // "WPOS", twips; InitGlobals leaves the placement alone
    float SavedWindowTop = 0.0f;
    float SavedWindowWidth = 0.0f;
    float SavedWindowHeight = 0.0f;

    bool WarnDeleteBrush = true;         // "WARN"
    bool WarnDeleteBrushes = true;       // "WARN"
    bool WarnNew = true;                 // "WARN"
    bool WarnOpen = true;                // "WARN"
    bool WarnExit = true;                // "WARN"
    bool WarnExport3DSLongNames = true;  // "1300"

    std::array<int32_t, ColorCount> Colors{};      // "CLRS", one in "1100"
    std::array<int16_t, KeyFunctionCount> Keys{};  // "KEYS"

    // ---- Editor modes: not kept, InitGlobals resets them ---------------------------
    int16_t CurrentEditMode = EditModeBrush;
    int16_t SideCount = 4;
    int16_t BaseShape = BrushKindBox;
    bool ShowRotationMarker = false;  // set while the free rotate or multiply dialog is open
    float DepthLow = 0.0f;
    float DepthHigh = 2.0f;

    // ---- Dialog memory: the last values of the tool dialogs, for this run only -----
    Vec3 FreeRotateAngles;
    Vec3 MultiplyMove;
    Vec3 MultiplyRotate;
    int16_t MultiplyCount = 0;
    int16_t ArbitrarySides = 9;

    // ---- Run state: not kept, and InitGlobals leaves it alone ----------------------
    bool SceneModified = false;
    std::string CurrentObjectFile;
    Vec3 RotationMarker;  // pivot of free rotations
};

extern SettingsState Settings;

// Every setting with a default back to it, and the undo and texture folders created
// in the program folder when no file or folder of that name exists.
void InitGlobals();

// P with each coordinate moved onto the grid of step GridSize, then rounded to two
// decimals.
Vec3 SnapVector(const Vec3& p);
// One coordinate of SnapVector.
float SnapScalar(float c);

// Names of the program's folders inside the program folder.
inline constexpr const char* UndoFolderName = "ObjCache";
inline constexpr const char* TextureFolderName = "ObjTextures";
