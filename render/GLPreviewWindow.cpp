/*
 * Forwards the window's expose, resize and mouse events to callbacks. Each one is tested first,
 * since calling an empty std::function throws.
 */
#include "render/GLPreviewWindow.h"

#include <QExposeEvent>
#include <QMouseEvent>
#include <QResizeEvent>

GLPreviewWindow::GLPreviewWindow(QWindow* parent) : QWindow(parent)
{
    // Has to be set before the native window is created, so it is done in the constructor.
    setSurfaceType(QSurface::OpenGLSurface);
}

void GLPreviewWindow::exposeEvent(QExposeEvent*)
{
    // Qt also sends this event when the window stops being exposed, and nothing should be drawn
    // then.
    if (isExposed() && OnExpose) {
        OnExpose();
    }
}

void GLPreviewWindow::resizeEvent(QResizeEvent*)
{
    if (OnResize) {
        OnResize();
    }
}

void GLPreviewWindow::mousePressEvent(QMouseEvent* event)
{
    if (OnMousePress) {
        OnMousePress(event);
    }
}

void GLPreviewWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        OnMouseMove(event);
    }
}

void GLPreviewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseRelease) {
        OnMouseRelease(event);
    }
}
