/*
 * Checks that a GL context can be made on a window, described, sized, given its default state and
 * released, and that unusable windows are refused with an error code. The fixture creates the
 * context in SetUp and leaves it current, so its tests can query GL state directly.
 */
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mOGLInfo.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

class GLContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(64, 48);
        context_ = CreateGLContext(&window_, 32, 32);
        ASSERT_GT(context_, 0);
    }
    // Runs before window_ is destroyed, so the context is released while its window still exists.
    void TearDown() override { EXPECT_TRUE(DeleteGLContext(context_)); }

    GLPreviewWindow window_;
    int32_t context_ = 0;
};

TEST_F(GLContextTest, IsCurrentAndReportsTheDriverStrings)
{
    EXPECT_TRUE(MakeGLCurrent());
    const int32_t count = GatherGLInfo();
    EXPECT_GT(count, 0);
    EXPECT_EQ(count, OGLInfo.GLExtensionCount);
    EXPECT_FALSE(OGLInfo.GLRenderer.empty());
    EXPECT_FALSE(OGLInfo.GLVersion.empty());
    EXPECT_NE(std::find(OGLInfo.GLExtensions.begin(), OGLInfo.GLExtensions.end(), "GL_EXT_bgra"),
              OGLInfo.GLExtensions.end());
}

TEST_F(GLContextTest, ZeroHeightGivesAOnePixelViewport)
{
    // The height is raised to 1, which makes the aspect 400 / 1. With f = 2.414 the first matrix
    // entry is then about 0.006; a height of 0 would mean dividing by zero.
    ResizeGLViewport(400, 0, 100, 45);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 1);

    GLdouble projection[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // gluPerspective: m[0] = f / aspect, m[5] = f, with f = cot(fov / 2).
    const double f = 1.0 / std::tan(45.0 / 2.0 * 3.14159265358979 / 180.0);
    EXPECT_NEAR(projection[5], f, 1e-6);
    EXPECT_NEAR(projection[0], f / 400.0, 1e-9);
    // Later transforms go to whichever matrix is selected, so modelview has to be selected again
    // once the projection is set.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(GLContextTest, DefaultStateAndLight)
{
    InitGLState();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));

    // Set first, because SetGLLighting passes this colour on to the light.
    OGL.LightDiffuse = {0.8f, 0.8f, 0.8f, 1.0f};
    SetGLLighting(true);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 0.8f);
    SetGLLighting(false);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST(DeleteGLContext, ZeroIsReleasedAtOnce)
{
    EXPECT_TRUE(DeleteGLContext(0));
}

TEST(CreateGLContext, AWindowThatIsNoGLSurfaceFails)
{
    QWindow raster;
    raster.setSurfaceType(QSurface::RasterSurface);
    // A raster window and a null one give the same error code and leave no context behind.
    EXPECT_EQ(CreateGLContext(&raster, 32, 32), GLErrorSetPixelFormat);
    EXPECT_EQ(CreateGLContext(nullptr, 32, 32), GLErrorSetPixelFormat);
    EXPECT_EQ(OGL.Context, nullptr);
}

}  // namespace
