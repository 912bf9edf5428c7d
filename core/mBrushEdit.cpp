// Moves with grid snap, bounds, rotation, flip and inversion of the selection.
#include "core/mBrush.h"

#include "core/mMatrix3D.h"
#include "core/mNumbers.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Moves positions by one delta. Snapping costs more than the rest of a move, and a scene
// holds few distinct coordinates (triangles share corners, brushes line up), so each
// value is snapped once per move and looked up after that.
class Mover {
public:
    explicit Mover(const Vec3& delta) : delta_(delta)
    {
        if (Settings.SnapToGrid) {
            // Every slot starts as the entry of +0, so each one is always valid.
            slots_.assign(SlotCount, Slot{0u, SnapScalar(0.0f)});
        }
    }

    Vec3 Moved(const Vec3& p)
    {
        const Vec3 moved = VectorBetween(delta_, p);  // p - delta
        if (!Settings.SnapToGrid) {
            return moved;
        }
        return Vec3{Snap(moved.X), Snap(moved.Y), Snap(moved.Z)};
    }

private:
    static constexpr int SlotBits = 12;
    static constexpr size_t SlotCount = size_t{1} << SlotBits;
    struct Slot {
        uint32_t Bits;
        float Snapped;
    };

    float Snap(float c)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &c, sizeof bits);
        Slot& slot = slots_[(bits * 2654435761u) >> (32 - SlotBits)];
        if (slot.Bits != bits) {
            slot = Slot{bits, SnapScalar(c)};
        }
        return slot.Snapped;
    }

    Vec3 delta_;
    std::vector<Slot> slots_;
};

// How far a vertex travelled on each axis, and the size of its coordinates there, which
// bounds the rounding of the stored floats in that travel.
struct Travel {
    double Step[3];
    double Size[3];
};

Travel TravelOf(const Vec3& from, const Vec3& to)
{
    return Travel{{double(to.X) - from.X, double(to.Y) - from.Y, double(to.Z) - from.Z},
                  {std::fabs(from.X) + std::fabs(to.X), std::fabs(from.Y) + std::fabs(to.Y),
                   std::fabs(from.Z) + std::fabs(to.Z)}};
}

// The same travel up to rounding: a vertex on the grid moved by whole steps, or no snap.
bool SameTravel(const Travel& a, const Travel& b)
{
    for (int k = 0; k < 3; ++k) {
        if (!(std::fabs(a.Step[k] - b.Step[k]) <= FLT_EPSILON * (a.Size[k] + b.Size[k]))) {
            return false;
        }
    }
    return true;
}

void ResetBounds(Vec3& min, Vec3& max)
{
    min = Vec3{EmptyBoundsMin, EmptyBoundsMin, EmptyBoundsMin};
    max = Vec3{EmptyBoundsMax, EmptyBoundsMax, EmptyBoundsMax};
}

bool HasNaN(const Vec3& p)
{
    return std::isnan(p.X) || std::isnan(p.Y) || std::isnan(p.Z);
}

// Each bound takes a coordinate strictly beyond it.
template <class Lower, class Higher>
void Widen(const Brush& b, Vec3& lo, Vec3& hi, Lower lower, Higher higher)
{
    for (const Vertex& v : b.Vertices) {
        const Vec3& p = v.Position;
        lo = Vec3{lower(lo.X, p.X), lower(lo.Y, p.Y), lower(lo.Z, p.Z)};
        hi = Vec3{higher(hi.X, p.X), higher(hi.Y, p.Y), higher(hi.Z, p.Z)};
    }
}

// Widens the bounds by the brush's vertices; `empty` is true until the first vertex,
// which sets them outright so that brushes beyond the sentinels get their true bounds.
void AddToBounds(const Brush& b, Vec3& min, Vec3& max, bool& empty)
{
    if (b.Vertices.empty()) {
        return;
    }
    // Local copies: the results may not live in the brush, but the compiler cannot know.
    const Vec3 seedLo = empty ? b.Vertices.front().Position : min;
    const Vec3 seedHi = empty ? b.Vertices.front().Position : max;
    empty = false;
    Vec3 lo = seedLo;
    Vec3 hi = seedHi;
    // std::min and std::max never take a NaN coordinate (a damaged file), but a bound
    // seeded with one would stay NaN, and so would a pivot taken from it: then the
    // brush is gone over again with bounds that give way while they are NaN.
    Widen(b, lo, hi, [](float a, float c) { return std::min(a, c); }, [](float a, float c) { return std::max(a, c); });
    if (HasNaN(lo) || HasNaN(hi)) {
        lo = seedLo;
        hi = seedHi;
        Widen(
            b, lo, hi, [](float a, float c) { return c < a || std::isnan(a) ? c : a; },
            [](float a, float c) { return c > a || std::isnan(a) ? c : a; });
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

// For the moves' inner loop, where a branch per component costs.
bool FiniteWithoutBranches(const Vec3& p)
{
    return (std::fabs(p.X) <= FLT_MAX) & (std::fabs(p.Y) <= FLT_MAX) & (std::fabs(p.Z) <= FLT_MAX);
}

// The old positions of a brush move, kept between moves so that a drag allocates once.
std::vector<Vec3> OldPositions;

}  // namespace

bool MoveSelectedBrushes(const Vec3& delta)
{
    Mover mover(delta);
    // The old positions are kept aside until the whole move is known to be sound, and
    // the faces of every brush whose normals it recomputes.
    std::vector<Vec3>& old = OldPositions;
    size_t total = 0;
    ForEachSelectedBrush([&](int32_t brush) { total += BrushAt(brush).Vertices.size(); });
    old.resize(total);
    size_t kept = 0;
    std::vector<std::pair<int32_t, std::vector<Face>>> renormalised;
    bool held = true;
    // Without the snap every vertex travels by Delta, up to rounding: nothing to compare.
    const bool snap = Settings.SnapToGrid;
    for (int32_t brush = 0; brush < BrushCount() && held; ++brush) {
        Brush& b = BrushAt(brush);
        if (!b.Selected) {
            continue;
        }
        const size_t first = kept;
        bool alike = true;
        bool spoilt = false;
        Travel firstTravel{};
        for (size_t i = 0; i < b.Vertices.size(); ++i) {
            Vertex& v = b.Vertices[i];
            const Vec3 from = v.Position;
            old[kept++] = from;
            v.Position = mover.Moved(from);
            // A position already damaged does not stop the move; a new one does.
            spoilt |= !FiniteWithoutBranches(v.Position) & FiniteWithoutBranches(from);
            if (i == 0) {
                firstTravel = TravelOf(from, v.Position);
            } else if (snap && alike) {
                alike = SameTravel(firstTravel, TravelOf(from, v.Position));
            }
        }
        held = !spoilt;
        // The snap pulled the vertices by different amounts: the faces turned with them.
        if (held && snap && !alike) {
            renormalised.emplace_back(brush, b.Faces);
            ComputeBrushNormals(brush);
            if (!BrushIsFinite(b)) {
                Brush before = b;
                for (size_t i = 0; i < before.Vertices.size(); ++i) {
                    before.Vertices[i].Position = old[first + i];
                }
                before.Faces = renormalised.back().second;
                held = !GainsNonFinite(before, b);
            }
        }
    }
    if (held) {
        return true;
    }
    // Back as it was: the old positions, and the faces of the brushes renormalised.
    size_t next = 0;
    for (int32_t brush = 0; brush < BrushCount() && next < kept; ++brush) {
        Brush& b = BrushAt(brush);
        if (b.Selected) {
            for (size_t i = 0; i < b.Vertices.size() && next < kept; ++i) {
                b.Vertices[i].Position = old[next++];
            }
        }
    }
    for (auto& [brush, faces] : renormalised) {
        BrushAt(brush).Faces = std::move(faces);
    }
    return false;
}

void MoveSelectedVertices(const Vec3& delta)
{
    Mover mover(delta);
    ForEachSelectedBrush([&](int32_t brush) {
        for (Vertex& v : BrushAt(brush).Vertices) {
            if (v.Selected) {
                v.Position = mover.Moved(v.Position);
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

// ---- Edits held whole --------------------------------------------------------------

bool GainsNonFinite(const Brush& before, const Brush& after)
{
    if (BrushIsFinite(after)) {
        return false;
    }
    if (BrushIsFinite(before) || before.Vertices.size() != after.Vertices.size() ||
        before.Faces.size() != after.Faces.size()) {
        return true;
    }
    for (size_t i = 0; i < after.Vertices.size(); ++i) {
        const Vec3& was = before.Vertices[i].Position;
        const Vec3& now = after.Vertices[i].Position;
        if ((std::isfinite(was.X) && !std::isfinite(now.X)) || (std::isfinite(was.Y) && !std::isfinite(now.Y)) ||
            (std::isfinite(was.Z) && !std::isfinite(now.Z))) {
            return true;
        }
    }
    for (size_t i = 0; i < after.Faces.size(); ++i) {
        const Face& was = before.Faces[i];
        const Face& now = after.Faces[i];
        if ((NonFiniteMappingValues(now) & ~NonFiniteMappingValues(was)) != 0 ||
            (FaceNormalsAreFinite(was) && !FaceNormalsAreFinite(now))) {
            return true;
        }
    }
    return false;
}

bool TryEditOfSelected(const std::function<void()>& edit, const std::function<bool()>& beforeCommit)
{
    std::vector<int32_t> edited;
    std::vector<Brush> before;
    ForEachSelectedBrush([&](int32_t brush) {
        edited.push_back(brush);
        before.push_back(BrushAt(brush));
    });
    edit();
    bool held = true;
    for (size_t i = 0; i < edited.size() && held; ++i) {
        held = !GainsNonFinite(before[i], BrushAt(edited[i]));
    }
    // Either way the brushes change places with their copies: back for good, or for the
    // snapshot of the state before the edit.
    const auto exchange = [&] {
        for (size_t i = 0; i < edited.size(); ++i) {
            std::swap(BrushAt(edited[i]), before[i]);
        }
    };
    exchange();
    if (!held) {
        return false;
    }
    if (beforeCommit && !beforeCommit()) {
        return false;
    }
    exchange();
    return true;
}

bool KeepNewBrushIfFinite(int32_t brush, const std::function<bool()>& beforeCommit)
{
    assert(brush == BrushCount() - 1);
    Brush made = std::move(BrushAt(brush));
    Scene.Brushes.pop_back();
    if (!BrushIsFinite(made) || (beforeCommit && !beforeCommit())) {
        return false;
    }
    Scene.Brushes.push_back(std::move(made));
    return true;
}
