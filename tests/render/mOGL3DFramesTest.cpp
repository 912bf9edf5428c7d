// Frames of the preview drawn from vertex arrays against the same frames drawn one call
// per vertex, the way the selection pass draws: every pixel must be the same.
#include "render/mOGL3D.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/mOGLTextures.h"
#include "render/mRender.h"
#include "support/GLFixture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Frame = std::vector<uint8_t>;

// Tests fill the scene and then call ExpectSameFrames. Settings, camera and OGL state are globals,
// so SetUp fixes the view and TearDown resets the texture list and the drawing flag for the next
// test.
class PreviewFramesTest : public GLSceneTest {
protected:
    void SetUp() override
    {
        GLSceneTest::SetUp();
        Settings.Show3DGrid = true;
        Render.Camera.Position = Vec3{0.5f, 3.0f, 6.0f};
    }

    void TearDown() override
    {
        // Deleting textures needs the GL context, so it happens before the base class tears down.
        if (!textures_.empty()) {
            glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
        }
        OGLTextures = OGLTexturesState{};
        OGL.ImmediateFrames = false;
        GLSceneTest::TearDown();
    }

    // `count` GL textures of 32 x 32 checks, each of its own colours, as texture ids
    // 0 .. count - 1.
    void MakeTextures(int count)
    {
        textures_.resize(static_cast<size_t>(count));
        glGenTextures(count, textures_.data());
        for (int k = 0; k < count; ++k) {
            std::vector<uint8_t> rgb(32 * 32 * 3);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const bool light = ((x / 4) + (y / 4)) % 2 == 0;
                    uint8_t* p = &rgb[static_cast<size_t>((y * 32 + x) * 3)];
                    // Checks are 4 texels wide. Values past 255 wrap in the cast: 30 * k is 330
                    // for k = 11 and is stored as 74.
                    p[0] = static_cast<uint8_t>(light ? 255 : 40 + 17 * k);
                    p[1] = static_cast<uint8_t>(light ? 200 - 9 * k : 60);
                    p[2] = static_cast<uint8_t>(light ? 30 * k : 120);
                }
            }
            glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(k)]);
            // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without
            // this line the texture would be incomplete and not applied.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, 3, 32, 32, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        }
        // Entry k must be the texture built for k, because a face picks its texture by
        // TextureIndex.
        OGLTextures.GLTextureIDs.assign(textures_.begin(), textures_.end());
        OGLTextures.GLTextureCount = count;
    }

    static Frame DrawFrame(bool immediate)
    {
        OGL.ImmediateFrames = immediate;
        Render3DView();
        OGL.ImmediateFrames = false;
        Frame frame(static_cast<size_t>(Width * Height * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        return frame;
    }

    // Arrays, then one call per vertex, then arrays again: what one way leaves in the GL
    // must not change the next frame.
    static void ExpectSameFrames()
    {
        const Frame arrays = DrawFrame(false);
        const Frame immediate = DrawFrame(true);
        const Frame again = DrawFrame(false);
        // lit counts pixels with some colour, differing counts colour bytes, and alpha is left out
        // of both. The lower limit on lit, a twentieth of the view, keeps two black frames from
        // passing as equal.
        size_t lit = 0;
        size_t differing = 0;
        for (size_t i = 0; i < immediate.size(); i += 4) {
            lit += immediate[i] != 0 || immediate[i + 1] != 0 || immediate[i + 2] != 0;
            for (size_t c = 0; c < 3; ++c) {
                differing += arrays[i + c] != immediate[i + c] || again[i + c] != immediate[i + c];
            }
        }
        EXPECT_GT(lit, static_cast<size_t>(Width * Height / 20)) << "the scene is in view";
        EXPECT_EQ(differing, 0u);
    }

    std::vector<GLuint> textures_;
};

// Brush k of `count`, in a row along X in front of the camera.
int32_t AddShape(int16_t shape, int k, int32_t sides)
{
    // CreateBrush takes the shape from this setting, which stays changed after the call. Five
    // unit-wide brushes fit in a row with gaps of 0.3, and the next row lies 1.3 further back: k =
    // 7 gives x = 0.1 and z = -2.3.
    Settings.BaseShape = shape;
    const float x = -2.5f + 1.3f * static_cast<float>(k % 5);
    const float z = -1.0f - 1.3f * static_cast<float>(k / 5);
    return CreateBrush(Vec3{x, 0, z}, Vec3{x + 1.0f, 1.0f, z + 1.0f}, sides);
}

TEST_F(PreviewFramesTest, TexturedBoxes)
{
    MakeTextures(2);
    for (int k = 0; k < 3; ++k) {
        const int32_t b = AddShape(BrushKindBox, k, 4);
        for (Face& f : BrushAt(b).Faces) {
            // Adding k swaps the two textures from one box to the next.
            f.TextureIndex = (f.PolygonId + k) % 2;
        }
    }
    ExpectSameFrames();
}

TEST_F(PreviewFramesTest, SelectionColoursInBrushAndFaceMode)
{
    MakeTextures(1);
    for (int k = 0; k < 5; ++k) {
        AddShape(static_cast<int16_t>(k % 3), k, 6);
    }
    BrushAt(1).Selected = true;
    BrushAt(3).Selected = true;
    for (Face& f : BrushAt(3).Faces) {
        f.Selected = f.PolygonId == PolygonTopCap || f.PolygonId % 3 == 0;
    }
    for (const int16_t mode : {EditModeBrush, EditModeFace}) {
        SCOPED_TRACE(mode);
        Settings.CurrentEditMode = mode;
        ExpectSameFrames();
    }
    // The loop ran face mode with two brushes selected; this leaves only brush 3, the case in
    // which single faces can be picked.
    BrushAt(1).Selected = false;
    Settings.CurrentEditMode = EditModeFace;
    ExpectSameFrames();
}

TEST_F(PreviewFramesTest, InvisibleFacesHiddenAndShown)
{
    for (int k = 0; k < 4; ++k) {
        const int32_t b = AddShape(static_cast<int16_t>(k % 3), k, 8);
        for (Face& f : BrushAt(b).Faces) {
            // Even k hides the even polygons and odd k the odd ones, so drawn and skipped faces
            // are mixed within a brush.
            f.Invisible = f.PolygonId % 2 == k % 2;
        }
    }
    BrushAt(2).Selected = true;
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        Settings.ShowInvisible = show;
        ExpectSameFrames();
    }
}

TEST_F(PreviewFramesTest, TransparentFaces)
{
    MakeTextures(2);
    for (int k = 0; k < 3; ++k) {
        const int32_t b = AddShape(BrushKindBox, k, 4);
        for (Face& f : BrushAt(b).Faces) {
            f.Transparency = f.PolygonId % 2 == 0 ? 50 : 0;
            f.TextureIndex = k % 2;
        }
    }
    ExpectSameFrames();
}

TEST_F(PreviewFramesTest, SmoothSpheres)
{
    for (int k = 0; k < 4; ++k) {
        const int32_t b = AddShape(BrushKindSphere, k, 8 + 4 * k);
        for (Face& f : BrushAt(b).Faces) {
            // Spheres 0 to 2 are smooth all over; sphere 3 is flat on its even polygons. The
            // normals are computed afterwards, with these flags in place.
            f.Smooth = k == 3 && f.PolygonId % 2 == 0 ? 0 : 1;
        }
        ComputeBrushNormals(b);
    }
    BrushAt(1).Selected = true;
    ExpectSameFrames();
}

TEST_F(PreviewFramesTest, ManyTextures)
{
    MakeTextures(12);
    for (int k = 0; k < 10; ++k) {
        const int32_t b = AddShape(static_cast<int16_t>(k % 3), k, 6);
        int32_t t = k;
        for (Face& f : BrushAt(b).Faces) {
            // Three faces in a row share a texture before the next one starts: brush 4 begins 1,
            // 1, 2, 2, 2, 3, and index 12 wraps to 0.
            f.TextureIndex = (t++ / 3) % 12;
        }
    }
    BrushAt(4).Selected = true;
    BrushAt(4).Faces[0].Selected = true;
    ExpectSameFrames();
}

TEST_F(PreviewFramesTest, DamagedCornersAndAnEmptyScene)
{
    AddShape(BrushKindBox, 0, 4);
    AddShape(BrushKindCone, 1, 6);
    // These corner indices lie past either end of the vertex list; both ways of drawing must treat
    // the damaged triangles alike.
    BrushAt(0).Faces[2].V[1] = 99;
    BrushAt(1).Faces[0].V[0] = -1;
    ExpectSameFrames();
    InitBrushArrays();
    Settings.Show3DGrid = false;
    // An empty scene has no lit pixels, which ExpectSameFrames would reject, so the frames are
    // compared directly, alpha included.
    const Frame empty = DrawFrame(false);
    EXPECT_EQ(empty, DrawFrame(true));
}

}  // namespace
