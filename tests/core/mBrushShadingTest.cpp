#include "core/mBrush.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using BrushShading = SceneTest;

// A brush of the given vertices and triangles (corner indices and polygon id).
int32_t MakeBrush(const std::vector<Vec3>& vertices, const std::vector<std::array<int32_t, 4>>& faces)
{
    const int32_t b = AddBrush();
    for (const Vec3& v : vertices) {
        AddVertex(b, v);
    }
    for (const auto& f : faces) {
        AddFace(b, f[0], f[1], f[2], f[3]);
    }
    return b;
}

TEST_F(BrushShading, TriangleNormalFollowsTheWindingAndIsZeroWithoutArea)
{
    ExpectVec3Eq(TriangleNormal(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}), Vec3{0, 1, 0});
    ExpectVec3Eq(TriangleNormal(Vec3{0, 0, 0}, Vec3{0, 0, 3}, Vec3{0, 2, 0}), Vec3{-1, 0, 0});
    ExpectVec3Eq(TriangleNormal(Vec3{1, 2, 3}, Vec3{1, 2, 3}, Vec3{4, 5, 6}), Vec3{0, 0, 0});
    ExpectVec3Eq(TriangleNormal(Vec3{0, 0, 0}, Vec3{1, 1, 0}, Vec3{1, 0, 0}), Vec3{0, 0, -1});
    const Vec3 slanted = TriangleNormal(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 1, 0});
    ExpectVec3Near(slanted, Vec3{-0.70710678f, 0.70710678f, 0}, 1e-7f);
}

TEST_F(BrushShading, TriangleNormalOfATriangleNearTheFloatRangeIsStillAUnitVector)
{
    // Its edges (6.8e38) and their products overflow a float on the way.
    constexpr float H = 3.4e38f;
    ExpectVec3Eq(TriangleNormal(Vec3{-H, 0, -H}, Vec3{-H, 0, H}, Vec3{H, 0, -H}), Vec3{0, 1, 0});
    ExpectVec3Near(TriangleNormal(Vec3{0, 0, 0}, Vec3{0, 0, H}, Vec3{H, H, 0}), Vec3{-0.70710678f, 0.70710678f, 0},
                   1e-7f);
    ExpectVec3Eq(TriangleNormal(Vec3{-H, -H, -H}, Vec3{0, 0, 0}, Vec3{H, H, H}), Vec3{0, 0, 0});
}

TEST_F(BrushShading, BoxSideCornerAtVertexZeroIsTheMeanOfTheDistinctPlanes)
{
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    for (Face& f : BrushAt(b).Faces) {
        f.Smooth = 1;
    }
    ComputeBrushNormals(b);
    int checked = 0;
    for (const Face& f : BrushAt(b).Faces) {
        for (size_t k = 0; k < 3; ++k) {
            if (f.PolygonId <= PolygonBottomCap) {
                ExpectVec3Eq(f.VertexNormal[k], f.Normal);  // caps keep the face normal, smooth or not
            } else if (f.V[k] == 0) {
                ExpectVec3Eq(f.VertexNormal[k], Vec3{-0.5f, 0, -0.5f});
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 3);  // (0, 4, 5), (5, 1, 0), (4, 0, 3)
}

TEST_F(BrushShading, ZeroNormalCountsInTheMeanOfItsCorner)
{
    // Face 0 has no area; faces 1 and 2 share its vertex 0 with normals (0, 0, 1) and (1, 0, 0).
    const int32_t b = MakeBrush({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                {{0, 0, 1, 3}, {0, 1, 2, 4}, {0, 2, 3, 5}});
    ComputeBrushNormals(b);
    const Brush& brush = BrushAt(b);
    ExpectVec3Eq(brush.Faces[0].Normal, Vec3{0, 0, 0});
    ExpectVec3Eq(brush.Faces[1].Normal, Vec3{0, 0, 1});
    ExpectVec3Eq(brush.Faces[2].Normal, Vec3{1, 0, 0});
    const float third = static_cast<float>(1.0 / 3.0);
    ExpectVec3Eq(brush.Faces[0].VertexNormal[0], Vec3{third, 0, third});
    ExpectVec3Eq(brush.Faces[1].VertexNormal[0], Vec3{third, 0, third});
    // Vertex 1 is shared by faces 0 and 1 only.
    ExpectVec3Eq(brush.Faces[1].VertexNormal[1], Vec3{0, 0, 0.5f});
    // Vertex 2 by faces 1 and 2; vertex 3 by face 2 alone.
    ExpectVec3Eq(brush.Faces[2].VertexNormal[1], Vec3{0.5f, 0, 0.5f});
    ExpectVec3Eq(brush.Faces[2].VertexNormal[2], Vec3{1, 0, 0});
}

TEST_F(BrushShading, CapFacesTakeNoPartInTheirNeighboursCorners)
{
    const int32_t b = MakeBrush({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                {{0, 1, 2, PolygonTopCap}, {0, 2, 3, 5}});
    ComputeBrushNormals(b);
    ExpectVec3Eq(BrushAt(b).Faces[1].VertexNormal[0], Vec3{1, 0, 0});
}

TEST_F(BrushShading, SphereCornersSmoothAcrossTheirWeldedNeighbours)
{
    const Brush& s = BrushAt(CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 8));
    // An inner corner is shared by several quads: its normal is shorter than 1 and leans
    // the way of the point.
    const Face& f = s.Faces[s.Faces.size() / 2];
    const Vec3& p = s.Vertices[static_cast<size_t>(f.V[0])].Position;
    const Vec3& n = f.VertexNormal[0];
    const double along = (p.X - 1.0) * n.X + (p.Y - 1.0) * n.Y + (p.Z - 1.0) * n.Z;
    EXPECT_GT(along, 0.9);
    EXPECT_LT(along, 1.0);
}

// The corner normals as the quadratic pass over every pair of faces gives them.
std::vector<std::array<Vec3, 3>> QuadraticCornerNormals(const Brush& b)
{
    std::vector<std::array<Vec3, 3>> out;
    for (size_t fi = 0; fi < b.Faces.size(); ++fi) {
        const Face& f = b.Faces[fi];
        std::array<Vec3, 3> corners{f.Normal, f.Normal, f.Normal};
        if (f.PolygonId > 2) {
            for (size_t k = 0; k < 3; ++k) {
                std::vector<Vec3> list{f.Normal};
                for (size_t gi = 0; gi < b.Faces.size(); ++gi) {
                    const Face& g = b.Faces[gi];
                    const bool shares = g.V[0] == f.V[k] || g.V[1] == f.V[k] || g.V[2] == f.V[k];
                    if (gi == fi || g.PolygonId <= 2 || !shares) {
                        continue;
                    }
                    bool known = false;
                    for (const Vec3& n : list) {
                        known = known || (n.X == g.Normal.X && n.Y == g.Normal.Y && n.Z == g.Normal.Z);
                    }
                    if (!known) {
                        list.push_back(g.Normal);
                    }
                }
                float x = 0, y = 0, z = 0;
                for (const Vec3& n : list) {
                    x += n.X;
                    y += n.Y;
                    z += n.Z;
                }
                const double count = static_cast<double>(list.size());
                corners[k] = Vec3{static_cast<float>(x / count), static_cast<float>(y / count),
                                  static_cast<float>(z / count)};
            }
        }
        out.push_back(corners);
    }
    return out;
}

TEST_F(BrushShading, CornerNormalsMatchThePairwisePass)
{
    const int32_t brushes[] = {
        CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 8),
        CreateSphereBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 5),
        CreateConeBrush(Vec3{0, 0, 0}, Vec3{2, 2, 3}, 9),
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 2, 3}, 7),
    };
    for (const int32_t b : brushes) {
        SCOPED_TRACE(b);
        const std::vector<std::array<Vec3, 3>> expected = QuadraticCornerNormals(BrushAt(b));
        for (size_t f = 0; f < expected.size(); ++f) {
            for (size_t k = 0; k < 3; ++k) {
                ExpectVec3Eq(BrushAt(b).Faces[f].VertexNormal[k], expected[f][k]);
            }
        }
    }
}

// The corner normals as the rule states them, corner by corner: the corner's own face
// first, then every other smoothable face with that vertex index in face order, each
// normal once; summed as floats from the first, divided by the count. A corner whose
// index lies outside the brush keeps its face normal.
std::vector<std::array<Vec3, 3>> ReferenceCornerNormals(const Brush& b)
{
    const auto same = [](const Vec3& a, const Vec3& c) { return a.X == c.X && a.Y == c.Y && a.Z == c.Z; };
    std::vector<std::array<Vec3, 3>> out;
    for (size_t fi = 0; fi < b.Faces.size(); ++fi) {
        const Face& f = b.Faces[fi];
        std::array<Vec3, 3> corners{f.Normal, f.Normal, f.Normal};
        for (size_t k = 0; k < 3 && f.PolygonId > 2; ++k) {
            const int32_t v = f.V[k];
            if (v < 0 || v >= b.VertexCount()) {
                continue;
            }
            std::vector<Vec3> list{f.Normal};
            for (size_t gi = 0; gi < b.Faces.size(); ++gi) {
                const Face& g = b.Faces[gi];
                if (gi == fi || g.PolygonId <= 2 || (g.V[0] != v && g.V[1] != v && g.V[2] != v)) {
                    continue;
                }
                if (std::none_of(list.begin(), list.end(), [&](const Vec3& n) { return same(n, g.Normal); })) {
                    list.push_back(g.Normal);
                }
            }
            Vec3 sum = list[0];
            for (size_t i = 1; i < list.size(); ++i) {
                sum = Vec3{sum.X + list[i].X, sum.Y + list[i].Y, sum.Z + list[i].Z};
            }
            const float count = static_cast<float>(list.size());
            corners[k] = Vec3{sum.X / count, sum.Y / count, sum.Z / count};
        }
        out.push_back(corners);
    }
    return out;
}

bool SameBits(const Vec3& a, const Vec3& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A fan of `faces` triangles around vertex 0, enough for the path of many faces: a
// zig-zag ring of normals of their own, a flat stretch whose equal normals differ in the
// signs of their zeros (ring points at y = +0 and -0), faces repeated and reversed, a
// cap, a face of no area and one with a NaN corner among them.
int32_t MakeFan(int32_t faces)
{
    std::vector<Vec3> ring{{0, 0, 0}};
    for (int32_t i = 0; i <= faces; ++i) {
        const double t = 6.283185307179586 * i / faces;
        const bool flat = i % 40 < 12;
        const float y = flat ? (i % 3 == 0 ? -0.0f : 0.0f) : (i % 2 == 0 ? 0.3f : -0.3f);
        ring.push_back(Vec3{static_cast<float>(std::cos(t)), y, static_cast<float>(std::sin(t))});
    }
    ring.push_back(Vec3{std::numeric_limits<float>::quiet_NaN(), 0, 0});
    std::vector<std::array<int32_t, 4>> list;
    for (int32_t i = 1; i <= faces; ++i) {
        list.push_back({0, i, i + 1, 3 + i % 5});
        if (i % 7 == 0) {
            list.push_back({0, i, i + 1, 3});  // the same normal again
        }
        if (i % 11 == 0) {
            list.push_back({i + 1, i, 0, 3});  // reversed
        }
    }
    list.push_back({0, 2, 3, 1});
    list.push_back({0, 5, 5, 3});
    list.push_back({0, 9, faces + 2, 3});
    const int32_t b = MakeBrush(ring, list);
    ComputeBrushNormals(b);
    return b;
}

// Triangles around vertex 0 whose normals differ but all have X = -0: every sum of X
// stays -0, which a sum that ever adds +0 would lose.
int32_t MakeFanOfNegativeZeros(int32_t faces)
{
    std::vector<Vec3> corners{{0, 0, 0}};
    std::vector<std::array<int32_t, 4>> list;
    for (int32_t i = 0; i < faces; ++i) {
        const float y = 1.0f + static_cast<float>(i) / 8;
        const float z = -2.0f + static_cast<float>(i) / 16;
        corners.push_back(Vec3{1, y, z});
        corners.push_back(Vec3{0, y, z});
        list.push_back({0, 2 * i + 1, 2 * i + 2, 3});
    }
    const int32_t b = MakeBrush(corners, list);
    ComputeBrushNormals(b);
    EXPECT_TRUE(std::signbit(BrushAt(b).Faces[0].Normal.X));
    return b;
}

TEST_F(BrushShading, CornerNormalsMatchTheReferenceBitForBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<int32_t> brushes = {
        CreateSphereBrush(Vec3{0.1f, 0, 0.2f}, Vec3{2.3f, 2, 2.5f}, 32),  // welded seams, poles of zero-area triangles
        CreateSphereBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 3),
        CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 17),
        CreateConeBrush(Vec3{0, 0, 0}, Vec3{2, 2, 3}, 8),
        CreateConeBrush(Vec3{-0.0f, 0, -0.0f}, Vec3{0, 1, 0}, 9),  // no width: every side of zero area
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 5),
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 2, 3}, 64),
    };
    // Repeated corners, caps among sides, a NaN position, -0 against +0 and corners
    // outside the brush, on one small brush.
    brushes.push_back(MakeBrush({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {nan, 0, 0}, {-0.0f, 0, 1}},
                                {{0, 1, 2, 3}, {0, 0, 3, 4}, {1, 0, 3, 5}, {2, 0, 0, 6}, {0, 3, 1, 1}, {0, 4, 2, 7},
                                 {4, 0, 1, 8}, {5, 3, 0, 9}, {3, 5, 1, 10}, {0, 9, 1, 11}, {-1, 0, 2, 12}, {1, 1, 1, 13}}));
    ComputeBrushNormals(brushes.back());
    brushes.push_back(MakeFan(150));
    brushes.push_back(MakeFanOfNegativeZeros(20));
    for (const int32_t b : brushes) {
        SCOPED_TRACE(b);
        const std::vector<std::array<Vec3, 3>> expected = ReferenceCornerNormals(BrushAt(b));
        int differing = 0;
        for (size_t f = 0; f < expected.size(); ++f) {
            for (size_t k = 0; k < 3; ++k) {
                differing += SameBits(BrushAt(b).Faces[f].VertexNormal[k], expected[f][k]) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(BrushShading, TheCrossProductIsRoundedToFloatsBeforeItIsMeasured)
{
    // A side of a 4-sided sphere: dividing the unrounded cross product by the length
    // gives -0x1.b9c84cp-1 for Y instead.
    const Vec3 n = TriangleNormal(Vec3{0x1.b504f4p+0f, 0x1.2bec34p-2f, 1.0f}, Vec3{1, 0, 1},
                                  Vec3{1, 0x1.2bec34p-2f, 0x1.2bec34p-2f});
    EXPECT_EQ(n.X, 0x1.6dfc08p-2f);
    EXPECT_EQ(n.Y, -0x1.b9c84ap-1f);
    EXPECT_EQ(n.Z, -0x1.6dfc0ap-2f);
}

struct AxisCase {
    Vec3 Normal;
    float U;
    float V;
};

TEST_F(BrushShading, DominantAxisAndProjectionSigns)
{
    // Corner (1, 2, 3) with the built-in 64 x 64 texture at scale 4: one repeat is 0.5 units.
    const AxisCase cases[] = {
        {{0, 1, 0}, 2, -6},       {{0, -1, 0}, 2, 6},      {{1, 0, 0}, -6, 4},       {{-1, 0, 0}, 6, 4},
        {{0, 0, 1}, 2, 4},        {{0, 0, -1}, -2, 4},     {{0.6f, 0.6f, 0.1f}, -6, 4}, {{0.1f, 0.6f, 0.6f}, 2, 4},
        {{0.6f, 0.1f, 0.6f}, 2, 4}, {{0, 0, 0}, 2, 4},     {{-0.6f, 0.6f, 0}, 6, 4},  {{0.5f, 0, -0.5f}, -2, 4},
    };
    const int32_t b = MakeBrush({{1, 2, 3}}, {{0, 0, 0, 3}});
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Normal.X << ", " << c.Normal.Y << ", " << c.Normal.Z);
        BrushAt(b).Faces[0].Normal = c.Normal;
        ComputeTextureCoords(b);
        EXPECT_EQ(BrushAt(b).Faces[0].UV[0].U, c.U);
        EXPECT_EQ(BrushAt(b).Faces[0].UV[0].V, c.V);
    }
}

// The top cap triangle (2, 3, 0) of a box: corners (x2, yTop, z2), (x2, yTop, z1), (x1, yTop, z1).
const Face& TopFace(int32_t box)
{
    return BrushAt(box).Faces[1];
}

TEST_F(BrushShading, WorldMappingScalesByTextureSizeAndGlobalScale)
{
    TextureTable table = DefaultTextureTable();
    table.Add({"wood", "wood.jpg", 256, 128});
    table.SelectedID = 1;
    UseTextures(table);
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const Face& top = TopFace(b);
    EXPECT_EQ(top.UV[0].U, 1.0f);
    EXPECT_EQ(top.UV[0].V, -3.0f);
    EXPECT_EQ(top.UV[2].U, 0.0f);
    EXPECT_EQ(top.UV[2].V, 0.0f);  // -0 compares equal

    Settings.GlobalScale = 8;
    ComputeTextureCoords(b);
    EXPECT_EQ(TopFace(b).UV[0].U, 0.5f);
    EXPECT_EQ(TopFace(b).UV[0].V, -1.5f);
    // Offsets and repeats play no part in world mapping.
    BrushAt(b).Faces[1].OffsetX = 5;
    BrushAt(b).Faces[1].RepeatX = 3;
    ComputeTextureCoords(b);
    EXPECT_EQ(TopFace(b).UV[0].U, 0.5f);
}

struct LocalCase {
    const char* Name;
    float RepeatX, OffsetX;
    bool Flipped, Mirrored;
    int32_t Rotation;
    TexCoord Corner0;  // corner (2, 1, 4)
    TexCoord Corner2;  // corner (0, 1, 0)
};

TEST_F(BrushShading, LocalMappingWithRepeatOffsetFlipMirrorAndRotation)
{
    const LocalCase cases[] = {
        {"plain", 1, 0, false, false, 0, {1, -1}, {0, 0}},
        {"repeat and offset", 3, 0.5f, false, false, 0, {3.5f, -1}, {0.5f, 0}},
        {"flipped", 1, 0, true, false, 0, {1, 1}, {0, 0}},
        {"mirrored", 1, 0, false, true, 0, {-1, -1}, {0, 0}},
        {"both", 3, 0.5f, true, true, 0, {-3.5f, 1}, {-0.5f, 0}},
        {"negative rotation", 1, 0, false, false, -90, {1, -1}, {0, 0}},
    };
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 4}, 4);
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Face& f = BrushAt(b).Faces[1];
        f.LocalCoords = true;
        f.RepeatX = c.RepeatX;
        f.OffsetX = c.OffsetX;
        f.Flipped = c.Flipped;
        f.Mirrored = c.Mirrored;
        f.TextureRotation = c.Rotation;
        ComputeTextureCoords(b);
        EXPECT_EQ(TopFace(b).UV[0].U, c.Corner0.U);
        EXPECT_EQ(TopFace(b).UV[0].V, c.Corner0.V);
        EXPECT_EQ(TopFace(b).UV[2].U, c.Corner2.U);
        EXPECT_EQ(TopFace(b).UV[2].V, c.Corner2.V);
    }
}

TEST_F(BrushShading, RotationTurnsTheCoordinatesCounterClockwise)
{
    // Corner (2, 1, 0) of the top face in local mapping sits at (1, 0).
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 4}, 4);
    Face& f = BrushAt(b).Faces[1];
    f.LocalCoords = true;
    f.TextureRotation = 90;
    ComputeTextureCoords(b);
    EXPECT_NEAR(TopFace(b).UV[1].U, 0.0f, 1e-6f);
    EXPECT_NEAR(TopFace(b).UV[1].V, 1.0f, 1e-6f);
}

TEST_F(BrushShading, NoTextureSizeOrNoExtentGivesZeroNeverInfinity)
{
    TextureTable table = DefaultTextureTable();
    table.SelectedID = -1;  // before the texture list has selected anything
    UseTextures(table);
    const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    for (const Face& f : BrushAt(box).Faces) {
        EXPECT_EQ(f.TextureIndex, -1);
        for (const TexCoord& t : f.UV) {
            EXPECT_EQ(t.U, 0.0f);
            EXPECT_EQ(t.V, 0.0f);
        }
    }
    // A flat brush: its zero-area face maps on Z, and the brush has no extent along Y.
    const int32_t flat = MakeBrush({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, {{0, 1, 2, 3}});
    BrushAt(flat).Faces[0].LocalCoords = true;
    BrushAt(flat).Faces[0].OffsetY = 0.25f;
    ComputeBrushNormals(flat);
    ComputeTextureCoords(flat);
    const Face& f = BrushAt(flat).Faces[0];
    EXPECT_EQ(f.UV[1].U, 1.0f);
    for (const TexCoord& t : f.UV) {
        EXPECT_EQ(t.V, 0.0f);
    }
}

TEST_F(BrushShading, TextureAssignmentToBrushesAndFaces)
{
    TextureTable table = DefaultTextureTable();
    table.Add({"wood", "wood.jpg", 256, 128});
    UseTextures(table);
    const int32_t a = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const int32_t c = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    BrushAt(a).Selected = true;
    BrushAt(b).Selected = true;
    BrushAt(b).Faces[1].Selected = true;
    BrushAt(c).Faces[1].Selected = true;  // selected face of an unselected brush
    // Moved since its coordinates were computed, so a recomputation would show.
    for (const int32_t brush : {a, b, c}) {
        for (Vertex& v : BrushAt(brush).Vertices) {
            v.Position.X += 10;
        }
    }
    const float before = TopFace(a).UV[0].U;
    table.SelectedID = 1;
    UseTextures(table);

    ApplyTextureToSelectedFaces();
    EXPECT_EQ(TopFace(a).TextureIndex, 0);
    EXPECT_EQ(TopFace(a).UV[0].U, before);  // no selected face: nothing recomputed
    EXPECT_EQ(TopFace(b).TextureIndex, 1);
    EXPECT_EQ(BrushAt(b).Faces[0].TextureIndex, 0);
    EXPECT_EQ(TopFace(b).UV[0].U, 6.0f);  // X = 12 over a 2-unit repeat
    EXPECT_EQ(BrushAt(b).Faces[0].UV[0].U, 20.0f);  // every face recomputed: X = 10 over 0.5
    EXPECT_EQ(TopFace(c).TextureIndex, 0);

    ApplyTextureToSelectedBrushes();
    for (const Face& f : BrushAt(a).Faces) {
        EXPECT_EQ(f.TextureIndex, 1);
    }
    EXPECT_EQ(TopFace(a).UV[0].U, before);  // the caller recomputes
    EXPECT_EQ(BrushAt(c).Faces[0].TextureIndex, 0);
    RecalcTexCoordsOfSelected();
    EXPECT_EQ(TopFace(a).UV[0].U, 6.0f);
    EXPECT_EQ(TopFace(c).UV[0].U, before);
}

TEST_F(BrushShading, RecalcNormalsOfSelectedTouchesSelectedBrushesOnly)
{
    const int32_t a = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    BrushAt(a).Selected = true;
    for (const int32_t brush : {a, b}) {
        std::swap(BrushAt(brush).Faces[0].V[0], BrushAt(brush).Faces[0].V[2]);  // turns it downward
    }
    RecalcNormalsOfSelected();
    ExpectVec3Eq(BrushAt(a).Faces[0].Normal, Vec3{0, -1, 0});
    ExpectVec3Eq(BrushAt(b).Faces[0].Normal, Vec3{0, 1, 0});
}

TEST_F(BrushShading, ZeroAreaCapKeepsZeroCornersAndMapsOnZ)
{
    // Faces 0 and 1 have no area; face 2, smoothable, shares their vertex 0.
    for (const int32_t cap : {PolygonTopCap, PolygonBottomCap}) {
        SCOPED_TRACE(cap);
        InitBrushArrays();
        const int32_t b = MakeBrush({{1, 2, 3}, {1, 2, 3}, {1, 3, 3}, {2, 2, 3}},
                                    {{0, 1, 2, cap}, {0, 1, 1, 3}, {0, 3, 2, 4}});
        BrushAt(b).Faces[0].Smooth = 1;
        ComputeBrushNormals(b);
        ComputeTextureCoords(b);
        const Face& f = BrushAt(b).Faces[0];
        ExpectVec3Eq(f.Normal, Vec3{});
        for (size_t k = 0; k < 3; ++k) {
            ExpectVec3Eq(f.VertexNormal[k], Vec3{});
        }
        // The Z rule with the built-in 64 x 64 texture: U = X / 0.5, V = Y / 0.5.
        EXPECT_EQ(f.UV[2].U, 2.0f);
        EXPECT_EQ(f.UV[2].V, 6.0f);
        // The smoothable neighbour averages in the other zero normal, not the cap's.
        ExpectVec3Eq(BrushAt(b).Faces[2].Normal, Vec3{0, 0, 1});
        ExpectVec3Eq(BrushAt(b).Faces[2].VertexNormal[0], Vec3{0, 0, 0.5f});
    }
}

}  // namespace
