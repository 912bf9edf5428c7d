/*
 * Checks the statistics computed for the brushes in the shared Scene. Each test fills the scene,
 * lets Stats() count it with five textures given as loaded, and compares single slots of the
 * result. Two tests pass the counts on to the bar widths, for a full bar of 4515.
 */
#include "core/mObjectStats.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using ObjectStatsTest = SceneTest;

ObjectStats Stats() { return ComputeObjectStats(Scene.Brushes, 5); }

TEST_F(ObjectStatsTest, AnEmptyObjectCountsOnlyTheLoadedTextures)
{
    const ObjectStats s = Stats();
    for (int i = 0; i < ObjectStatSlots; ++i) {
        EXPECT_EQ(s.Count[static_cast<size_t>(i)], i == StatTexturesTotal ? 5 : 0) << i;
    }
    const auto w = StatBarWidths(s, 4515);
    for (int i = 0; i < ObjectStatSlots; ++i) {
        // Where a count and the largest count it is measured against are both zero, the width must
        // still be 0 and not the outcome of 0/0.
        EXPECT_EQ(w[static_cast<size_t>(i)], i == StatTexturesTotal ? 4515 : 0) << i;
    }
}

TEST_F(ObjectStatsTest, OneFourSidedBoxCountsSixFacesOfTwelveTriangles)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    const ObjectStats s = Stats();
    EXPECT_EQ(s.Count[StatBrushes], 1);
    EXPECT_EQ(s.Count[StatBoxes], 1);
    EXPECT_EQ(s.Count[StatCones], 0);
    EXPECT_EQ(s.Count[StatPolygons], 6);
    EXPECT_EQ(s.Count[StatPolygonsGlobal], 6);
    EXPECT_EQ(s.Count[StatPolygonsLocal], 0);
    EXPECT_EQ(s.Count[StatTriangles], 12);
    EXPECT_EQ(s.Count[StatTrianglesVisible], 12);
    EXPECT_EQ(s.Count[StatVertices], 8);
    EXPECT_EQ(s.Count[StatTexturesUsed], 1);  // texture 0 counts when used

    const auto w = StatBarWidths(s, 4515);
    EXPECT_EQ(w[StatTriangles], 4515);
    // A bar is scaled by the largest count of its group: 12 triangles fill 4515, so 8 vertices get
    // 3010. The single brush below fills its bar too, because brushes are not measured against
    // triangles.
    EXPECT_DOUBLE_EQ(w[StatVertices], 8.0 / 12.0 * 4515);
    EXPECT_EQ(w[StatBrushes], 4515);
    EXPECT_EQ(w[StatSpheres], 0);
    EXPECT_DOUBLE_EQ(w[StatTexturesUsed], 1.0 / 5.0 * 4515);
}

TEST_F(ObjectStatsTest, PolygonFlagsComeFromTheirFirstTriangle)
{
    const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    CreateConeBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 3);
    CreateSphereBrush(Vec3{4, 0, 0}, Vec3{5, 1, 1}, 4);
    Brush& b = BrushAt(box);
    // Polygon 1 is faces 0 and 1: only the second made invisible, so the polygon is not.
    ASSERT_EQ(b.Faces[0].PolygonId, b.Faces[1].PolygonId);
    b.Faces[1].Invisible = true;
    // The next polygon's first triangle carries the flags.
    b.Faces[2].Transparency = 30;
    b.Faces[2].LocalCoords = true;
    // Face 4 is the first triangle of its polygon, so this hides the polygon as well as the
    // triangle.
    b.Faces[4].Invisible = true;
    b.Faces[4].TextureIndex = 3;

    const ObjectStats s = Stats();
    EXPECT_EQ(s.Count[StatBoxes], 1);
    EXPECT_EQ(s.Count[StatCones], 1);
    EXPECT_EQ(s.Count[StatSpheres], 1);
    EXPECT_EQ(s.Count[StatPolygonsInvisible], 1);
    EXPECT_EQ(s.Count[StatPolygonsTransparent], 1);
    EXPECT_EQ(s.Count[StatPolygonsLocal], 1);
    EXPECT_EQ(s.Count[StatPolygonsGlobal], s.Count[StatPolygons] - 1);
    // Triangles are judged one by one: faces 1 and 4 both drop out, though only face 4 makes its
    // polygon invisible.
    EXPECT_EQ(s.Count[StatTrianglesVisible], s.Count[StatTriangles] - 2);
    // Texture 3 on face 4, and texture 0 on other faces.
    EXPECT_EQ(s.Count[StatTexturesUsed], 2);
}

TEST_F(ObjectStatsTest, PolygonsAreRunsOfEqualIds)
{
    const int32_t b = AddBrush();
    for (int i = 0; i < 3; ++i) {
        AddVertex(b, Vec3{static_cast<float>(i), 0, 0});
    }
    // An id that returns after a different one opens a new polygon: 3 3, 4 and 3 make three runs
    // from two distinct ids.
    for (int32_t id : {3, 3, 4, 3}) {
        AddFace(b, 0, 1, 2, id);
    }
    EXPECT_EQ(Stats().Count[StatPolygons], 3);
}

}  // namespace
