#include "render/GLPreviewWindow.h"

#include <QExposeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

GLPreviewWindow::GLPreviewWindow(QWindow* parent) : QWindow(parent)
{
    setSurfaceType(QSurface::OpenGLSurface);
    // Otherwise the window system moves the input focus here at every press, and the
    // keys then miss the main window's key map.
    setFlag(Qt::WindowDoesNotAcceptFocus);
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

void GLPreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyPress) {
        OnKeyPress(event);
    }
}

void GLPreviewWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (OnKeyRelease) {
        OnKeyRelease(event);
    }
}
