/*
 * Keeps the brushes of the run in the one global Scene and tests their numbers for NaN and
 * infinity. A brush is built by AddBrush, then by AddVertex and AddFace with the index it
 * returned. Indices are positions in vectors, so they hold only until an earlier brush is deleted.
 * The finite tests build on each other, from one face up to the whole scene.
 */
#include "core/mBrush.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <iterator>

BrushModelState Scene;

void InitBrushArrays()
{
    Scene.Brushes.clear();
    Scene.ClipBrushes.clear();
}

std::string BrushName(int32_t index)
{
    char text[32];
    // Pads to at least four digits: 7 gives "Brush-0007", 12345 gives "Brush-12345".
    std::snprintf(text, sizeof text, "Brush-%04d", static_cast<int>(index));
    return text;
}

int32_t AddBrush()
{
    // Read before the append, when the count equals the new brush's position.
    const int32_t index = BrushCount();
    Brush& b = Scene.Brushes.emplace_back();
    b.Name = BrushName(index);
    return index;
}

int32_t AddVertex(int32_t brush, const Vec3& p)
{
    Brush& b = BrushAt(brush);
    b.Vertices.push_back(Vertex{false, p});
    return b.VertexCount() - 1;
}

int32_t AddFace(int32_t brush, int32_t v0, int32_t v1, int32_t v2, int32_t polygonId)
{
    Brush& b = BrushAt(brush);
    Face& f = b.Faces.emplace_back();
    f.V = {v0, v1, v2};
    f.PolygonId = polygonId;
    return b.FaceCount() - 1;
}

void DeleteBrush(int32_t index)
{
    assert(index >= 0 && index < BrushCount());
    Scene.Brushes.erase(Scene.Brushes.begin() + index);
    // Later brushes have moved down one place: after deleting 2, old brush 3 is brush 2 and
    // becomes "Brush-0002".
    RenumberBrushNames();
}

void RenumberBrushNames()
{
    for (int32_t i = 0; i < BrushCount(); ++i) {
        Scene.Brushes[static_cast<size_t>(i)].Name = BrushName(i);
    }
}

// ---- Finite numbers ----------------------------------------------------------------

uint32_t NonFiniteMappingValues(const Face& f)
{
    // The order here fixes the bit numbers: a NaN in UV[1].V alone sets bit 3 and returns 8.
    const float values[] = {f.UV[0].U, f.UV[0].V, f.UV[1].U, f.UV[1].V, f.UV[2].U, f.UV[2].V,
                            f.OffsetX,  f.OffsetY,  f.RepeatX,  f.RepeatY};
    uint32_t bits = 0;
    for (size_t i = 0; i < std::size(values); ++i) {
        bits |= std::isfinite(values[i]) ? 0u : 1u << i;
    }
    return bits;
}

bool FaceNormalsAreFinite(const Face& f)
{
    return VectorIsFinite(f.Normal) && VectorIsFinite(f.VertexNormal[0]) && VectorIsFinite(f.VertexNormal[1]) &&
           VectorIsFinite(f.VertexNormal[2]);
}

// Leaves the normals out; BrushIsFinite adds them. A brush without vertices and faces passes.
bool BrushStoredNumbersAreFinite(const Brush& b)
{
    for (const Vertex& v : b.Vertices) {
        if (!VectorIsFinite(v.Position)) {
            return false;
        }
    }
    for (const Face& f : b.Faces) {
        if (NonFiniteMappingValues(f) != 0) {
            return false;
        }
    }
    return true;
}

bool BrushIsFinite(const Brush& b)
{
    if (!BrushStoredNumbersAreFinite(b)) {
        return false;
    }
    for (const Face& f : b.Faces) {
        if (!FaceNormalsAreFinite(f)) {
            return false;
        }
    }
    return true;
}

bool SceneIsFinite()
{
    for (const Brush& b : Scene.Brushes) {
        if (!BrushIsFinite(b)) {
            return false;
        }
    }
    for (const Brush& b : Scene.ClipBrushes) {
        if (!BrushIsFinite(b)) {
            return false;
        }
    }
    return true;
}
