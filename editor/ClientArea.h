// The main window's client area (the central widget below the menu bar) and the focus
// keeper that sits on it. The client area paints the split handle under every child and
// hands its own mouse events and size changes to the window.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMouseEvent;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget* parent = nullptr);

    // The split handle in pixels, drawn filled so that only its parts in the gaps
    // between the panes show.
    void SetHandleRect(const QRect& rect);
    QRect HandleRect() const { return handle_; }

    std::function<void()> OnResize;
    std::function<void(QMouseEvent*)> OnMousePress;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect handle_;
};

// Holds the keyboard focus so that the key map keeps receiving keys after mouse work
// anywhere in the window. It draws nothing and lies under the panes. Tab and Backtab are
// keys like any other here: they reach the handlers and never move the focus.
class FocusKeeper : public QWidget {
    Q_OBJECT
public:
    explicit FocusKeeper(QWidget* parent = nullptr);

    std::function<void(QKeyEvent*)> OnKeyDown;
    std::function<void(QKeyEvent*)> OnKeyUp;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
