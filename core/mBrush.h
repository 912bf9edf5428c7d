// The brush model: the object's brushes, each owning its vertices and triangles, and the
// copy buffer. All of it lives in `Scene`; the procedures below read and write it.
// Brush identity is positional: a brush's Name always spells its index in Brushes.
//
// Sections: records and model (mBrush.cpp), creation (mBrushCreate.cpp), normals and
// texture coordinates (mBrushShading.cpp), moves, bounds, rotation, flip and inversion
// (mBrushEdit.cpp), selection and 2D picking (mBrushSelect.cpp), copy buffer and groups
// (mBrushClip.cpp). Edges are derived, never stored: core/BrushEdges.h.
#pragma once

#include "core/mMath3D.h"
#include "core/mSettings.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Polygon ids: the caps, then side i of a box or cone is PolygonFirstSide + i. Corner
// normals are shared only between triangles whose ids are both above PolygonBottomCap.
inline constexpr int32_t PolygonTopCap = 1;
inline constexpr int32_t PolygonBottomCap = 2;
inline constexpr int32_t PolygonFirstSide = 3;

struct Vertex {
    bool Selected = false;
    Vec3 Position;
};

struct TexCoord {
    float U = 0.0f;
    float V = 0.0f;
};

// One triangle. V holds 0-based indices into its brush's Vertices, ordered so that
// (A - C) x (B - C) points out of the solid.
struct Face {
    bool Selected = false;
    std::array<int32_t, 3> V{};
    std::array<TexCoord, 3> UV{};
    Vec3 Normal{0.0f, 1.0f, 0.0f};
    std::array<Vec3, 3> VertexNormal{};
    int32_t TextureIndex = 0;
    bool LocalCoords = false;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float RepeatX = 1.0f;
    float RepeatY = 1.0f;
    bool Flipped = false;
    bool Mirrored = false;
    int32_t TextureRotation = 0;  // degrees; only values above 0 rotate
    int32_t PolygonId = 0;
    int32_t Transparency = 0;  // percent, 0 = opaque
    bool Invisible = false;
    uint8_t Smooth = 0;  // 1 = smooth shading, any other value flat
};

struct Brush {
    bool Selected = false;
    int16_t Kind = BrushKindBox;  // BrushKind
    std::string Name;
    std::string Group;  // "" = no group
    std::vector<Vertex> Vertices;
    std::vector<Face> Faces;

    int32_t VertexCount() const { return static_cast<int32_t>(Vertices.size()); }
    int32_t FaceCount() const { return static_cast<int32_t>(Faces.size()); }
};

struct BrushModelState {
    std::vector<Brush> Brushes;
    std::vector<Brush> ClipBrushes;  // the copy buffer; every Selected in it is false
};

extern BrushModelState Scene;

inline int32_t BrushCount() { return static_cast<int32_t>(Scene.Brushes.size()); }
inline int32_t ClipBrushCount() { return static_cast<int32_t>(Scene.ClipBrushes.size()); }

// Brush `index` of the object; the index must be valid. The reference lasts until the
// next call that adds or removes brushes (AddBrush, the generators, deletes, paste).
inline Brush& BrushAt(int32_t index)
{
    assert(index >= 0 && index < BrushCount());
    return Scene.Brushes[static_cast<size_t>(index)];
}

// fn(index) for every selected brush, in index order.
template <class Fn>
void ForEachSelectedBrush(Fn fn)
{
    for (int32_t i = 0; i < BrushCount(); ++i) {
        if (Scene.Brushes[static_cast<size_t>(i)].Selected) {
            fn(i);
        }
    }
}

// ---- Model -------------------------------------------------------------------------

// Empties the object and the copy buffer.
void InitBrushArrays();

// "Brush-" and the index with at least four digits: Brush-0007, Brush-12345.
std::string BrushName(int32_t index);

// Appends an empty, unselected box named by its index; returns the index. The caller
// sets Kind.
int32_t AddBrush();

// Appends an unselected vertex; returns its index. Equal positions give separate vertices.
int32_t AddVertex(int32_t brush, const Vec3& p);

// Appends a triangle with the Face defaults; returns its index. Indices are not checked.
int32_t AddFace(int32_t brush, int32_t v0, int32_t v1, int32_t v2, int32_t polygonId);

// Removes one brush; the following ones move down and every brush is named anew.
void DeleteBrush(int32_t index);

void RenumberBrushNames();

// True when every number the brush holds for its shape and mapping is finite: positions,
// normals, corner normals, texture coordinates, offsets and repeats. A scene holds only
// such brushes; readers refuse the rest and edits that would make one are refused whole.
bool BrushIsFinite(const Brush& b);
// Every brush of the object (and of the copy buffer) is finite.
bool SceneIsFinite();
// One bit for each number of a face's texture mapping (its texture coordinates, offsets
// and repeats) that is not finite; 0 when all of them are.
uint32_t NonFiniteMappingValues(const Face& f);
// The face normal and the three corner normals are finite.
bool FaceNormalsAreFinite(const Face& f);
// What the object file keeps of a brush: its positions and each face's mapping (normals
// are not stored). The file's reader refuses, and its writer will not write, any other.
bool BrushStoredNumbersAreFinite(const Brush& b);

// ---- Creation ----------------------------------------------------------------------
// P1 and P2 are the corners of the dragged box; the extent along Y spans the depth range.

// Builds a box, cone or sphere of `sides` sides by Settings.BaseShape; returns its index,
// or -1 when nothing was built.
int32_t CreateBrush(const Vec3& p1, const Vec3& p2, int32_t sides);
int32_t CreatePrismBrush(const Vec3& p1, const Vec3& p2, int32_t n);
int32_t CreateConeBrush(const Vec3& p1, const Vec3& p2, int32_t n);
// Returns -1 and builds nothing when n < 3 or the X extent is 0.
int32_t CreateSphereBrush(const Vec3& p1, const Vec3& p2, int32_t n);

// One pass of the halving cap triangulation over ring points 0 .. n - 1.
void TriangulateRing(int32_t brush, int32_t step, int32_t limit, int32_t polygonId);

// ---- Normals, texture coordinates and texture assignment ---------------------------

// The unit normal of (A - C) x (B - C), or the zero vector for a triangle of no area.
Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c);
void ComputeBrushNormals(int32_t brush);
// The same for a brush that is not in the scene yet (one being read from a file).
void ComputeNormalsOfBrush(Brush& b);
void RecalcNormalsOfSelected();
void ComputeTextureCoords(int32_t brush);
void RecalcTexCoordsOfSelected();
// Every face takes the texture list's selected id.
void SetBrushTexture(int32_t brush);
void ApplyTextureToSelectedBrushes();
void ApplyTextureToSelectedFaces();

// ---- Moves, bounds, rotation, flip and inversion -----------------------------------

// Empty bounds: Min (999, 999, 999) and Max (-999, -999, -999); callers test for them.
inline constexpr float EmptyBoundsMin = 999.0f;
inline constexpr float EmptyBoundsMax = -999.0f;

// Position = Position - Delta, then snapped when SnapToGrid is on. A brush whose
// vertices the snap moved by different amounts gets its normals recomputed; texture
// coordinates are never recomputed by a move. Held whole (below): false, and nothing
// moved, when the move would leave a number that is not finite.
bool MoveSelectedBrushes(const Vec3& delta);
void MoveSelectedVertices(const Vec3& delta);
void GetBrushBounds(int32_t brush, Vec3& min, Vec3& max);
void GetSelectionBounds(Vec3& min, Vec3& max);
// Degrees; turns about Z, then X, then Y, about the rotation marker when it is shown,
// else about the centre of the selection.
void RotateSelection(float angleX, float angleY, float angleZ);
void FlipSelection(bool flipX, bool flipY, bool flipZ);
void InvertSelected();

// ---- Edits held whole --------------------------------------------------------------
// An edit after which a brush that was finite would hold a number that is not is
// refused as a whole: nothing changes. A number already damaged does not stop an edit.

// Per value: `after` holds a number that is not finite where the same number of `before`
// was finite (a face's normals count together). Different counts judge the whole brush.
bool GainsNonFinite(const Brush& before, const Brush& after);

// Runs `edit`, which changes the selected brushes only. When it left one of them
// holding a number that is not finite, the selected brushes get back what they held and
// the result is false. Otherwise `beforeCommit`, when given, runs while the object still
// holds the brushes as they were (an undo snapshot taken there is the state before the
// edit), and the edit stands unless it returns false (the snapshot was refused): then the
// brushes are as they were, and false.
bool TryEditOfSelected(const std::function<void()>& edit, const std::function<bool()>& beforeCommit = {});

// For a brush just appended as the last one: kept when every number it holds is finite,
// with `beforeCommit` run while the object is still without it; else, or when
// `beforeCommit` returns false, removed, and false.
bool KeepNewBrushIfFinite(int32_t brush, const std::function<bool()>& beforeCommit = {});

// ---- Selection and 2D picking ------------------------------------------------------
// Selection lives in the Selected fields and nowhere else. Faces and vertices count
// only in selected brushes; an edge is selected when both its end vertices are.

void UnselectAllBrushes();
void UnselectBrushFaces(int32_t brush);
void UnselectBrushVertices(int32_t brush);
void UnselectFacesOfSelected();
void UnselectVerticesOfSelected();
// Matching brushes (names and groups ignoring case) become selected with their faces and
// vertices unselected; the others keep their state.
void SelectBrushesByName(const std::string& name);
void SelectBrushesByGroup(const std::string& group);
// Brushes with at least one face of that texture become selected; faces and vertices
// keep their state.
void SelectBrushesByTexture(int32_t textureIndex);
// -1 when no brush is selected.
int32_t GetFirstSelectedBrush();
// Every face of the brush sharing the clicked face's polygon id takes the opposite of
// the clicked face's state.
void TogglePolygonSelection(int32_t brush, int32_t face);
// Removes every selected brush; the rest keep their order and are named anew.
void DeleteSelectedBrushes();
int32_t CountSelectedBrushes();
int32_t CountSelectedVertices();
int32_t CountSelectedFaces();

// The two world axes a 2D view shows: Top X and Z, Left Z and Y, Front X and Y. False
// for any other view index.
bool ViewPlaneAxes(int16_t view, int& first, int& second);
// Toggles every brush whose bounds strictly contain P in the view plane; a brush that
// becomes selected has its faces and vertices unselected.
void PickBrushAt2D(int16_t view, const Vec3& p);
// Every vertex of every selected brush within PickTolerance of P on both plane axes
// (equal counts) takes `state`.
void SelectVertexAt(int16_t view, const Vec3& p, bool state);
// For each selected brush, each of its own edges whose midpoint lies within reach of P
// sets both ends with SelectVertexAt.
void SelectEdgeAt(int16_t view, const Vec3& p, bool state);

// ---- Copy buffer and groups --------------------------------------------------------

bool ClipboardHasBrushes();
void ClearClipboardBrushes();
// Appends an empty record to the buffer; returns its index.
int32_t AddClipboardBrush();
// The buffer becomes unselected copies of the selected brushes, in index order.
void CopySelectedBrushes();
// Unselects every brush, then appends copies of the buffer, selected and named by their
// new index, at the place they were copied from. The buffer is kept.
void PasteBrushes();
// "" takes the selected brushes out of every group.
void SetGroupOfSelected(const std::string& group);
