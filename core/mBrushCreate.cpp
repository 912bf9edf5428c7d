// Box (prism), cone and sphere generators.
#include "core/mBrush.h"

#include "core/mNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct RingPoint {
    float X;
    float Z;
};

// The N ring points in the XZ rectangle of the two corners, in ring order.
std::vector<RingPoint> RingLayout(const Vec3& p1, const Vec3& p2, int32_t n)
{
    const double x1 = p1.X;
    const double z1 = p1.Z;
    const double dx = double(p2.X) - x1;
    const double dz = double(p2.Z) - z1;
    const auto xAt = [&](double f) { return ToFloat32(x1 + f * dx); };
    const auto zAt = [&](double f) { return ToFloat32(z1 + f * dz); };
    switch (n) {
    case 3:
        return {{p1.X, p1.Z}, {p1.X, p2.Z}, {p2.X, p2.Z}};
    case 4:
        return {{p1.X, p1.Z}, {p1.X, p2.Z}, {p2.X, p2.Z}, {p2.X, p1.Z}};
    case 5:
        return {{xAt(0.5), p1.Z}, {p1.X, zAt(0.5)}, {xAt(0.25), p2.Z}, {xAt(0.75), p2.Z}, {p2.X, zAt(0.5)}};
    case 6:
        return {{xAt(0.3), p1.Z}, {p1.X, zAt(0.5)}, {xAt(0.3), p2.Z},
                {xAt(0.7), p2.Z}, {p2.X, zAt(0.5)}, {xAt(0.7), p1.Z}};
    default:
        break;
    }
    // The ellipse inscribed in the rectangle, from 45 degrees with decreasing angle.
    std::vector<RingPoint> ring;
    if (n <= 0) {
        return ring;
    }
    ring.reserve(static_cast<size_t>(n));
    const float hx = ToFloat32(0.5 * dx);
    const float hz = ToFloat32(0.5 * dz);
    const float step = ToFloat32(360.0 / n);
    float a = 45.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float r = ToFloat32(DegToRad(a));
        const double x = (x1 + hx) + double(hx) * std::cos(double(r));
        const double z = (z1 + hz) + double(hz) * std::sin(double(r));
        ring.push_back({ToFloat32(RoundHalfEven(x, 2)), ToFloat32(RoundHalfEven(z, 2))});
        a = ToFloat32(double(a) - step);
        if (a < 0.0f) {
            a = ToFloat32(double(a) + 360.0);
        }
    }
    return ring;
}

// The cap passes (step, limit) in order; a pass runs when N exceeds its threshold.
struct CapPass {
    int32_t Above;  // runs when N > Above
    int32_t Step;
    int32_t Limit;
};
constexpr std::array<CapPass, 5> CapPasses = {{{2, 1, 5}, {5, 2, 9}, {9, 4, 17}, {17, 8, 33}, {33, 16, 65}}};

void TriangulateCap(int32_t brush, int32_t n, int32_t polygonId)
{
    for (const CapPass& pass : CapPasses) {
        if (n > pass.Above) {
            TriangulateRing(brush, pass.Step, pass.Limit, polygonId);
        }
    }
}

void FinishBrush(int32_t brush)
{
    ComputeBrushNormals(brush);
    SetBrushTexture(brush);
    ComputeTextureCoords(brush);
}

uint32_t FloatBits(float f)
{
    const float folded = f + 0.0f;  // -0 and +0 are the same position
    uint32_t bits;
    std::memcpy(&bits, &folded, sizeof bits);
    return bits;
}

// For every point, the index of the first point at exactly the same position (as floats:
// -0 equals +0), or -1 for a point with a NaN, which equals nothing, itself included.
std::vector<int32_t> FirstEqualPoint(const std::vector<Vec3>& points)
{
    size_t capacity = 16;
    while (capacity < 2 * points.size()) {
        capacity *= 2;
    }
    const size_t mask = capacity - 1;
    std::vector<int32_t> slots(capacity, -1);  // open addressing, linear probing
    std::vector<int32_t> first(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i];
        if (std::isnan(p.X) || std::isnan(p.Y) || std::isnan(p.Z)) {
            first[i] = -1;
            continue;
        }
        first[i] = static_cast<int32_t>(i);
        uint64_t h = FloatBits(p.X);
        h = (h * 0x9E3779B97F4A7C15ull) ^ FloatBits(p.Y);
        h = (h * 0x9E3779B97F4A7C15ull) ^ FloatBits(p.Z);
        h *= 0x9E3779B97F4A7C15ull;
        size_t slot = static_cast<size_t>(h >> 32) & mask;
        while (slots[slot] >= 0 && !SameVector(points[static_cast<size_t>(slots[slot])], p)) {
            slot = (slot + 1) & mask;
        }
        if (slots[slot] < 0) {
            slots[slot] = static_cast<int32_t>(i);
        } else {
            first[i] = slots[slot];
        }
    }
    return first;
}

size_t SphereBandPointCount(int32_t n) { return 2 * static_cast<size_t>(n) + 2; }
size_t SphereCornerCount(int32_t n) { return 6 * static_cast<size_t>(n) * static_cast<size_t>(n); }

// ---- Sphere phases -----------------------------------------------------------------

// Band i holds 2N + 2 points: upper (latitude i + 1) and lower (latitude i) in turn, for
// longitudes 0 .. N, on the sphere of centre c and radius r.
std::vector<Vec3> SphereBandPoints(const Vec3& c, double r, int32_t n)
{
    constexpr double TwoPi = 6.28318530717958;
    constexpr double HalfPi = Pi / 2.0;
    // Latitude m runs from the south pole (m = 0) to the north pole (m = N): the upper
    // latitude of band i is the lower one of band i + 1, computed by the same expression.
    const size_t count = static_cast<size_t>(n) + 1;
    std::vector<double> cosLat(count), sinLat(count), cosLon(count), sinLon(count);
    for (size_t m = 0; m < count; ++m) {
        const double lat = static_cast<double>(m) * TwoPi / (2.0 * n) - HalfPi;
        const double lon = TwoPi - static_cast<double>(m) * TwoPi / n;
        cosLat[m] = std::cos(lat);
        sinLat[m] = std::sin(lat);
        cosLon[m] = std::cos(lon);
        sinLon[m] = std::sin(lon);
    }
    const auto point = [&](size_t lat, size_t lon) {
        const float ux = ToFloat32(cosLat[lat] * cosLon[lon]);
        const float uy = ToFloat32(sinLat[lat]);
        const float uz = ToFloat32(cosLat[lat] * sinLon[lon]);
        return Vec3{ToFloat32(c.X + r * ux), ToFloat32(c.Y + r * uy), ToFloat32(c.Z + r * uz)};
    };
    std::vector<Vec3> points;
    points.reserve(SphereBandPointCount(n) * static_cast<size_t>(n));
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        for (size_t j = 0; j < count; ++j) {
            points.push_back(point(i + 1, j));
            points.push_back(point(i, j));
        }
    }
    return points;
}

// Each triangle corner becomes a fresh vertex; the result says which point each copies.
// Band i, quad k uses the points q .. q + 3 (q = i (2N + 2) + 2k) as (q, q + 1, q + 2)
// and (q + 3, q + 2, q + 1).
std::vector<int32_t> SphereCornerSources(int32_t n)
{
    const size_t bandPoints = SphereBandPointCount(n);
    std::vector<int32_t> source;
    source.reserve(SphereCornerCount(n));
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
            const int32_t q = static_cast<int32_t>(i * bandPoints + 2 * k);
            for (const int32_t d : {0, 1, 2, 3, 2, 1}) {
                source.push_back(q + d);
            }
        }
    }
    return source;
}

// Weld: every corner is pointed at the lowest-indexed vertex at exactly its position.
// Vertices copying one point share a position, so it is enough to group the points.
std::vector<int32_t> WeldCorners(const std::vector<Vec3>& points, const std::vector<int32_t>& source)
{
    const std::vector<int32_t> firstEqual = FirstEqualPoint(points);
    std::vector<int32_t> lowest(points.size(), -1);  // per group, the lowest vertex using it
    for (size_t v = 0; v < source.size(); ++v) {
        const int32_t group = firstEqual[static_cast<size_t>(source[v])];
        if (group >= 0 && lowest[static_cast<size_t>(group)] < 0) {
            lowest[static_cast<size_t>(group)] = static_cast<int32_t>(v);
        }
    }
    std::vector<int32_t> welded(source.size());
    for (size_t v = 0; v < source.size(); ++v) {
        const int32_t group = firstEqual[static_cast<size_t>(source[v])];
        welded[v] = group >= 0 ? lowest[static_cast<size_t>(group)] : static_cast<int32_t>(v);
    }
    return welded;
}

// The records as AddVertex and AddFace would append them, the corners welded.
void AppendSphereRecords(Brush& brush, const std::vector<Vec3>& points, const std::vector<int32_t>& source,
                         const std::vector<int32_t>& welded, int32_t n)
{
    const size_t vertexCount = source.size();
    const int32_t bandPoints = static_cast<int32_t>(SphereBandPointCount(n));
    brush.Vertices.reserve(vertexCount);
    for (const int32_t p : source) {
        brush.Vertices.push_back(Vertex{false, points[static_cast<size_t>(p)]});
    }
    brush.Faces.reserve(vertexCount / 3);
    for (size_t v = 0; v < vertexCount; v += 3) {
        const size_t t = v / 3;  // triangle 2k or 2k + 1 of band i
        const int32_t i = static_cast<int32_t>(t / (2 * static_cast<size_t>(n)));
        const int32_t k = static_cast<int32_t>(t % (2 * static_cast<size_t>(n)) / 2);
        Face& f = brush.Faces.emplace_back();
        f.V = {welded[v], welded[v + 1], welded[v + 2]};
        f.PolygonId = PolygonFirstSide + 2 * k + i * bandPoints;
    }
}

}  // namespace

void TriangulateRing(int32_t brush, int32_t step, int32_t limit, int32_t polygonId)
{
    const Brush& b = BrushAt(brush);
    const int32_t n = b.Kind == BrushKindBox ? b.VertexCount() / 2 : b.VertexCount();
    int32_t a = 0;
    bool wrapped = false;
    for (int32_t x = 0; x <= n - 1; x += 2 * step) {
        int32_t bIndex = a + step;
        if (bIndex >= n) {
            if (n != limit) {
                break;
            }
            bIndex = 0;
            wrapped = true;
        }
        int32_t c = bIndex + step + (wrapped ? step : 0);
        if (c >= n) {
            c = 0;
        }
        AddFace(brush, a, bIndex, c, polygonId);
        a = c;
    }
}

int32_t CreateBrush(const Vec3& p1, const Vec3& p2, int32_t sides)
{
    switch (Settings.BaseShape) {
    case BrushKindBox:
        return CreatePrismBrush(p1, p2, sides);
    case BrushKindCone:
        return CreateConeBrush(p1, p2, sides);
    case BrushKindSphere:
        return CreateSphereBrush(p1, p2, sides);
    default:
        return -1;
    }
}

int32_t CreatePrismBrush(const Vec3& p1, const Vec3& p2, int32_t n)
{
    const int32_t b = AddBrush();
    BrushAt(b).Kind = BrushKindBox;
    const float yTop = std::max(p1.Y, p2.Y);
    const float yBottom = std::min(p1.Y, p2.Y);
    const std::vector<RingPoint> ring = RingLayout(p1, p2, n);
    for (const RingPoint& r : ring) {
        AddVertex(b, Vec3{r.X, yTop, r.Z});
    }
    for (const RingPoint& r : ring) {
        AddVertex(b, Vec3{r.X, yBottom, r.Z});
    }
    TriangulateCap(b, n, PolygonTopCap);
    const int32_t topCount = BrushAt(b).FaceCount();
    for (int32_t t = topCount - 1; t >= 0; --t) {
        const std::array<int32_t, 3> v = BrushAt(b).Faces[static_cast<size_t>(t)].V;
        AddFace(b, v[2] + n, v[1] + n, v[0] + n, PolygonBottomCap);
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = i + 1 == n ? 0 : i + 1;
        AddFace(b, i, i + n, j + n, PolygonFirstSide + i);
        AddFace(b, j + n, j, i, PolygonFirstSide + i);
    }
    FinishBrush(b);
    return b;
}

int32_t CreateConeBrush(const Vec3& p1, const Vec3& p2, int32_t n)
{
    const int32_t b = AddBrush();
    BrushAt(b).Kind = BrushKindCone;
    const float yTop = std::max(p1.Y, p2.Y);
    const float yBottom = std::min(p1.Y, p2.Y);
    for (const RingPoint& r : RingLayout(p1, p2, n)) {
        AddVertex(b, Vec3{r.X, yBottom, r.Z});
    }
    TriangulateCap(b, n, PolygonBottomCap);
    for (Face& f : BrushAt(b).Faces) {
        std::swap(f.V[0], f.V[2]);  // the base faces down
    }
    Vec3 apex = VectorMidpoint(p1, p2);
    apex.Y = yTop;
    const int32_t apexIndex = AddVertex(b, apex);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = i + 1 == n ? 0 : i + 1;
        AddFace(b, i, j, apexIndex, PolygonFirstSide + i);
    }
    FinishBrush(b);
    return b;
}

int32_t CreateSphereBrush(const Vec3& p1, const Vec3& p2, int32_t n)
{
    const Vec3 c = VectorMidpoint(p1, p2);
    const double r = std::fabs((double(p2.X) - double(p1.X)) / 2.0);
    if (n < 3 || r == 0.0) {
        return -1;
    }
    const int32_t b = AddBrush();
    Brush& brush = BrushAt(b);
    brush.Kind = BrushKindSphere;

    const std::vector<Vec3> points = SphereBandPoints(c, r, n);
    const std::vector<int32_t> source = SphereCornerSources(n);
    const std::vector<int32_t> welded = WeldCorners(points, source);
    AppendSphereRecords(brush, points, source, welded, n);
    FinishBrush(b);
    return b;
}
