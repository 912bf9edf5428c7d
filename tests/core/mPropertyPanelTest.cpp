/*
 * Tests what the property panel shows for a selection and which faces an edit reaches. These are
 * two separate rules: ReadPanelFill sums up the faces it considers, while ForEachPanelTarget
 * visits the faces to change and returns how many it visited.
 */
#include "core/mPropertyPanel.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class PanelScene : public SceneTest {
protected:
    static Brush& B(int i) { return Scene.Brushes[static_cast<size_t>(i)]; }
    static void AddPrisms(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The prisms stand at x = 0 to 1, 2 to 3 and so on, so they never touch.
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
    // One smooth face among the others gives a mixed state. Had only the selected face of brush 1
    // been read, the box would be clear.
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
        // All faces agree, so this cannot show as mixed; 5 is simply not the 1 that ticks the box.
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

}  // namespace
