// The native window the 3D preview is drawn on. It lives inside the preview pane (a
// window container) and hands its events to whoever installs the callbacks. It never
// asks for the keyboard: a click on it leaves the focus where it was.
#pragma once

#include <QWindow>

#include <functional>

class QKeyEvent;
class QMouseEvent;

class GLPreviewWindow : public QWindow {
    Q_OBJECT
public:
    explicit GLPreviewWindow(QWindow* parent = nullptr);

    // Called when the window becomes exposed or needs a new frame.
    std::function<void()> OnExpose;
    std::function<void()> OnResize;
    std::function<void(QMouseEvent*)> OnMousePress;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseRelease;
    // Keys that reach the window all the same (the window system gave it the focus).
    std::function<void(QKeyEvent*)> OnKeyPress;
    std::function<void(QKeyEvent*)> OnKeyRelease;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
