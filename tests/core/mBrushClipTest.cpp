/*
 * Checks copying, deleting and pasting brushes through the clip buffer in the scene, along with
 * the group functions that act on the selection. MakeScene builds a plain box as brush 0 and a
 * selected cone as brush 1, so a copy normally holds just the cone. Copy replaces the buffer's
 * content, while paste appends its brushes to the object, selects them and leaves the buffer
 * filled.
 */
#include "core/mBrush.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using CopyBuffer = SceneTest;

// Leaves out names and selection flags, which copy and paste change on purpose. The counts are
// asserted first because the loops index b by the sizes of a.
void ExpectSameGeometry(const Brush& a, const Brush& b)
{
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Group, b.Group);
    ASSERT_EQ(a.VertexCount(), b.VertexCount());
    ASSERT_EQ(a.FaceCount(), b.FaceCount());
    for (size_t i = 0; i < a.Vertices.size(); ++i) {
        ExpectVec3Eq(a.Vertices[i].Position, b.Vertices[i].Position);
    }
    for (size_t i = 0; i < a.Faces.size(); ++i) {
        const Face& x = a.Faces[i];
        const Face& y = b.Faces[i];
        EXPECT_EQ(x.V, y.V);
        EXPECT_EQ(x.UV[1].U, y.UV[1].U);
        EXPECT_EQ(x.TextureIndex, y.TextureIndex);
        EXPECT_EQ(x.TextureRotation, y.TextureRotation);
        EXPECT_EQ(x.PolygonId, y.PolygonId);
        EXPECT_EQ(x.Transparency, y.Transparency);
        EXPECT_EQ(x.Smooth, y.Smooth);
        EXPECT_EQ(x.Invisible, y.Invisible);
    }
}

bool AnythingSelected(const Brush& b)
{
    bool any = b.Selected;
    for (const Vertex& v : b.Vertices) {
        any = any || v.Selected;
    }
    for (const Face& f : b.Faces) {
        any = any || f.Selected;
    }
    return any;
}

// Two brushes, the second a selected cone with a group, a mapping and every kind of
// selection set.
void MakeScene()
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    const int32_t c = CreateConeBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 6);
    Brush& cone = BrushAt(c);
    cone.Group = "spikes";
    cone.Selected = true;
    cone.Vertices[2].Selected = true;
    cone.Faces[1].Selected = true;
    cone.Faces[1].TextureRotation = 30;
    cone.Faces[1].Transparency = 40;
    cone.Faces[1].Smooth = 1;
    cone.Faces[1].Invisible = true;
    cone.Faces[1].TextureIndex = 3;
}

TEST_F(CopyBuffer, CopyHoldsUnselectedCopiesOfTheSelection)
{
    MakeScene();
    EXPECT_FALSE(ClipboardHasBrushes());
    CopySelectedBrushes();
    ASSERT_EQ(ClipBrushCount(), 1);
    EXPECT_TRUE(ClipboardHasBrushes());
    const Brush& clip = Scene.ClipBrushes[0];
    ExpectSameGeometry(clip, BrushAt(1));
    EXPECT_FALSE(AnythingSelected(clip));
    EXPECT_TRUE(BrushAt(1).Selected);  // the object is left as it was

    // An empty selection still replaces the buffer, so the paste below adds nothing.
    UnselectAllBrushes();
    CopySelectedBrushes();  // nothing selected empties the buffer
    EXPECT_FALSE(ClipboardHasBrushes());
    PasteBrushes();
    EXPECT_EQ(BrushCount(), 2);
}

TEST_F(CopyBuffer, CopyDeletePasteBringsTheBrushesBackRenamed)
{
    MakeScene();
    // A copy by value, since the brush is deleted before the comparison.
    const Brush original = BrushAt(1);
    CopySelectedBrushes();
    DeleteSelectedBrushes();
    BrushAt(0).Selected = true;
    PasteBrushes();
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_FALSE(BrushAt(0).Selected);  // paste unselects the rest
    const Brush& pasted = BrushAt(1);
    // The name follows the brush's new position, 1.
    EXPECT_EQ(pasted.Name, "Brush-0001");
    EXPECT_TRUE(pasted.Selected);
    ExpectSameGeometry(pasted, original);
    EXPECT_FALSE(pasted.Vertices[2].Selected);
    EXPECT_FALSE(pasted.Faces[1].Selected);
}

TEST_F(CopyBuffer, PastingTwiceSelectsOnlyTheSecondSet)
{
    MakeScene();
    BrushAt(0).Selected = true;
    CopySelectedBrushes();
    PasteBrushes();
    PasteBrushes();
    ASSERT_EQ(BrushCount(), 6);
    // Two originals and two pastes of two brushes: the second paste is 4 and 5, and it has
    // unselected the first.
    const bool selected[] = {false, false, false, false, true, true};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(BrushAt(i).Selected, selected[i]) << i;
        EXPECT_EQ(BrushAt(i).Name, BrushName(i));
    }
    ExpectSameGeometry(BrushAt(2), BrushAt(0));
    ExpectSameGeometry(BrushAt(5), BrushAt(1));
    EXPECT_EQ(ClipBrushCount(), 2);  // kept for the next paste
}

TEST_F(CopyBuffer, TheBufferIsIndependentOfTheObject)
{
    MakeScene();
    CopySelectedBrushes();
    PasteBrushes();
    // Brush 2 is the first paste and brush 1 the original. Changing both shows that neither shares
    // data with the buffer, because the next paste, brush 3, must come out unchanged.
    BrushAt(2).Vertices[0].Position = Vec3{50, 50, 50};
    BrushAt(1).Faces[0].PolygonId = 99;
    PasteBrushes();
    ExpectVec3Eq(BrushAt(3).Vertices[0].Position, Scene.ClipBrushes[0].Vertices[0].Position);
    EXPECT_EQ(BrushAt(3).Faces[0].PolygonId, PolygonBottomCap);
}

TEST_F(CopyBuffer, InitBrushArraysEmptiesTheBuffer)
{
    MakeScene();
    CopySelectedBrushes();
    InitBrushArrays();
    EXPECT_FALSE(ClipboardHasBrushes());
    // Pasting afterwards shows that no brush survives in either the object or the buffer.
    PasteBrushes();
    EXPECT_EQ(BrushCount(), 0);
}

TEST_F(CopyBuffer, BufferRecordsAndClearing)
{
    EXPECT_EQ(AddClipboardBrush(), 0);
    EXPECT_EQ(AddClipboardBrush(), 1);
    EXPECT_EQ(ClipBrushCount(), 2);
    ClearClipboardBrushes();
    EXPECT_EQ(ClipBrushCount(), 0);
}

TEST_F(CopyBuffer, GroupsAreSetAndClearedOnTheSelection)
{
    MakeScene();
    BrushAt(0).Group = "keep";
    SetGroupOfSelected("wheels");
    EXPECT_EQ(BrushAt(0).Group, "keep");
    EXPECT_EQ(BrushAt(1).Group, "wheels");
    SetGroupOfSelected("");
    EXPECT_EQ(BrushAt(1).Group, "");
    UnselectAllBrushes();
    // An empty name matches brushes without a group. Brush 0 is still in keep, so the first match
    // is brush 1.
    SelectBrushesByGroup("");
    EXPECT_EQ(GetFirstSelectedBrush(), 1);
}

}  // namespace
