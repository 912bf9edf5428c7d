/*
 * Pins down the exact geometry of the prism, cone and sphere generators. A test passes two
 * opposite corners and a side count, gets back an index and reads the brush through BrushAt. The
 * checks lean on a fixed vertex order: a prism has its top ring first and then its bottom ring, a
 * cone its base ring and then its apex, a sphere three vertices for each triangle. Where a loop
 * calls InitBrushArrays, the case starts from an empty scene.
 */
#include "core/mBrush.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using Tri = std::array<int32_t, 3>;
using BrushCreation = SceneTest;

// Triangles keep their face order and corner order. Callers compare with ==, so {1, 2, 0} in place
// of {0, 1, 2} is a difference.
std::vector<Tri> FacesWithId(const Brush& b, int32_t id)
{
    std::vector<Tri> out;
    for (const Face& f : b.Faces) {
        if (f.PolygonId == id) {
            out.push_back(f.V);
        }
    }
    return out;
}

struct XZ {
    float X;
    float Z;
};

// first is the vertex index where the ring starts: 0, or N for a prism's bottom ring. Indexing is
// unchecked, so callers assert the vertex count beforehand.
void ExpectRing(const Brush& b, int32_t first, const std::vector<XZ>& ring, float y)
{
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectVec3Eq(b.Vertices[static_cast<size_t>(first) + i].Position, Vec3{ring[i].X, y, ring[i].Z});
    }
}

struct RingCase {
    int32_t N;
    Vec3 P1;
    Vec3 P2;
    std::vector<XZ> Ring;
};

// Three and four sides use corners of the rectangle; eight and nine lie on the ellipse inside it,
// corner i at 45 - i * 360 / N degrees, X by cosine and Z by sine. For nine sides the X centre is
// 0.8 and the radius 2.1, so corner 0 has X = 0.8 + 2.1 * 0.7071 = 2.2849, stored as 2.28.
TEST_F(BrushCreation, RingLayoutsOfBoxAndCone)
{
    const float m13 = -1.3f, p29 = 2.9f;
    const RingCase cases[] = {
        {3, {0, 0, 0}, {2, 1, 3}, {{0, 0}, {0, 3}, {2, 3}}},
        {4, {0, 0, 0}, {2, 1, 3}, {{0, 0}, {0, 3}, {2, 3}, {2, 0}}},
        {5, {0, 0, 0}, {2, 1, 2}, {{1, 0}, {0, 1}, {0.5f, 2}, {1.5f, 2}, {2, 1}}},
        {6, {0, 0, 0}, {1, 1, 2}, {{0.3f, 0}, {0, 1}, {0.3f, 2}, {0.7f, 2}, {1, 1}, {0.7f, 0}}},
        {8, {0, 0, 0}, {1, 1, 1},
         {{0.85f, 0.85f}, {1, 0.5f}, {0.85f, 0.15f}, {0.5f, 0}, {0.15f, 0.15f}, {0, 0.5f}, {0.15f, 0.85f}, {0.5f, 1}}},
        // Halves go to even (0.125 -> 0.12); cos of the float 270 degrees is slightly
        // positive, so that X is just above 0.125 and goes to 0.13.
        {8, {0, 0, 0}, {0.25f, 1, 0.25f},
         {{0.21f, 0.21f}, {0.25f, 0.12f}, {0.21f, 0.04f}, {0.13f, 0}, {0.04f, 0.04f}, {0, 0.12f}, {0.04f, 0.21f},
          {0.12f, 0.25f}}},
        {9, {m13, 0, 0.2f}, {p29, 1, 3.7f},
         {{2.28f, 3.19f}, {2.89f, 2.1f}, {2.52f, 0.95f}, {1.34f, 0.26f}, {-0.09f, 0.36f}, {-1.1f, 1.21f},
          {-1.23f, 2.4f}, {-0.4f, 3.38f}, {0.98f, 3.69f}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.N);
        InitBrushArrays();
        const Brush& box = BrushAt(CreatePrismBrush(c.P1, c.P2, c.N));
        ASSERT_EQ(box.VertexCount(), 2 * c.N);
        ExpectRing(box, 0, c.Ring, c.P2.Y);
        ExpectRing(box, c.N, c.Ring, c.P1.Y);
        const Brush& cone = BrushAt(CreateConeBrush(c.P1, c.P2, c.N));
        ASSERT_EQ(cone.VertexCount(), c.N + 1);
        ExpectRing(cone, 0, c.Ring, c.P1.Y);
    }
}

TEST_F(BrushCreation, LargeOddRingFollowsTheEllipseFrom45DegreesOnTwoDecimals)
{
    const Brush& b = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{4, 1, 2}, 63));
    // Sample 15 is at 45 - 15 * 360 / 63 = -40.71 degrees, so X = 2 + 2 * 0.758 = 3.52 and Z = 1 -
    // 0.652 = 0.35.
    const std::pair<int, XZ> samples[] = {
        {0, {3.41f, 1.71f}}, {1, {3.55f, 1.63f}}, {15, {3.52f, 0.35f}}, {31, {0.66f, 0.26f}}, {62, {3.27f, 1.77f}}};
    for (const auto& [i, p] : samples) {
        SCOPED_TRACE(i);
        ExpectVec3Eq(b.Vertices[static_cast<size_t>(i)].Position, Vec3{p.X, 1, p.Z});
    }
    for (const Vertex& v : b.Vertices) {
        // Ellipse points sit on two decimals.
        EXPECT_EQ(static_cast<float>(std::nearbyint(double(v.Position.X) * 100) / 100), v.Position.X);
        // Rounding in double and narrowing once at the end gives back the identical float if the
        // coordinate is already on two decimals: 0.35f scales to about 35, rounds to 35 and
        // returns as 0.35f.
        EXPECT_EQ(static_cast<float>(std::nearbyint(double(v.Position.Z) * 100) / 100), v.Position.Z);
    }
}

// Each pass cuts off every second corner of the ring that is left. With eight sides the first pass
// removes corners 1, 3, 5 and 7; {0, 2, 4} and {4, 6, 0} then split the remaining four-cornered
// ring.
TEST_F(BrushCreation, CapTriangulationForSmallRings)
{
    const std::vector<std::vector<Tri>> expected = {
        {{0, 1, 2}},
        {{0, 1, 2}, {2, 3, 0}},
        {{0, 1, 2}, {2, 3, 4}, {4, 0, 2}},
        {{0, 1, 2}, {2, 3, 4}, {4, 5, 0}, {0, 2, 4}},
        {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {0, 2, 4}, {4, 6, 0}},
        {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 0}, {0, 2, 4}, {4, 6, 0}},
        {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}, {0, 2, 4}, {4, 6, 8}, {8, 0, 4}},
        {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}, {8, 9, 0}, {0, 2, 4}, {4, 6, 8}, {0, 4, 8}},
    };
    for (int32_t n = 3; n <= 10; ++n) {
        SCOPED_TRACE(n);
        InitBrushArrays();
        EXPECT_EQ(FacesWithId(BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 2}, n)), PolygonTopCap),
                  expected[static_cast<size_t>(n - 3)]);
    }
}

// Twice the signed area in the XZ plane, as the top view sees it.
double Area2(const Vec3& a, const Vec3& b, const Vec3& c)
{
    // The casts make the subtractions run in double. The sign tells the winding: (0, 0), (0, 3),
    // (2, 3) gives 0 * 3 - 2 * 3 = -6, so an upward face is negative here.
    return (double(b.X) - a.X) * (double(c.Z) - a.Z) - (double(c.X) - a.X) * (double(b.Z) - a.Z);
}

// A cap of n corners takes n - 2 triangles. A prism has two caps and two triangles per side, 4 * n
// - 4 in all; a cone has one cap and one triangle per side, 2 * n - 2. Four sides give 12 and 6.
TEST_F(BrushCreation, CapsCoverTheRingWithNMinusTwoTrianglesUpTo64Sides)
{
    for (int32_t n = 3; n <= 64; ++n) {
        SCOPED_TRACE(n);
        InitBrushArrays();
        const Brush& box = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{4, 1, 4}, n));
        const std::vector<Tri> top = FacesWithId(box, PolygonTopCap);
        ASSERT_EQ(top.size(), static_cast<size_t>(n - 2));
        EXPECT_EQ(FacesWithId(box, PolygonBottomCap).size(), static_cast<size_t>(n - 2));
        EXPECT_EQ(box.FaceCount(), 4 * n - 4);
        // The triangles tile the ring: same winding, areas adding up to the ring's.
        double ringArea = 0;
        // Adds the signed triangles from one fixed point to each ring edge, which gives twice the
        // ring's area wherever that point lies. The modulo closes the ring.
        for (int32_t i = 0; i < n; ++i) {
            ringArea += Area2(Vec3{}, box.Vertices[static_cast<size_t>(i)].Position,
                              box.Vertices[static_cast<size_t>((i + 1) % n)].Position);
        }
        double sum = 0;
        for (const Tri& t : top) {
            const double a = Area2(box.Vertices[static_cast<size_t>(t[0])].Position,
                                   box.Vertices[static_cast<size_t>(t[1])].Position,
                                   box.Vertices[static_cast<size_t>(t[2])].Position);
            // Positive when both signs agree, whichever way the ring runs; a triangle without area
            // fails too.
            EXPECT_GT(a * ringArea, 0.0);
            sum += a;
        }
        EXPECT_NEAR(sum, ringArea, 1e-9);

        const Brush& cone = BrushAt(CreateConeBrush(Vec3{0, 0, 0}, Vec3{4, 1, 4}, n));
        EXPECT_EQ(FacesWithId(cone, PolygonBottomCap).size(), static_cast<size_t>(n - 2));
        EXPECT_EQ(cone.FaceCount(), 2 * n - 2);
    }
}

// Polygon 1 is the top cap, 2 the bottom cap and 3 + i is side i.
TEST_F(BrushCreation, FourSidedBoxWorkedExample)
{
    const Brush& b = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4));
    EXPECT_EQ(b.Kind, BrushKindBox);
    const Vec3 expected[] = {{0, 1, 0}, {0, 1, 3}, {2, 1, 3}, {2, 1, 0}, {0, 0, 0}, {0, 0, 3}, {2, 0, 3}, {2, 0, 0}};
    ASSERT_EQ(b.VertexCount(), 8);
    for (size_t i = 0; i < 8; ++i) {
        ExpectVec3Eq(b.Vertices[i].Position, expected[i]);
    }
    ASSERT_EQ(b.FaceCount(), 12);
    EXPECT_EQ(FacesWithId(b, 1), (std::vector<Tri>{{0, 1, 2}, {2, 3, 0}}));
    EXPECT_EQ(FacesWithId(b, 2), (std::vector<Tri>{{4, 7, 6}, {6, 5, 4}}));
    EXPECT_EQ(FacesWithId(b, 3), (std::vector<Tri>{{0, 4, 5}, {5, 1, 0}}));
    // A side joins top corners i and i + 1 to the bottom corners four further on. Side 3 wraps
    // round to corners 0 and 4.
    EXPECT_EQ(FacesWithId(b, 6), (std::vector<Tri>{{3, 7, 4}, {4, 0, 3}}));
    ExpectVec3Eq(b.Faces[0].Normal, Vec3{0, 1, 0});
    for (const Face& f : b.Faces) {
        EXPECT_FALSE(f.Selected);
        EXPECT_EQ(f.TextureIndex, 0);
    }
    EXPECT_FALSE(b.Selected);
}

// The top lies at the greater Y, not at the second corner's. Both brushes are looked up after the
// second creation, so no reference has to outlive a change to the brush list.
TEST_F(BrushCreation, EitherCornerMayHoldTheLargerY)
{
    const int32_t a = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const int32_t b = CreatePrismBrush(Vec3{0, 1, 0}, Vec3{2, 0, 3}, 4);
    for (size_t i = 0; i < 8; ++i) {
        ExpectVec3Eq(BrushAt(a).Vertices[i].Position, BrushAt(b).Vertices[i].Position);
    }
}

TEST_F(BrushCreation, FiveSidedConeWorkedExample)
{
    const Brush& c = BrushAt(CreateConeBrush(Vec3{0, 0, 0}, Vec3{2, 3, 2}, 5));
    EXPECT_EQ(c.Kind, BrushKindCone);
    ASSERT_EQ(c.VertexCount(), 6);
    ExpectVec3Eq(c.Vertices[5].Position, Vec3{1, 3, 1});
    // These are the five-sided top cap's triangles with their corners reversed, so that the base
    // looks down. A cone has no polygon 1.
    EXPECT_EQ(FacesWithId(c, 2), (std::vector<Tri>{{2, 1, 0}, {4, 3, 2}, {2, 0, 4}}));
    ASSERT_EQ(c.FaceCount(), 8);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(FacesWithId(c, 3 + i), (std::vector<Tri>{{i, (i + 1) % 5, 5}}));
    }
    ExpectVec3Eq(c.Faces[0].Normal, Vec3{0, -1, 0});
}

TEST_F(BrushCreation, ThreeSidedSphereWorkedExample)
{
    const Brush& s = BrushAt(CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 3));
    EXPECT_EQ(s.Kind, BrushKindSphere);
    EXPECT_EQ(s.VertexCount(), 54);
    ASSERT_EQ(s.FaceCount(), 18);
    std::vector<int32_t> ids;
    for (size_t f = 0; f < 18; f += 2) {
        EXPECT_EQ(s.Faces[f].PolygonId, s.Faces[f + 1].PolygonId);
        ids.push_back(s.Faces[f].PolygonId);
    }
    // The nine patches of two triangles form three rows of three. Ids rise by 2 within a row and
    // start 8 higher in the next one, so they are not consecutive.
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 5, 7, 11, 13, 15, 19, 21, 23}));
    // Vertex 0 stays referenced; a vertex repeating an earlier position is referenced by
    // nothing after the weld.
    EXPECT_EQ(s.Faces[0].V[0], 0);
    std::set<int32_t> used;
    for (const Face& f : s.Faces) {
        used.insert(f.V.begin(), f.V.end());
    }
    for (int32_t v = 0; v < s.VertexCount(); ++v) {
        bool repeats = false;
        for (int32_t w = 0; w < v && !repeats; ++w) {
            const Vec3& a = s.Vertices[static_cast<size_t>(v)].Position;
            const Vec3& b = s.Vertices[static_cast<size_t>(w)].Position;
            repeats = SameVector(a, b);
        }
        EXPECT_EQ(used.count(v) == 1, !repeats) << "vertex " << v;
    }
}

TEST_F(BrushCreation, SphereKeepsAllCornersAndWeldsExactlyEqualPositions)
{
    struct Case {
        Vec3 P1, P2;
        int32_t N;
        // Distinct vertices the faces still use after the weld: for 64 sides, 2 + 63 * 64 = 4034
        // out of 24576.
        size_t Referenced;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 2, 2}, 4, 14},  // two poles and (N - 1) N ring points
        {{0, 0, 0}, {2, 2, 2}, 64, 4034},
        {{-1, -1, -1}, {1, 1, 1}, 4, 25},  // centred on the axes: near-equal poles stay apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.N);
        const Brush& s = BrushAt(CreateSphereBrush(c.P1, c.P2, c.N));
        EXPECT_EQ(s.VertexCount(), 6 * c.N * c.N);
        EXPECT_EQ(s.FaceCount(), 2 * c.N * c.N);
        std::set<int32_t> used;
        for (const Face& f : s.Faces) {
            used.insert(f.V.begin(), f.V.end());
        }
        EXPECT_EQ(used.size(), c.Referenced);
        // Before the weld, triangle t was made of vertices 3t, 3t + 1, 3t + 2.
        for (int32_t t = 0; t < s.FaceCount(); ++t) {
            // The weld changes face indices and leaves the vertex array alone, so entry 3 * t + k
            // still holds the original corner position.
            for (int k = 0; k < 3; ++k) {
                const Vec3& welded = s.Vertices[static_cast<size_t>(s.Faces[static_cast<size_t>(t)].V[k])].Position;
                ExpectVec3Eq(welded, s.Vertices[static_cast<size_t>(3 * t + k)].Position);
            }
        }
    }
}

// A NaN is unequal even to itself, and the first corner's Y enters the height of each point, so no
// two positions match and the faces keep their unwelded numbering.
TEST_F(BrushCreation, SpherePointsWithANaNAreWeldedToNothing)
{
    const Brush& s = BrushAt(CreateSphereBrush(Vec3{0, std::nanf(""), 0}, Vec3{2, 2, 2}, 3));
    for (int32_t t = 0; t < s.FaceCount(); ++t) {
        EXPECT_EQ(s.Faces[static_cast<size_t>(t)].V, (Tri{3 * t, 3 * t + 1, 3 * t + 2}));
    }
}

// An X extent of 2 gives radius 1 about (1, 3, 5); the Y and Z extents merely place the centre.
// The tolerance is too tight for points rounded to two decimals, as those of a ring are.
TEST_F(BrushCreation, SphereRadiusComesFromTheXExtentAlone)
{
    const Brush& s = BrushAt(CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 6, 10}, 8));
    for (const Vertex& v : s.Vertices) {
        const double d = std::sqrt(std::pow(v.Position.X - 1.0, 2) + std::pow(v.Position.Y - 3.0, 2) +
                                   std::pow(v.Position.Z - 5.0, 2));
        EXPECT_NEAR(d, 1.0, 1e-6);
    }
}

// Three sides are the minimum, and no X extent would mean radius 0. A refusal returns -1 and
// leaves no brush behind.
TEST_F(BrushCreation, SphereOfTooFewSidesOrNoWidthBuildsNothing)
{
    EXPECT_EQ(CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 2), -1);
    EXPECT_EQ(CreateSphereBrush(Vec3{1, 0, 0}, Vec3{1, 2, 2}, 8), -1);
    EXPECT_EQ(BrushCount(), 0);
}

TEST_F(BrushCreation, EveryGeneratorWindsItsFacesOutward)
{
    // Rounding the ring to two decimals can bend a small ring of many sides inward, so
    // the largest side count is checked on a large rectangle.
    for (int32_t n : {3, 4, 5, 6, 7, 8, 13, 64}) {
        SCOPED_TRACE(n);
        // On a ring 4 wide with 64 sides, X falls by only 2 * (1 - cos 5.625 degrees) = 0.0096 in
        // the step next to its extreme, about the size of the rounding. At 40 wide it falls by
        // 0.096.
        const float size = n > 32 ? 40.0f : 4.0f;
        const Vec3 p1{-1, 0, 2};
        const Vec3 p2{-1 + size, 2, 2 + 0.75f * size};
        ExpectNormalsOutward(BrushAt(CreatePrismBrush(p1, p2, n)));
        ExpectNormalsOutward(BrushAt(CreateConeBrush(p1, p2, n)));
        ExpectNormalsOutward(BrushAt(CreateSphereBrush(p1, p2, n)));
    }
}

TEST_F(BrushCreation, CreateBrushFollowsTheBaseShape)
{
    // Eight sides give 2 * 8 vertices for two rings, 8 + 1 for a ring and an apex, and 6 * 8 * 8
    // for a sphere.
    const std::pair<int16_t, int32_t> cases[] = {{BrushKindBox, 16}, {BrushKindCone, 9}, {BrushKindSphere, 384}};
    for (const auto& [shape, vertices] : cases) {
        Settings.BaseShape = shape;
        const int32_t b = CreateBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 8);
        ASSERT_GE(b, 0);
        EXPECT_EQ(BrushAt(b).Kind, shape);
        EXPECT_EQ(BrushAt(b).VertexCount(), vertices);
        EXPECT_FALSE(BrushAt(b).Selected);
    }
    Settings.BaseShape = 7;
    EXPECT_EQ(CreateBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 8), -1);
}

TEST_F(BrushCreation, NewBrushTakesTheSelectedTexture)
{
    TextureTable table = DefaultTextureTable();
    table.Add({"wood", "wood.jpg", 256, 128});
    table.SelectedID = 1;
    UseTextures(table);
    const Brush& b = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4));
    for (const Face& f : b.Faces) {
        EXPECT_EQ(f.TextureIndex, 1);
    }
    // Top face: U = X / 2, V = -Z with a 256 x 128 texture at scale 4.
    EXPECT_EQ(b.Faces[0].UV[2].U, 1.0f);
    // Face 0 is {0, 1, 2}, so its corner 2 is vertex 2 at (2, 1, 3), which gives U = 2 / 2 and V =
    // -3.
    EXPECT_EQ(b.Faces[0].UV[2].V, -3.0f);
}

}  // namespace
