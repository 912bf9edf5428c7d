// A live GL context on an unshown preview window, set up as the start-up sets it up,
// with an empty scene and default settings. Frames are read back from the back buffer.
#pragma once

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "support/SceneFixture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>

struct Rgb {
    int R = 0, G = 0, B = 0;
};

class GLSceneTest : public ::testing::Test {
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    void SetUp() override
    {
        InitBrushArrays();
        Settings = SettingsState{};
        CoreServices.Textures = nullptr;
        Render.Camera = CameraState{};
        window_.resize(Width, Height);
        context_ = CreateGLContext(&window_, 32, 32);
        ASSERT_GT(context_, 0);
        OGL.GLContext = context_;
        OGL.GLReady = true;
        InitGLState();
        EnableGLColorMaterial();
        FillStartUpLight();
        SetGLLighting(true);
        ResizeGLViewport(Width, Height, 100, 45);
    }

    void TearDown() override
    {
        DeleteGLContext(context_);
        OGL.GLContext = 0;
        OGL.GLReady = false;
        InitBrushArrays();
        Settings = SettingsState{};
    }

    // Pixel (x, y) of the frame just drawn, y from the top.
    static Rgb PixelAt(int x, int y)
    {
        std::array<unsigned char, 3> rgb{};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, Height - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }

    static Rgb Centre() { return PixelAt(Width / 2, Height / 2); }

    // A 4-sided box from p1 to p2.
    static int32_t AddBox(Vec3 p1, Vec3 p2) { return CreatePrismBrush(p1, p2, 4); }

    GLPreviewWindow window_;
    int32_t context_ = 0;
};
