#include "render/GLPreviewWindow.h"

#include <QExposeEvent>
#include <QMouseEvent>

GLPreviewWindow::GLPreviewWindow(QWindow* parent) : QWindow(parent)
{
    setSurfaceType(QSurface::OpenGLSurface);
}

void GLPreviewWindow::exposeEvent(QExposeEvent*)
{
    if (isExposed() && OnExpose) {
        OnExpose();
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
