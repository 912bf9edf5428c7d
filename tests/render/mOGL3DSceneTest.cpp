/*
 * Draws a single box or an empty scene in the 3D view and judges the result by the colour of
 * sampled pixels, then checks colour splitting and camera movement as plain arithmetic. The
 * drawing tests set global settings, brush or OGL state, call Render3DView and read pixels
 * afterwards, so a frame must be drawn before its samples are taken. A black background is what
 * tells undrawn pixels from drawn ones.
 */
#include "render/mOGL3D.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/mRender.h"
#include "support/GLFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool IsBackground(const Rgb& c)
{
    return c.R == 0 && c.G == 0 && c.B == 0;
}

class PreviewTest : public GLSceneTest {
protected:
    void SetUp() override
    {
        GLSceneTest::SetUp();
        Settings.Show3DGrid = false;
        // A box under the default camera's line of sight.
        box_ = AddBox(Vec3{-1, 0, -1}, Vec3{1, 1, 1});
    }
    // A pixel on the box's top cap, seen from the default camera.
    static Rgb OnTopCap() { return PixelAt(Width / 2, 40); }
    int32_t box_ = -1;
};

TEST_F(PreviewTest, AnUnselectedBoxIsLitWhiteOnTheBackground)
{
    Render3DView();
    const Rgb c = Centre();
    EXPECT_GT(c.R, 150);
    EXPECT_EQ(c.R, c.G);
    EXPECT_EQ(c.G, c.B);
    EXPECT_TRUE(IsBackground(PixelAt(2, 2)));
}

TEST_F(PreviewTest, SelectedBrushesAndFacesAreTinted)
{
    BrushAt(box_).Selected = true;
    Render3DView();
    const Rgb brush = Centre();
    EXPECT_GT(brush.R, brush.G + 40) << "selected-brush colour (1, 0.5, 0.5)";
    EXPECT_NEAR(brush.G, brush.B, 2);

    // The brush stays selected, so this also shows that the face colour takes over from the brush
    // colour on the cap.
    for (Face& f : BrushAt(box_).Faces) {
        f.Selected = f.PolygonId == PolygonTopCap;
    }
    Render3DView();
    const Rgb face = OnTopCap();
    EXPECT_NEAR(face.R, face.G, 2) << "selected-face colour (1, 1, 0.5)";
    EXPECT_GT(face.G, face.B + 40);
}

TEST_F(PreviewTest, InvisibleFacesAreHiddenOnlyWhenAskedTo)
{
    for (Face& f : BrushAt(box_).Faces) {
        f.Invisible = f.PolygonId == PolygonTopCap;
    }
    Settings.ShowInvisible = true;
    Render3DView();
    EXPECT_FALSE(IsBackground(OnTopCap()));

    Settings.ShowInvisible = false;
    Render3DView();
    // Through the hole the inside of the bottom cap faces away and is culled.
    EXPECT_TRUE(IsBackground(OnTopCap()));
    EXPECT_FALSE(IsBackground(Centre()));
}

TEST_F(PreviewTest, BackFacesAreCulled)
{
    // The camera sits in the middle of the box, where the walls show their backs.
    Render.Camera.Position = Vec3{0, 0.5f, 0};
    Render3DView();
    EXPECT_TRUE(IsBackground(Centre()));
    EXPECT_TRUE(IsBackground(PixelAt(10, 10)));
}

TEST_F(PreviewTest, TheGridIsDrawnOnlyWhenItIsOn)
{
    // With the box gone, a pixel with green alone can only come from the grid.
    InitBrushArrays();
    OGL.Grid3DRGB = {0.0f, 1.0f, 0.0f};
    auto gridPixels = [] {
        int count = 0;
        for (int y = 0; y < Height; y += 2) {
            for (int x = 0; x < Width; ++x) {
                const Rgb c = PixelAt(x, y);
                count += c.G > 0 && c.R == 0 && c.B == 0;
            }
        }
        return count;
    };
    Settings.Show3DGrid = true;
    Render3DView();
    EXPECT_GT(gridPixels(), 50);
    Settings.Show3DGrid = false;
    Render3DView();
    EXPECT_EQ(gridPixels(), 0);
}

TEST_F(PreviewTest, NothingIsDrawnBeforeTheContextIsReady)
{
    Render3DView();
    ASSERT_FALSE(IsBackground(Centre()));
    // Wipes the first frame, so a box at the centre afterwards would have to come from the second
    // call.
    glClear(GL_COLOR_BUFFER_BIT);
    OGL.GLReady = false;
    Render3DView();
    EXPECT_TRUE(IsBackground(Centre()));
    OGL.GLReady = true;
}

TEST(ColorToRGBFloats, IgnoresTheHighByte)
{
    const auto a = ColorToRGBFloats(0x8040FF);
    // The lowest byte is red, then green 0x40 = 64 and blue 0x80 = 128. The second colour sets the
    // sign bit, which must not leak into blue.
    EXPECT_FLOAT_EQ(a[0], 1.0f);
    EXPECT_FLOAT_EQ(a[1], 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(a[2], 128.0f / 255.0f);
    const auto b = ColorToRGBFloats(static_cast<int32_t>(0x8000000F));
    EXPECT_FLOAT_EQ(b[0], 15.0f / 255.0f);
    EXPECT_FLOAT_EQ(b[1], 0.0f);
    EXPECT_FLOAT_EQ(b[2], 0.0f);
}

TEST(MoveCamera, MovesRelativeToYawAndPitch)
{
    // The step is turned by the pitch about X and then by the yaw about Y. For pitch 45, yaw 180
    // and (0, 0, 2), the pitch gives (0, -1.414, 1.414) and the yaw flips Z to -1.414.
    struct Case {
        float Pitch, Yaw;
        Vec3 Delta;
        Vec3 Moved;
    } cases[] = {
        {-30, 0, {0, 0, -1}, {0, -0.5f, -0.866f}},
        {0, 0, {0, 0, -1}, {0, 0, -1}},
        {0, 90, {0, 0, -1}, {-1, 0, 0}},
        {0, 90, {1, 0, 0}, {0, 0, -1}},
        {-30, 0, {0, 1, 0}, {0, 0.866f, -0.5f}},
        {45, 180, {0, 0, 2}, {0, -1.414f, -1.414f}},
        {-30, 90, {0.5f, 0, 0}, {0, 0, -0.5f}},
    };
    for (const Case& c : cases) {
        Render.Camera = CameraState{};
        Render.Camera.Rotation = Vec3{c.Pitch, c.Yaw, 0};
        // The default position need not be the origin, so the checks measure the difference from
        // it.
        const Vec3 start = Render.Camera.Position;
        MoveCamera(c.Delta);
        SCOPED_TRACE(testing::Message() << "pitch " << c.Pitch << " yaw " << c.Yaw);
        EXPECT_NEAR(Render.Camera.Position.X - start.X, c.Moved.X, 1e-3);
        EXPECT_NEAR(Render.Camera.Position.Y - start.Y, c.Moved.Y, 1e-3);
        EXPECT_NEAR(Render.Camera.Position.Z - start.Z, c.Moved.Z, 1e-3);
    }
    Render.Camera = CameraState{};
}

}  // namespace

namespace {

TEST_F(PreviewTest, ATriangleWithABadCornerIsLeftOutAndTheRestStillDraws)
{
    // The first triangle gets an index past the vertices: the others stay in step.
    BrushAt(box_).Faces[0].V[1] = 99;
    // A negative index tries the other end of the range.
    BrushAt(box_).Faces[1].V[0] = -4;
    Render3DView();
    const Rgb c = Centre();
    EXPECT_GT(c.R, 150);
    EXPECT_EQ(c.R, c.B);
}

}  // namespace
