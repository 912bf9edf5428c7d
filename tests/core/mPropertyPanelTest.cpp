/*
 * Builds small scenes of prism brushes and checks what the property panel shows for a selection,
 * which faces an edit reaches and when a mapping edit is taken back. ReadPanelFill sums up the
 * selection, ForEachPanelTarget runs a callback on the target faces and returns how many it
 * visited, and TryPanelMappingEdit runs a whole edit and returns false after restoring the faces.
 * They work on the global scene, so a brush index holds only until InitBrushArrays empties it.
 */
#include "core/mPropertyPanel.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

class PanelScene : public SceneTest {
protected:
    static Brush& B(int i) { return Scene.Brushes[static_cast<size_t>(i)]; }
    // Prism i spans X from 2i to 2i + 1, so neighbours leave a gap of one unit and never touch.
    static void AddPrisms(int count)
    {
        for (int i = 0; i < count; ++i) {
            CreatePrismBrush(Vec3{float(2 * i), 0, 0}, Vec3{float(2 * i + 1), 1, 1}, 4);
        }
    }
};

TEST_F(PanelScene, SelectedFacesOfSeveralBrushesAreNotTheConsideredOnes)
{
    AddPrisms(2);
    B(0).Selected = true;
    B(1).Selected = true;
    B(1).Faces[0].Selected = true;
    B(0).Faces[3].Smooth = 1;  // an unselected face: still considered with two brushes
    // Gray needs differing values, so more than the one selected face must have been read.
    EXPECT_EQ(ReadPanelFill().Smooth, CheckGrayed);
    // The targets of an edit are the selected faces all the same.
    EXPECT_EQ(ForEachPanelTarget([](Face& f) { f.Invisible = true; }), 1);
    EXPECT_TRUE(B(1).Faces[0].Invisible);
    EXPECT_FALSE(B(0).Faces[0].Invisible);
}

TEST_F(PanelScene, NegativeRotationsAndSmoothValuesOtherThanOneShowClear)
{
    AddPrisms(1);
    B(0).Selected = true;
    for (Face& f : B(0).Faces) {
        f.TextureRotation = -30;
        f.Smooth = 5;
    }
    const PanelFill fill = ReadPanelFill();
    EXPECT_EQ(fill.Rotated, CheckClear);
    EXPECT_EQ(fill.Smooth, CheckClear);
}

TEST_F(PanelScene, BrushesWithoutFacesShowTheNeutralValues)
{
    AddBrush();
    B(0).Selected = true;
    const PanelFill fill = ReadPanelFill();
    EXPECT_EQ(fill.SelectedBrushes, 1);
    EXPECT_EQ(fill.FirstBrush, 0);
    EXPECT_EQ(fill.Invisible, CheckClear);
    EXPECT_EQ(fill.RepeatX, 1.0f);
    EXPECT_EQ(ForEachPanelTarget([](Face&) {}), 0);
}

TEST_F(PanelScene, AMappingEditIsRefusedOnlyForANumberItSpoils)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* Name;
        float DamagedBefore;  // OffsetY of every face before the edit (a file's value)
        float RepeatX;        // what the edit writes
        bool Taken;
    } cases[] = {
        {"finite result", 0.0f, 2.0f, true},
        {"a coordinate overflows", 0.0f, 3e38f, false},
        {"a damaged offset stays damaged, the rest is repaired", inf, 2.0f, true},
        {"a damaged offset does not hide a new overflow", inf, 3e38f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty scene, so the two prisms get indices 0 and 1 again.
        InitBrushArrays();
        AddPrisms(2);
        B(0).Selected = true;
        for (Brush* b : {&B(0), &B(1)}) {
            for (Face& f : b->Faces) {
                f.LocalCoords = true;
                // The offset lies just below the float limit of about 3.4e38: a repeat of 2 keeps
                // the coordinates finite, one of 3e38 pushes them over.
                f.OffsetX = 3e38f;
                f.OffsetY = c.DamagedBefore;
            }
        }
        // Mapping before the edit brings the damaged offset into the coordinates, so the edit
        // meets an infinity that it did not cause.
        RecalcTexCoordsOfSelected();
        const std::vector<Face> before = B(0).Faces;
        const bool taken = TryPanelMappingEdit([&] {
            ForEachPanelTarget([&](Face& f) { f.RepeatX = c.RepeatX; });
            RecalcTexCoordsOfSelected();
        });
        EXPECT_EQ(taken, c.Taken);
        EXPECT_EQ(B(0).Faces[0].RepeatX, c.Taken ? c.RepeatX : 1.0f);
        if (!c.Taken) {
            for (size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(B(0).Faces[i].UV[0].U, before[i].UV[0].U);
                EXPECT_EQ(B(0).Faces[i].UV[2].V, before[i].UV[2].V);
            }
        }
        EXPECT_EQ(B(1).Faces[0].RepeatX, 1.0f);
    }
}

TEST_F(PanelScene, AFlipThatWouldSpoilAnUnselectedBrushIsRefused)
{
    // The flip recomputes every brush's coordinates: the unselected slab, moved out to
    // X = 2.5e38 since it was last mapped, would get U = 5e38 there.
    InitBrushArrays();
    const int32_t slab = CreatePrismBrush(Vec3{0, 0, 3}, Vec3{1.5e38f, 1, 3}, 4);
    BrushAt(slab).Selected = true;
    // The move subtracts its argument, so -1e38 takes the far edge from 1.5e38 to 2.5e38.
    ASSERT_TRUE(MoveSelectedBrushes(Vec3{-1e38f, 0, 0}));
    BrushAt(slab).Selected = false;
    const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    BrushAt(box).Selected = true;
    // With a finite scene beforehand, the refusal can only come from the flip.
    ASSERT_TRUE(SceneIsFinite());
    const std::vector<Face> slabFaces = BrushAt(slab).Faces;
    const std::vector<Face> boxFaces = BrushAt(box).Faces;
    EXPECT_FALSE(TryPanelMappingEdit([] {
        ForEachPanelTarget([](Face& f) { f.Flipped = true; });
        for (int32_t b = 0; b < BrushCount(); ++b) {
            ComputeTextureCoords(b);
        }
    }));
    EXPECT_TRUE(SceneIsFinite());
    for (size_t i = 0; i < boxFaces.size(); ++i) {
        EXPECT_FALSE(BrushAt(box).Faces[i].Flipped);
        EXPECT_EQ(BrushAt(box).Faces[i].UV[0].V, boxFaces[i].UV[0].V);
    }
    for (size_t i = 0; i < slabFaces.size(); ++i) {
        EXPECT_EQ(BrushAt(slab).Faces[i].UV[1].U, slabFaces[i].UV[1].U);
    }
}

}  // namespace
