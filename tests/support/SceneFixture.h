// A fresh scene core for each test: no brushes, an empty copy buffer, the default
// settings and the default texture table (only "NO Material", 64 x 64, selected).
#pragma once

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mSettings.h"

#include <gtest/gtest.h>

#include <vector>

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitBrushArrays();
        Settings = SettingsState{};
        CoreServices.Textures = nullptr;
    }
    void TearDown() override
    {
        InitBrushArrays();
        Settings = SettingsState{};
        CoreServices.Textures = nullptr;
    }

    // Installs `table` as the texture list for the rest of the test.
    void UseTextures(const TextureTable& table)
    {
        textures_ = table;
        CoreServices.Textures = &textures_;
    }

private:
    TextureTable textures_;
};

// Float comparison by value: -0 equals +0.
inline void ExpectVec3Eq(const Vec3& actual, const Vec3& expected)
{
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
    EXPECT_EQ(actual.Z, expected.Z);
}

// A 4-sided box from P1 to P2, selected.
inline int32_t AddSelectedBox(const Vec3& p1, const Vec3& p2)
{
    const int32_t b = CreatePrismBrush(p1, p2, 4);
    BrushAt(b).Selected = true;
    return b;
}

// The brush's vertex positions in order.
inline std::vector<Vec3> BrushPositions(int32_t brush)
{
    std::vector<Vec3> positions;
    for (const Vertex& v : BrushAt(brush).Vertices) {
        positions.push_back(v.Position);
    }
    return positions;
}

// The low corner of the brush's bounds.
inline Vec3 BrushMin(int32_t brush)
{
    Vec3 min, max;
    GetBrushBounds(brush, min, max);
    return min;
}

inline void ExpectSamePositions(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ExpectVec3Eq(actual[i], expected[i]);
    }
}

inline void ExpectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Every triangle of a convex brush with area faces away from the brush's centre.
inline void ExpectNormalsOutward(const Brush& b)
{
    Vec3 centre{};
    for (const Vertex& v : b.Vertices) {
        centre = Vec3{centre.X + v.Position.X, centre.Y + v.Position.Y, centre.Z + v.Position.Z};
    }
    const float n = static_cast<float>(b.VertexCount());
    centre = Vec3{centre.X / n, centre.Y / n, centre.Z / n};
    for (const Face& f : b.Faces) {
        const Vec3& a = b.Vertices[static_cast<size_t>(f.V[0])].Position;
        const double out =
            (a.X - centre.X) * f.Normal.X + (a.Y - centre.Y) * f.Normal.Y + (a.Z - centre.Z) * f.Normal.Z;
        const bool zero = f.Normal.X == 0 && f.Normal.Y == 0 && f.Normal.Z == 0;
        EXPECT_TRUE(zero || out > 0) << "face with polygon id " << f.PolygonId;
    }
}

// The polygons of brush b whose triangles are marked invisible, in triangle order.
inline std::vector<int32_t> InvisiblePolygons(int32_t b)
{
    std::vector<int32_t> ids;
    for (const Face& f : BrushAt(b).Faces) {
        if (f.Invisible && (ids.empty() || ids.back() != f.PolygonId)) {
            ids.push_back(f.PolygonId);
        }
    }
    return ids;
}
