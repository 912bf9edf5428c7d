#include "core/mBrush.h"

#include <cassert>
#include <cmath>
#include <cstdio>

BrushModelState Scene;

void InitBrushArrays()
{
    Scene.Brushes.clear();
    Scene.ClipBrushes.clear();
}

std::string BrushName(int32_t index)
{
    char text[32];
    std::snprintf(text, sizeof text, "Brush-%04d", static_cast<int>(index));
    return text;
}

int32_t AddBrush()
{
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
    RenumberBrushNames();
}

void RenumberBrushNames()
{
    for (int32_t i = 0; i < BrushCount(); ++i) {
        Scene.Brushes[static_cast<size_t>(i)].Name = BrushName(i);
    }
}

// ---- Finite numbers ----------------------------------------------------------------

namespace {
bool IsFiniteVec(const Vec3& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }
}  // namespace

bool BrushIsFinite(const Brush& b)
{
    for (const Vertex& v : b.Vertices) {
        if (!IsFiniteVec(v.Position)) {
            return false;
        }
    }
    for (const Face& f : b.Faces) {
        if (!IsFiniteVec(f.Normal) || !std::isfinite(f.OffsetX) || !std::isfinite(f.OffsetY) ||
            !std::isfinite(f.RepeatX) || !std::isfinite(f.RepeatY)) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            if (!IsFiniteVec(f.VertexNormal[k]) || !std::isfinite(f.UV[k].U) || !std::isfinite(f.UV[k].V)) {
                return false;
            }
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

bool FaceMappingIsFinite(const Face& f)
{
    for (const TexCoord& uv : f.UV) {
        if (!std::isfinite(uv.U) || !std::isfinite(uv.V)) {
            return false;
        }
    }
    return std::isfinite(f.OffsetX) && std::isfinite(f.OffsetY) && std::isfinite(f.RepeatX) &&
           std::isfinite(f.RepeatY);
}

bool BrushStoredNumbersAreFinite(const Brush& b)
{
    for (const Vertex& v : b.Vertices) {
        if (!IsFiniteVec(v.Position)) {
            return false;
        }
    }
    for (const Face& f : b.Faces) {
        if (!FaceMappingIsFinite(f)) {
            return false;
        }
    }
    return true;
}
