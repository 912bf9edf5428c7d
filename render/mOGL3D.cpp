/*
 * Creates, binds and releases a single OpenGL context kept in the global OGL, and sets the
 * fixed-function state that drawing builds on. Creation stores the context together with its
 * window; binding and swapping need both, and deletion clears both. The functions that set GL
 * state act on whichever context is current, so one must be bound first. SetGLLighting uploads the
 * light arrays held in OGL, which stay zero until FillStartUpLight has run.
 */
#include "render/mOGL3D.h"

#include "render/mRender.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWindow>

#include <GL/gl.h>
#include <GL/glu.h>

OGLState OGL;

namespace {
constexpr int32_t ContextHandle = 1;
}

int32_t CreateGLContext(QWindow* pane, uint8_t colorBits, uint8_t depthBits)
{
    if (OGL.CreateOverride) {
        return OGL.CreateOverride();
    }
    if (pane == nullptr) {
        return GLErrorSetPixelFormat;
    }
    QSurfaceFormat format;
    // A colorBits of 16 asks for 5 bits per channel and no alpha, 24 for 8 and no alpha, 32 for 8
    // plus 8 of alpha.
    const int channel = colorBits >= 24 ? 8 : 5;
    format.setRedBufferSize(channel);
    format.setGreenBufferSize(channel);
    format.setBlueBufferSize(channel);
    format.setAlphaBufferSize(colorBits >= 32 ? 8 : 0);
    format.setDepthBufferSize(depthBits);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRenderableType(QSurfaceFormat::OpenGL);

    if (pane->surfaceType() != QSurface::OpenGLSurface && pane->surfaceType() != QSurface::RasterGLSurface) {
        return GLErrorSetPixelFormat;
    }
    // The format only takes effect when the native window is created, so a window that already has
    // a handle keeps its own.
    if (pane->handle() == nullptr) {
        pane->setFormat(format);
        pane->create();
    }
    if (pane->handle() == nullptr) {
        return GLErrorSetPixelFormat;
    }

    auto* context = new QOpenGLContext();
    context->setFormat(format);
    if (!context->create()) {
        delete context;
        return GLErrorCreateContext;
    }
    // The driver may grant something other than what was requested, so the buffers are checked on
    // the context itself.
    const QSurfaceFormat actual = context->format();
    if (actual.depthBufferSize() <= 0 || actual.swapBehavior() == QSurfaceFormat::SingleBuffer) {
        delete context;
        return GLErrorNoPixelFormat;
    }
    // A context that cannot be made current is no context at all.
    if (!context->makeCurrent(pane)) {
        delete context;
        return GLErrorCreateContext;
    }
    OGL.Context = context;
    OGL.Surface = pane;
    return ContextHandle;
}

bool DeleteGLContext(int32_t context)
{
    if (context == 0) {
        return true;
    }
    if (OGL.Context == nullptr) {
        // With no context held, an error code counts as released but a positive handle is refused.
        return context < 0;
    }
    OGL.Context->doneCurrent();
    delete OGL.Context;
    OGL.Context = nullptr;
    OGL.Surface = nullptr;
    return true;
}

bool MakeGLCurrent()
{
    if (OGL.Context == nullptr || OGL.Surface == nullptr) {
        return false;
    }
    if (QOpenGLContext::currentContext() == OGL.Context && OGL.Context->surface() == OGL.Surface) {
        return true;
    }
    return OGL.Context->makeCurrent(OGL.Surface);
}

void SwapGLBuffers()
{
    if (OGL.Context != nullptr && OGL.Surface != nullptr && OGL.Surface->isExposed()) {
        OGL.Context->swapBuffers(OGL.Surface);
    }
}

void ResizeGLViewport(int32_t width, int32_t height, double farPlane, double fieldOfView)
{
    // Keeps the aspect ratio finite: 640 by 0 is treated as 640 by 1.
    const int32_t h = height == 0 ? 1 : height;
    glViewport(0, 0, width, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, static_cast<double>(width) / static_cast<double>(h), 0.1, farPlane);
    // LoadCameraMatrix never selects a matrix mode, so model-view must be left current here.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void EnableGLColorMaterial()
{
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void FillStartUpLight()
{
    OGL.LightAmbient = {0.25f, 0.25f, 0.25f, 1.0f};
    OGL.LightDiffuse = {0.8f, 0.8f, 0.8f, 1.0f};
    OGL.LightSpecular = {1.0f, 1.0f, 1.0f, 1.0f};
    OGL.LightPosition = {0.75f, 1.0f, 0.5f, 0.0f};
}

void SetGLLighting(bool on)
{
    if (!on) {
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        return;
    }
    glLightfv(GL_LIGHT0, GL_AMBIENT, OGL.LightAmbient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, OGL.LightDiffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, OGL.LightSpecular.data());
    // GL transforms the position by the current model-view matrix, which is why Render3DView sends
    // it again after loading the camera.
    glLightfv(GL_LIGHT0, GL_POSITION, OGL.LightPosition.data());
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void InitGLState()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

void LoadCameraMatrix(const CameraState& camera)
{
    glLoadIdentity();
    // Undoes the camera's placement: points are translated first, then turned by yaw, then pitch.
    // A yaw of 90 becomes 270, the same as -90.
    glRotatef(360.0f - camera.Rotation.X, 1.0f, 0.0f, 0.0f);
    glRotatef(360.0f - camera.Rotation.Y, 0.0f, 1.0f, 0.0f);
    glTranslatef(-camera.Position.X, -camera.Position.Y, -camera.Position.Z);
}
