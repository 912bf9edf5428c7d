// Moves with grid snap, bounds, rotation, flip and inversion of the selection.
#include "core/mBrush.h"

#include "core/mMatrix3D.h"
#include "core/mNumbers.h"

#include <cmath>
#include <utility>

namespace {

Vec3 MovedPosition(const Vec3& p, const Vec3& delta)
{
    const Vec3 moved = VectorBetween(delta, p);  // p - delta
    return Settings.SnapToGrid ? SnapVector(moved) : moved;
}

void ResetBounds(Vec3& min, Vec3& max)
{
    min = Vec3{EmptyBoundsMin, EmptyBoundsMin, EmptyBoundsMin};
    max = Vec3{EmptyBoundsMax, EmptyBoundsMax, EmptyBoundsMax};
}

// A bound takes a coordinate strictly beyond it. A NaN coordinate (a damaged file) is
// never taken, but a bound that is NaN, from a first vertex holding one, takes the next
// coordinate: one such vertex must not make the bounds, and a pivot taken from them, NaN.
float Lower(float bound, float c)
{
    return c < bound || std::isnan(bound) ? c : bound;
}

float Higher(float bound, float c)
{
    return c > bound || std::isnan(bound) ? c : bound;
}

// Widens the bounds by the brush's vertices; `empty` is true until the first vertex,
// which sets them outright so that brushes beyond the sentinels get their true bounds.
void AddToBounds(const Brush& b, Vec3& min, Vec3& max, bool& empty)
{
    if (b.Vertices.empty()) {
        return;
    }
    // Local copies: the results may not live in the brush, but the compiler cannot know.
    Vec3 lo = empty ? b.Vertices.front().Position : min;
    Vec3 hi = empty ? b.Vertices.front().Position : max;
    empty = false;
    for (const Vertex& v : b.Vertices) {
        const Vec3& p = v.Position;
        lo = Vec3{Lower(lo.X, p.X), Lower(lo.Y, p.Y), Lower(lo.Z, p.Z)};
        hi = Vec3{Higher(hi.X, p.X), Higher(hi.Y, p.Y), Higher(hi.Z, p.Z)};
    }
    min = lo;
    max = hi;
}

// An axis on which every coordinate was NaN gets the empty bounds, as if none was seen.
void FinishBounds(Vec3& min, Vec3& max)
{
    const auto finish = [](float& lo, float& hi) {
        if (std::isnan(lo)) {
            lo = EmptyBoundsMin;
            hi = EmptyBoundsMax;
        }
    };
    finish(min.X, max.X);
    finish(min.Y, max.Y);
    finish(min.Z, max.Z);
}

Vec3 SelectionCentre()
{
    Vec3 min;
    Vec3 max;
    GetSelectionBounds(min, max);
    return VectorMidpoint(min, max);
}

void ReverseWinding(Brush& b)
{
    for (Face& f : b.Faces) {
        std::swap(f.V[0], f.V[2]);
    }
}

void RecomputeShading(int32_t brush)
{
    ComputeBrushNormals(brush);
    ComputeTextureCoords(brush);
}

}  // namespace

void MoveSelectedBrushes(const Vec3& delta)
{
    ForEachSelectedBrush([&](int32_t brush) {
        for (Vertex& v : BrushAt(brush).Vertices) {
            v.Position = MovedPosition(v.Position, delta);
        }
    });
}

void MoveSelectedVertices(const Vec3& delta)
{
    ForEachSelectedBrush([&](int32_t brush) {
        for (Vertex& v : BrushAt(brush).Vertices) {
            if (v.Selected) {
                v.Position = MovedPosition(v.Position, delta);
            }
        }
    });
}

void GetBrushBounds(int32_t brush, Vec3& min, Vec3& max)
{
    ResetBounds(min, max);
    bool empty = true;
    AddToBounds(BrushAt(brush), min, max, empty);
    FinishBounds(min, max);
}

void GetSelectionBounds(Vec3& min, Vec3& max)
{
    ResetBounds(min, max);
    bool empty = true;
    ForEachSelectedBrush([&](int32_t brush) { AddToBounds(BrushAt(brush), min, max, empty); });
    FinishBounds(min, max);
}

void RotateSelection(float angleX, float angleY, float angleZ)
{
    const Vec3 pivot = Settings.ShowRotationMarker ? Settings.RotationMarker : SelectionCentre();
    const auto radians = [](float degrees) { return ToFloat32(DegToRad(degrees)); };
    Matrix4 m = MatrixIdentity();
    if (angleY != 0.0f) {
        m = MatrixMultiply(m, MatrixRotateY(radians(angleY)));
    }
    if (angleX != 0.0f) {
        m = MatrixMultiply(m, MatrixRotateX(radians(angleX)));
    }
    if (angleZ != 0.0f) {
        m = MatrixMultiply(m, MatrixRotateZ(radians(angleZ)));
    }
    m = MatrixMultiply(m, MatrixTranslate(-pivot.X, -pivot.Y, -pivot.Z));

    ForEachSelectedBrush([&](int32_t brush) {
        for (Vertex& v : BrushAt(brush).Vertices) {
            const Vec3 q = MatrixTransformPoint(m, v.Position);
            v.Position = Vec3{q.X + pivot.X, q.Y + pivot.Y, q.Z + pivot.Z};
        }
        RecomputeShading(brush);
    });
}

void FlipSelection(bool flipX, bool flipY, bool flipZ)
{
    const Vec3 pivot = SelectionCentre();
    const Matrix4 toPivot = MatrixTranslate(-pivot.X, -pivot.Y, -pivot.Z);
    ForEachSelectedBrush([&](int32_t brush) {
        Brush& b = BrushAt(brush);
        for (Vertex& v : b.Vertices) {
            Vec3 q = MatrixTransformPoint(toPivot, v.Position);
            q = Vec3{flipX ? -q.X : q.X, flipY ? -q.Y : q.Y, flipZ ? -q.Z : q.Z};
            v.Position = Vec3{q.X + pivot.X, q.Y + pivot.Y, q.Z + pivot.Z};
        }
        // One mirror reverses the winding; the exchange turns the faces outward again.
        ReverseWinding(b);
        RecomputeShading(brush);
    });
}

void InvertSelected()
{
    ForEachSelectedBrush([&](int32_t brush) {
        ReverseWinding(BrushAt(brush));
        RecomputeShading(brush);
    });
}
