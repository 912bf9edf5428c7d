/*
 * Checks how the brush list adds, names, deletes and clears brushes. AddBrush returns the index of
 * the new brush, and AddVertex and AddFace append to the brush with that index. A brush's name
 * comes from its place in the list, so a deletion renames the brushes that move down. The tests
 * share the global Scene and expect it to be empty at their start.
 */
#include "core/mBrush.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using BrushModel = SceneTest;

TEST_F(BrushModel, NamesFollowTheIndexWithAtLeastFourDigits)
{
    EXPECT_EQ(BrushName(0), "Brush-0000");
    EXPECT_EQ(BrushName(10), "Brush-0010");
    EXPECT_EQ(BrushName(12345), "Brush-12345");
    for (int i = 0; i < 11; ++i) {
        // Eleven brushes reach index 10, which shows that the number is padded to four digits, not
        // put after three fixed zeros.
        EXPECT_EQ(AddBrush(), i);
    }
    EXPECT_EQ(Scene.Brushes[0].Name, "Brush-0000");
    EXPECT_EQ(Scene.Brushes[10].Name, "Brush-0010");
}

TEST_F(BrushModel, NewBrushIsAnEmptyUnselectedBox)
{
    const int32_t b = AddBrush();
    const Brush& brush = BrushAt(b);
    EXPECT_FALSE(brush.Selected);
    EXPECT_EQ(brush.Kind, BrushKindBox);
    EXPECT_EQ(brush.Group, "");
    EXPECT_EQ(brush.VertexCount(), 0);
    EXPECT_EQ(brush.FaceCount(), 0);
    EXPECT_EQ(BrushCount(), 1);
}

TEST_F(BrushModel, EqualPositionsGiveSeparateVertices)
{
    const int32_t b = AddBrush();
    EXPECT_EQ(AddVertex(b, Vec3{1, 2, 3}), 0);
    EXPECT_EQ(AddVertex(b, Vec3{1, 2, 3}), 1);
    EXPECT_EQ(BrushAt(b).VertexCount(), 2);
    EXPECT_FALSE(BrushAt(b).Vertices[1].Selected);
}

TEST_F(BrushModel, NewFaceHasTheDefaults)
{
    const int32_t b = AddBrush();
    // The brush has no vertices yet, so AddFace takes corner indices without checking them against
    // the brush.
    EXPECT_EQ(AddFace(b, 4, 5, 6, 7), 0);
    const Face& f = BrushAt(b).Faces[0];
    EXPECT_EQ(f.V, (std::array<int32_t, 3>{4, 5, 6}));
    EXPECT_EQ(f.PolygonId, 7);
    // A new face points up until ComputeBrushNormals works out its real normal.
    ExpectVec3Eq(f.Normal, Vec3{0, 1, 0});
    EXPECT_EQ(f.RepeatX, 1.0f);
    EXPECT_EQ(f.RepeatY, 1.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.UV[k].U, 0.0f);
        EXPECT_EQ(f.UV[k].V, 0.0f);
        ExpectVec3Eq(f.VertexNormal[k], Vec3{});
    }
    EXPECT_FALSE(f.Selected);
    EXPECT_EQ(f.TextureIndex, 0);
    EXPECT_FALSE(f.LocalCoords);
    EXPECT_EQ(f.OffsetX, 0.0f);
    EXPECT_EQ(f.OffsetY, 0.0f);
    EXPECT_FALSE(f.Flipped);
    EXPECT_FALSE(f.Mirrored);
    EXPECT_EQ(f.TextureRotation, 0);
    EXPECT_EQ(f.Transparency, 0);
    EXPECT_FALSE(f.Invisible);
    EXPECT_EQ(f.Smooth, 0);
}

TEST_F(BrushModel, DeletingTheMiddleBrushMovesTheRestDownAndRenamesThem)
{
    for (int i = 0; i < 3; ++i) {
        AddBrush();
    }
    Brush& third = BrushAt(2);
    third.Kind = BrushKindSphere;
    third.Group = "wheels";
    third.Selected = true;
    AddVertex(2, Vec3{9, 8, 7});
    AddFace(2, 0, 0, 0, 42);

    DeleteBrush(1);
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(0).Name, "Brush-0000");
    // Taken anew by index, since DeleteBrush shifts the elements and the reference third no longer
    // stands for this brush.
    const Brush& moved = BrushAt(1);
    EXPECT_EQ(moved.Name, "Brush-0001");
    EXPECT_EQ(moved.Kind, BrushKindSphere);
    EXPECT_EQ(moved.Group, "wheels");
    EXPECT_TRUE(moved.Selected);
    ASSERT_EQ(moved.VertexCount(), 1);
    ExpectVec3Eq(moved.Vertices[0].Position, Vec3{9, 8, 7});
    ASSERT_EQ(moved.FaceCount(), 1);
    EXPECT_EQ(moved.Faces[0].PolygonId, 42);
}

TEST_F(BrushModel, DeletingTheLastBrushOnlyShortensTheList)
{
    AddBrush();
    AddBrush();
    DeleteBrush(1);
    ASSERT_EQ(BrushCount(), 1);
    EXPECT_EQ(BrushAt(0).Name, "Brush-0000");
    // The index freed by the deletion is given out again, and the name with it.
    EXPECT_EQ(AddBrush(), 1);
    EXPECT_EQ(BrushAt(1).Name, "Brush-0001");
    EXPECT_EQ(BrushAt(1).VertexCount(), 0);
}

TEST_F(BrushModel, InitBrushArraysEmptiesTheObjectAndTheCopyBuffer)
{
    AddBrush();
    Scene.ClipBrushes.emplace_back();
    InitBrushArrays();
    EXPECT_EQ(BrushCount(), 0);
    EXPECT_EQ(ClipBrushCount(), 0);
    EXPECT_EQ(AddBrush(), 0);
}

}  // namespace
