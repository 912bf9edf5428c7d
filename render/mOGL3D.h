// The one GL context of the run, its projection, default state and light. The context is
// made current once at start-up on the preview window and stays current on the UI thread.
#pragma once

#include "core/mBrush.h"
#include "core/mMath3D.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QOpenGLContext;
class QWindow;
struct CameraState;

// Results of CreateGLContext below 0.
enum GLContextError : int32_t {
    GLErrorNoPixelFormat = -1,
    GLErrorSetPixelFormat = -2,
    GLErrorCreateContext = -3,
};

// One corner of a preview triangle as the vertex arrays take it.
struct PreviewVertex {
    TexCoord UV;
    Vec3 Normal;
    Vec3 Position;
};
static_assert(sizeof(PreviewVertex) == 8 * sizeof(float));

struct OGLState {
    int32_t GLContext = 0;  // positive handle, or a GLContextError
    bool GLReady = false;
    bool Picking = false;  // set by Pick3D around its selection pass, read by the scene drawing
    std::array<float, 4> LightAmbient{};
    std::array<float, 4> LightDiffuse{};
    std::array<float, 4> LightSpecular{};
    std::array<float, 4> LightPosition{};

    // Float copies of three scheme colours, R, G, B from 0 to 1.
    std::array<float, 3> SelBrush3DRGB{1.0f, 128.0f / 255.0f, 128.0f / 255.0f};
    std::array<float, 3> SelFace3DRGB{1.0f, 1.0f, 128.0f / 255.0f};
    std::array<float, 3> Grid3DRGB{64.0f / 255.0f, 64.0f / 255.0f, 80.0f / 255.0f};

    QOpenGLContext* Context = nullptr;
    QWindow* Surface = nullptr;

    // The corners of one frame, filled by DrawBrushes3D; kept only to reuse the storage.
    std::vector<PreviewVertex> PreviewVertices;

    // Test seam: when set, CreateGLContext returns its result without touching GL.
    std::function<int32_t()> CreateOverride;
    // Test seam: frames go one call per vertex.
    bool ImmediateFrames = false;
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

// Front faces take their ambient and diffuse material from the current colour.
void EnableGLColorMaterial();
// The four light arrays as the start-up fills them: a directional light from (0.75, 1, 0.5).
void FillStartUpLight();
void SetGLLighting(bool on);
void InitGLState();

// Makes the context current on its window again (after Qt drew elsewhere). False with no context.
bool MakeGLCurrent();

// Shows the back buffer, only when the preview window is exposed.
void SwapGLBuffers();

// A scheme colour R + 256 * G + 65536 * B as three floats 0..1; the high byte is ignored.
std::array<float, 3> ColorToRGBFloats(int32_t color);

// ---- The 3D preview ----------------------------------------------------------------

// Model-view matrix = the view transform of `camera`: identity, rotated by 360 - pitch
// about X and by 360 - yaw about Y, translated by -Position.
void LoadCameraMatrix(const CameraState& camera);

// Moves the camera by a vector given in camera space: (0, 0, -s) is s units along the
// line of sight, (s, 0, 0) to the right, (0, s, 0) up.
void MoveCamera(const Vec3& delta);

// One frame of the preview, or one selection pass while OGL.Picking is set (no
// grid, no swap, a name on every triangle). Does nothing before the context exists.
void Render3DView();
void Draw3DGrid();
void DrawBrushes3D();

// The picking name of triangles that stand for no face (face mode).
inline constexpr uint32_t NoFaceName = 0xFFFFFFFFu;

