// The one GL context of the run, its projection, default state and light. The context is
// made current once at start-up on the preview window and stays current on the UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class QOpenGLContext;
class QWindow;

// Results of CreateGLContext below 0.
enum GLContextError : int32_t {
    GLErrorNoPixelFormat = -1,
    GLErrorSetPixelFormat = -2,
    GLErrorCreateContext = -3,
};

struct OGLState {
    int32_t GLContext = 0;  // positive handle, or a GLContextError
    bool GLReady = false;
    std::array<float, 4> LightAmbient{};
    std::array<float, 4> LightDiffuse{};
    std::array<float, 4> LightSpecular{};
    std::array<float, 4> LightPosition{};

    QOpenGLContext* Context = nullptr;
    QWindow* Surface = nullptr;

    // Test seam: when set, CreateGLContext returns its result without touching GL.
    std::function<int32_t()> CreateOverride;
};

extern OGLState OGL;

// Creates the context on `pane` (an OpenGL surface window, created here if needed) and
// makes it current. Returns a positive handle, or -1 (the surface lacks the requested
// buffers), -2 (the window cannot be an OpenGL surface), -3 (no context, or it cannot be
// made current). On failure nothing is left behind.
int32_t CreateGLContext(QWindow* pane, uint8_t colorBits, uint8_t depthBits);

// Releases the context; 0 gives true at once.
bool DeleteGLContext(int32_t context);

void ResizeGLViewport(int32_t width, int32_t height, double farPlane, double fieldOfView);
void SetGLLighting(bool on);
void InitGLState();

// Makes the context current on its window again (after Qt drew elsewhere). False with no context.
bool MakeGLCurrent();

// Shows the back buffer, only when the preview window is exposed.
void SwapGLBuffers();
