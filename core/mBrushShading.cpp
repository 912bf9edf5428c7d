// Face normals, smoothed corner normals, texture coordinates and texture assignment.
#include "core/mBrush.h"

#include "core/CoreServices.h"
#include "core/mMatrix3D.h"
#include "core/mNumbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

bool Smoothable(const Face& f)
{
    return f.PolygonId > PolygonBottomCap;
}

const Vec3 Origin{};

// A corner's position; an index outside the brush reads as the origin instead of
// reaching past the vertices.
const Vec3& CornerPosition(const Brush& b, int32_t v)
{
    return v >= 0 && v < b.VertexCount() ? b.Vertices[static_cast<size_t>(v)].Position : Origin;
}

// One smoothable face around a vertex: its normal, the face and which of its corners
// use the vertex (bit k for corner k).
struct VertexFace {
    Vec3 Normal;
    int32_t Face;
    int32_t Corners;
};

// Working memory of the normals pass, kept between calls so that a brush costs no
// allocation once the buffers have grown to its size.
struct FacesByVertex {
    std::vector<int32_t> Start;  // faces of vertex v at Around[Start[v] .. Start[v + 1])
    std::vector<VertexFace> Around;
    std::vector<uint16_t> Masks;  // per face, CornerMasks packed three bits a corner
    std::vector<std::array<int32_t, 3>> V;  // per face, its corners and its normal:
    std::vector<Vec3> Normals;               // compact copies for the second pass
};

// One sum of a corner's list: the list starts with `Start` and goes on with the distinct
// normals around the vertex in order, leaving out entry `Own` (equal to Start as numbers).
struct CornerSum {
    Vec3 Start;
    int32_t Own;
};

struct CornerScratch {
    std::vector<Vec3> Distinct;
    std::vector<int32_t> Own;  // for each face around the vertex, its entry in Distinct
    std::vector<int32_t> Slots;  // hash table of entries in Distinct, -1 where free
    std::vector<CornerSum> Sums;  // one per distinct normal, then one per face of other zero signs
    std::vector<int32_t> SumOf;  // for each face around the vertex, its entry in Sums
    std::vector<int32_t> OtherSigns;  // faces around the vertex that start a sum of their own
    std::vector<Vec3> Totals;  // the result of each entry of Sums
};

struct NormalsScratch {
    FacesByVertex Gathered;
    CornerScratch Corners;
};

NormalsScratch Scratch;

// The corners of a face that use each of its vertices, once per vertex: bits 3k .. 3k + 2
// hold, for corner k, the corners with its index; 0 where the index is out of range or
// an earlier corner's.
uint16_t CornerMasks(const Face& f, int32_t vertexCount)
{
    const auto valid = [&](int32_t v) { return static_cast<uint32_t>(v) < static_cast<uint32_t>(vertexCount); };
    const int32_t a = f.V[0];
    const int32_t b = f.V[1];
    const int32_t c = f.V[2];
    if (a != b && a != c && b != c && valid(a) && valid(b) && valid(c)) {
        return 1 | 2 << 3 | 4 << 6;
    }
    uint32_t mask = 0;
    for (size_t k = 0; k < 3; ++k) {
        const int32_t v = f.V[k];
        if (!valid(v)) {
            continue;
        }
        size_t first = k;
        for (size_t j = 0; j < k; ++j) {
            if (f.V[j] == v) {
                first = j;
                break;
            }
        }
        mask |= 1u << (3 * first + k);
    }
    return static_cast<uint16_t>(mask);
}

// Every face's normal, with its corners' normals set to it, and the smoothable faces
// around every vertex, in increasing face order. The face records are read once; the
// second pass runs over compact copies of what it needs.
void FaceNormalsAndFacesByVertex(Brush& b, FacesByVertex& s)
{
    const int32_t vertexCount = b.VertexCount();
    const size_t faceCount = b.Faces.size();
    // Counts go two places up, so that after the sums Start[v + 1] is where row v
    // begins, and filling it moves it on to where row v ends: to Start[v + 1] itself.
    s.Start.assign(static_cast<size_t>(vertexCount) + 2, 0);
    s.Masks.resize(faceCount);
    s.V.resize(faceCount);
    s.Normals.resize(faceCount);
    for (size_t i = 0; i < faceCount; ++i) {
        Face& f = b.Faces[i];
        f.Normal = TriangleNormal(CornerPosition(b, f.V[0]), CornerPosition(b, f.V[1]), CornerPosition(b, f.V[2]));
        f.VertexNormal = {f.Normal, f.Normal, f.Normal};
        const uint16_t mask = Smoothable(f) ? CornerMasks(f, vertexCount) : 0;
        s.Masks[i] = mask;
        s.V[i] = f.V;
        s.Normals[i] = f.Normal;
        for (size_t k = 0; k < 3; ++k) {
            if ((mask >> (3 * k) & 7) != 0) {
                ++s.Start[static_cast<size_t>(f.V[k]) + 2];
            }
        }
    }
    for (size_t v = 2; v < s.Start.size(); ++v) {
        s.Start[v] += s.Start[v - 1];
    }
    s.Around.resize(static_cast<size_t>(s.Start.back()));
    for (size_t i = 0; i < faceCount; ++i) {
        const uint16_t mask = s.Masks[i];
        if (mask == 0) {
            continue;
        }
        const Vec3 normal = s.Normals[i];
        for (size_t k = 0; k < 3; ++k) {
            const int32_t corners = mask >> (3 * k) & 7;
            if (corners != 0) {
                int32_t& fill = s.Start[static_cast<size_t>(s.V[i][k]) + 1];
                s.Around[static_cast<size_t>(fill++)] = VertexFace{normal, static_cast<int32_t>(i), corners};
            }
        }
    }
}

// The bits a normal is compared by: as numbers, so -0 and +0 are one key. A normal with
// a NaN equals nothing, not even itself, and has no key.
uint32_t KeyBits(float x)
{
    return x == 0.0f ? 0u : std::bit_cast<uint32_t>(x);
}

bool HasNaN(const Vec3& n)
{
    return std::isnan(n.X) || std::isnan(n.Y) || std::isnan(n.Z);
}

uint32_t NormalHash(const Vec3& n)
{
    uint32_t h = KeyBits(n.X) * 0x9E3779B1u ^ KeyBits(n.Y) * 0x85EBCA77u ^ KeyBits(n.Z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

bool SameNormal(const Vec3& a, const Vec3& b)
{
    return (a.X == b.X) & (a.Y == b.Y) & (a.Z == b.Z);
}

bool SameBits(const Vec3& a, const Vec3& b)
{
    return std::bit_cast<uint32_t>(a.X) == std::bit_cast<uint32_t>(b.X) &&
           std::bit_cast<uint32_t>(a.Y) == std::bit_cast<uint32_t>(b.Y) &&
           std::bit_cast<uint32_t>(a.Z) == std::bit_cast<uint32_t>(b.Z);
}

// Around a few faces a search of the distinct normals found so far is quickest.
constexpr size_t SearchedAround = 16;

// The distinct normals around a vertex in order of first appearance, and each face's
// entry among them. Beyond a few faces the entries are found through a hash table, so
// that a vertex shared by many faces costs time in proportion to them.
void GatherDistinct(const VertexFace* around, size_t count, CornerScratch& s)
{
    s.Distinct.resize(count);
    s.Own.resize(count);
    Vec3* known = s.Distinct.data();
    size_t knownCount = 0;
    if (count <= SearchedAround) {
        for (size_t i = 0; i < count; ++i) {
            const Vec3 n = around[i].Normal;
            // The first equal entry, found without a branch per entry: around a vertex of
            // a round brush nearly every normal is new, and early exits only mispredict.
            size_t d = knownCount;
            for (size_t j = knownCount; j-- > 0;) {
                d = SameNormal(known[j], n) ? j : d;
            }
            if (d == knownCount) {
                known[knownCount++] = n;
            }
            s.Own[i] = static_cast<int32_t>(d);
        }
    } else {
        size_t capacity = 64;
        while (capacity < 2 * count) {
            capacity *= 2;
        }
        s.Slots.assign(capacity, -1);
        const size_t mask = capacity - 1;
        for (size_t i = 0; i < count; ++i) {
            const Vec3 n = around[i].Normal;
            if (HasNaN(n)) {
                known[knownCount] = n;
                s.Own[i] = static_cast<int32_t>(knownCount++);
                continue;
            }
            size_t slot = NormalHash(n) & mask;
            while (s.Slots[slot] >= 0 && !SameNormal(known[static_cast<size_t>(s.Slots[slot])], n)) {
                slot = (slot + 1) & mask;
            }
            if (s.Slots[slot] < 0) {
                s.Slots[slot] = static_cast<int32_t>(knownCount);
                known[knownCount++] = n;
            }
            s.Own[i] = s.Slots[slot];
        }
    }
    s.Distinct.resize(knownCount);
}

using FloatLanes = float __attribute__((vector_size(16)));
using IntLanes = int32_t __attribute__((vector_size(16)));
constexpr size_t LaneCount = 4;
constexpr size_t LaneGroups = 4;  // independent chains, to keep the adder busy
constexpr size_t SumsAtOnce = LaneCount * LaneGroups;

struct LaneSums {
    FloatLanes X[LaneGroups];
    FloatLanes Y[LaneGroups];
    FloatLanes Z[LaneGroups];
};

inline void AddToLanes(FloatLanes& x, FloatLanes& y, FloatLanes& z, FloatLanes vx, FloatLanes vy, FloatLanes vz)
{
    x += vx;
    y += vy;
    z += vz;
}

// distinct[from .. to) added to every lane, with the sums held in registers throughout.
void AddToAllLanes(LaneSums& sums, const Vec3* distinct, size_t from, size_t to)
{
    FloatLanes x0 = sums.X[0], x1 = sums.X[1], x2 = sums.X[2], x3 = sums.X[3];
    FloatLanes y0 = sums.Y[0], y1 = sums.Y[1], y2 = sums.Y[2], y3 = sums.Y[3];
    FloatLanes z0 = sums.Z[0], z1 = sums.Z[1], z2 = sums.Z[2], z3 = sums.Z[3];
    for (size_t j = from; j < to; ++j) {
        // Spread lane by lane: 0 + v would turn -0 into +0.
        const Vec3 v = distinct[j];
        const FloatLanes vx{v.X, v.X, v.X, v.X};
        const FloatLanes vy{v.Y, v.Y, v.Y, v.Y};
        const FloatLanes vz{v.Z, v.Z, v.Z, v.Z};
        AddToLanes(x0, y0, z0, vx, vy, vz);
        AddToLanes(x1, y1, z1, vx, vy, vz);
        AddToLanes(x2, y2, z2, vx, vy, vz);
        AddToLanes(x3, y3, z3, vx, vy, vz);
    }
    sums = LaneSums{{x0, x1, x2, x3}, {y0, y1, y2, y3}, {z0, z1, z2, z3}};
}

// Each sum's list added up as floats in list order: its start, then every distinct
// normal but its own. The lists of a vertex are the same but for one entry, yet a float
// sum depends on its order, so every list is summed in full; sums run side by side in
// lanes, and a lane adds -0 (which changes no float) in place of its own entry. Sums are
// taken in increasing Own, so that only the stretch between the first and the last Own
// of a batch needs the mask.
void SumLists(const std::vector<Vec3>& distinct, const std::vector<CornerSum>& sums, std::vector<Vec3>& totals)
{
    totals.resize(sums.size());
    const size_t d = distinct.size();
    for (size_t first = 0; first < sums.size(); first += SumsAtOnce) {
        const size_t n = std::min(SumsAtOnce, sums.size() - first);
        LaneSums lanes;
        FloatLanes* x = lanes.X;
        FloatLanes* y = lanes.Y;
        FloatLanes* z = lanes.Z;
        IntLanes own[LaneGroups];
        int32_t lowest = std::numeric_limits<int32_t>::max();
        int32_t highest = -1;
        for (size_t g = 0; g < LaneGroups; ++g) {
            for (size_t l = 0; l < LaneCount; ++l) {
                const size_t k = g * LaneCount + l;
                const CornerSum c = k < n ? sums[first + k] : CornerSum{Vec3{}, -1};
                x[g][l] = c.Start.X;
                y[g][l] = c.Start.Y;
                z[g][l] = c.Start.Z;
                own[g][l] = c.Own;
                if (k < n) {
                    lowest = std::min(lowest, c.Own);
                    highest = std::max(highest, c.Own);
                }
            }
        }
        const size_t low = static_cast<size_t>(lowest);
        const size_t high = static_cast<size_t>(highest) + 1;
        AddToAllLanes(lanes, distinct.data(), 0, low);
        const IntLanes negativeZero = IntLanes{} + std::bit_cast<int32_t>(-0.0f);
        for (size_t j = low; j < high; ++j) {
            const Vec3 v = distinct[j];
            const IntLanes vx = IntLanes{} + std::bit_cast<int32_t>(v.X);
            const IntLanes vy = IntLanes{} + std::bit_cast<int32_t>(v.Y);
            const IntLanes vz = IntLanes{} + std::bit_cast<int32_t>(v.Z);
            for (size_t g = 0; g < LaneGroups; ++g) {
                const IntLanes skip = own[g] == static_cast<int32_t>(j);
                x[g] += reinterpret_cast<FloatLanes>((vx & ~skip) | (negativeZero & skip));
                y[g] += reinterpret_cast<FloatLanes>((vy & ~skip) | (negativeZero & skip));
                z[g] += reinterpret_cast<FloatLanes>((vz & ~skip) | (negativeZero & skip));
            }
        }
        AddToAllLanes(lanes, distinct.data(), high, d);
        for (size_t k = 0; k < n; ++k) {
            totals[first + k] = Vec3{x[k / LaneCount][k % LaneCount], y[k / LaneCount][k % LaneCount],
                                     z[k / LaneCount][k % LaneCount]};
        }
    }
}

Vec3 Sum(const Vec3& a, const Vec3& b)
{
    return Vec3{a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

// The sum of every face's list at a vertex of few faces, one face after the other.
void SumListsOfFewFaces(const VertexFace* around, size_t count, CornerScratch& s)
{
    const Vec3* distinct = s.Distinct.data();
    const size_t distinctCount = s.Distinct.size();
    s.Totals.resize(count);
    s.SumOf.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t own = static_cast<size_t>(s.Own[i]);
        Vec3 sum = around[i].Normal;
        for (size_t d = 0; d < own; ++d) {
            sum = Sum(sum, distinct[d]);
        }
        for (size_t d = own + 1; d < distinctCount; ++d) {
            sum = Sum(sum, distinct[d]);
        }
        s.Totals[i] = sum;
        s.SumOf[i] = static_cast<int32_t>(i);
    }
}

// The sum of every face's list at a vertex of many faces: one sum per distinct normal,
// shared by the faces whose normal has its bits, and one for each face whose normal
// differs from its entry in the sign of a zero, after the entries' in increasing Own.
void SumListsOfManyFaces(const VertexFace* around, size_t count, CornerScratch& s)
{
    const size_t distinctCount = s.Distinct.size();
    s.Sums.resize(distinctCount);
    for (size_t j = 0; j < distinctCount; ++j) {
        s.Sums[j] = CornerSum{s.Distinct[j], static_cast<int32_t>(j)};
    }
    s.SumOf.resize(count);
    s.OtherSigns.clear();
    for (size_t i = 0; i < count; ++i) {
        const int32_t own = s.Own[i];
        s.SumOf[i] = own;
        if (!SameBits(around[i].Normal, s.Distinct[static_cast<size_t>(own)])) {
            s.OtherSigns.push_back(static_cast<int32_t>(i));
        }
    }
    std::stable_sort(s.OtherSigns.begin(), s.OtherSigns.end(),
                     [&](int32_t a, int32_t c) { return s.Own[static_cast<size_t>(a)] < s.Own[static_cast<size_t>(c)]; });
    for (const int32_t i : s.OtherSigns) {
        s.SumOf[static_cast<size_t>(i)] = static_cast<int32_t>(s.Sums.size());
        s.Sums.push_back(CornerSum{around[i].Normal, s.Own[static_cast<size_t>(i)]});
    }
    SumLists(s.Distinct, s.Sums, s.Totals);
}

// The corner normals at one vertex. Each smoothable corner takes the mean of the
// distinct normals of the smoothable faces sharing the vertex, its own face's first.
// The distinct normals around a vertex, in order of first appearance, are the same for
// every face there: a face's list is its own normal followed by them, less the one
// equal to its own.
void SmoothCornersAt(Brush& b, const VertexFace* around, size_t count, CornerScratch& s)
{
    GatherDistinct(around, count, s);
    if (count <= SearchedAround) {
        SumListsOfFewFaces(around, count, s);
    } else {
        SumListsOfManyFaces(around, count, s);
    }
    // Float division gives the same result as dividing in double and rounding: the sum
    // and the count are floats, and a double holds twice a float's digits.
    const float listSize = static_cast<float>(s.Distinct.size());
    for (size_t i = 0; i < count; ++i) {
        const Vec3 sum = s.Totals[static_cast<size_t>(s.SumOf[i])];
        const Vec3 mean{sum.X / listSize, sum.Y / listSize, sum.Z / listSize};
        Face& f = b.Faces[static_cast<size_t>(around[i].Face)];
        for (size_t k = 0; k < 3; ++k) {
            if ((around[i].Corners & (1 << k)) != 0) {
                f.VertexNormal[k] = mean;
            }
        }
    }
}

// Which coordinate of a position U or V follows, and with which sign.
struct Projection {
    int UAxis;
    double USign;
    int VAxis;
    double VSign;
};

Projection ProjectionFor(const Vec3& n)
{
    const float ax = std::fabs(n.X);
    const float ay = std::fabs(n.Y);
    const float az = std::fabs(n.Z);
    if (ax < ay && az < ay) {
        return {0, 1.0, 2, n.Y >= 0.0f ? -1.0 : 1.0};
    }
    if (az < ax) {
        return {2, n.X >= 0.0f ? -1.0 : 1.0, 1, 1.0};
    }
    return {0, n.Z >= 0.0f ? 1.0 : -1.0, 1, 1.0};
}

// a / b, or 0 where b is 0: a texture of no size or a brush of no extent must never put
// an infinity or NaN into the coordinates.
double SafeRatio(double a, double b)
{
    return b == 0.0 ? 0.0 : a / b;
}

}  // namespace

namespace {

// An edge or the cross product beyond a float (a brush near the float range): the same
// direction taken in double from edges scaled down by their largest component, so that a
// finite triangle never gets an infinite or NaN normal.
Vec3 HugeTriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c)
{
    double e1[3] = {double(a.X) - c.X, double(a.Y) - c.Y, double(a.Z) - c.Z};
    double e2[3] = {double(b.X) - c.X, double(b.Y) - c.Y, double(b.Z) - c.Z};
    double scale = 0.0;
    for (int i = 0; i < 3; ++i) {
        scale = std::max({scale, std::fabs(e1[i]), std::fabs(e2[i])});
    }
    if (!std::isfinite(scale) || scale == 0.0) {
        return Vec3{0.0f, 0.0f, 0.0f};
    }
    for (int i = 0; i < 3; ++i) {
        e1[i] /= scale;
        e2[i] /= scale;
    }
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[1] * n[1] + n[0] * n[0] + n[2] * n[2]);
    if (length == 0.0) {
        return Vec3{0.0f, 0.0f, 0.0f};
    }
    return Vec3{ToFloat32(n[0] / length), ToFloat32(n[1] / length), ToFloat32(n[2] / length)};
}

}  // namespace

Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 e1 = VectorBetween(c, a);
    const Vec3 e2 = VectorBetween(c, b);
    // The cross product is rounded to floats before it is measured and divided.
    Vec3 n{ToFloat32(double(e1.Y) * e2.Z - double(e1.Z) * e2.Y), ToFloat32(double(e1.Z) * e2.X - double(e1.X) * e2.Z),
           ToFloat32(double(e1.X) * e2.Y - double(e1.Y) * e2.X)};
    const double length = std::sqrt(double(n.Y) * n.Y + double(n.X) * n.X + double(n.Z) * n.Z);
    if (!std::isfinite(length)) {
        return HugeTriangleNormal(a, b, c);
    }
    if (length != 0.0) {
        n = Vec3{ToFloat32(n.X / length), ToFloat32(n.Y / length), ToFloat32(n.Z / length)};
    }
    return n;
}

void ComputeBrushNormals(int32_t brush)
{
    ComputeNormalsOfBrush(BrushAt(brush));
}

void ComputeNormalsOfBrush(Brush& b)
{
    FacesByVertex& gathered = Scratch.Gathered;
    CornerScratch& scratch = Scratch.Corners;
    FaceNormalsAndFacesByVertex(b, gathered);
    for (size_t v = 0; v < b.Vertices.size(); ++v) {
        const size_t first = static_cast<size_t>(gathered.Start[v]);
        const size_t count = static_cast<size_t>(gathered.Start[v + 1]) - first;
        if (count > 0) {
            SmoothCornersAt(b, gathered.Around.data() + first, count, scratch);
        }
    }
}

void RecalcNormalsOfSelected()
{
    ForEachSelectedBrush(ComputeBrushNormals);
}

void ComputeTextureCoords(int32_t brush)
{
    Vec3 min;
    Vec3 max;
    GetBrushBounds(brush, min, max);
    const Vec3 extent = VectorBetween(min, max);
    const TextureCatalog& textures = Textures();
    // 512 texels cover GlobalScale world units.
    const double texelsPerUnit = 512.0 / double(Settings.GlobalScale);

    // Faces of a brush mostly share one texture: ask the texture list once per change.
    int32_t sizedTexture = 0;
    float su = 0.0f;
    float sv = 0.0f;
    const auto sizeFor = [&](int32_t texture) {
        sizedTexture = texture;
        su = ToFloat32(textures.TextureWidth(texture) / texelsPerUnit);
        sv = ToFloat32(textures.TextureHeight(texture) / texelsPerUnit);
    };
    Brush& b = BrushAt(brush);
    if (!b.Faces.empty()) {
        sizeFor(b.Faces.front().TextureIndex);
    }
    for (Face& f : b.Faces) {
        const Projection proj = ProjectionFor(f.Normal);
        if (f.TextureIndex != sizedTexture) {
            sizeFor(f.TextureIndex);
        }
        std::array<double, 3> u{};
        std::array<double, 3> v{};
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& p = CornerPosition(b, f.V[k]);
            const double pu = VectorComponent(p, proj.UAxis);
            const double pv = VectorComponent(p, proj.VAxis);
            if (f.LocalCoords) {
                const double du = proj.USign * (pu - VectorComponent(min, proj.UAxis));
                const double dv = proj.VSign * (pv - VectorComponent(min, proj.VAxis));
                const double eu = VectorComponent(extent, proj.UAxis);
                const double ev = VectorComponent(extent, proj.VAxis);
                u[k] = eu == 0.0 ? 0.0 : du / eu * f.RepeatX + f.OffsetX;
                v[k] = ev == 0.0 ? 0.0 : dv / ev * f.RepeatY + f.OffsetY;
            } else {
                u[k] = SafeRatio(proj.USign * pu, su);
                v[k] = SafeRatio(proj.VSign * pv, sv);
            }
            if (f.Flipped) {
                v[k] = -v[k];
            }
            if (f.Mirrored) {
                u[k] = -u[k];
            }
            f.UV[k] = TexCoord{ToFloat32(u[k]), ToFloat32(v[k])};
        }
        if (f.TextureRotation > 0) {
            const Matrix4 r = MatrixRotateZ(ToFloat32(DegToRad(f.TextureRotation)));
            for (TexCoord& t : f.UV) {
                const Vec3 turned = MatrixTransformPoint(r, MakeVector(t.U, t.V, 0.0f));
                t = TexCoord{turned.X, turned.Y};
            }
        }
    }
}

void RecalcTexCoordsOfSelected()
{
    ForEachSelectedBrush(ComputeTextureCoords);
}

void SetBrushTexture(int32_t brush)
{
    const int32_t selected = Textures().Selected();
    for (Face& f : BrushAt(brush).Faces) {
        f.TextureIndex = selected;
    }
}

void ApplyTextureToSelectedBrushes()
{
    ForEachSelectedBrush(SetBrushTexture);
}

void ApplyTextureToSelectedFaces()
{
    const int32_t selected = Textures().Selected();
    ForEachSelectedBrush([&](int32_t brush) {
        // A brush counts as changed when it has a selected face, even one that already
        // had the texture.
        bool changed = false;
        for (Face& f : BrushAt(brush).Faces) {
            if (f.Selected) {
                f.TextureIndex = selected;
                changed = true;
            }
        }
        if (changed) {
            ComputeTextureCoords(brush);
        }
    });
}
