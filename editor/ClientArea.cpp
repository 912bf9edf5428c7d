/*
 * Two widgets turn Qt events into callbacks that their owner fills in. ClientArea keeps one pixel
 * rectangle, paints it as the split handle and passes resizes and mouse events to its function
 * members; while a member is empty, its event is dropped. FocusKeeper does the same for keys, but
 * hands them to QWidget while its members are empty.
 */
#include "editor/ClientArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    // Moves without a button held clear the bars' hover and help text.
    setMouseTracking(true);
}

void ClientArea::SetHandleRect(const QRect& rect)
{
    if (rect == handle_) {
        return;
    }
    // Both places need a repaint: the first call erases the handle where it was, the second draws
    // it where it now is.
    update(handle_);
    handle_ = rect;
    update(handle_);
}

void ClientArea::paintEvent(QPaintEvent* /*event*/)
{
    if (handle_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(handle_, palette().color(QPalette::Shadow));
}

void ClientArea::resizeEvent(QResizeEvent* /*event*/)
{
    if (OnResize) {
        OnResize();
    }
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    if (OnMousePress) {
        OnMousePress(event);
    }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        OnMouseMove(event);
    }
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseRelease) {
        OnMouseRelease(event);
    }
}

FocusKeeper::FocusKeeper(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool FocusKeeper::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget would spend these on moving the focus before any key handler saw them.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void FocusKeeper::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        OnKeyDown(event);
    } else {
        // QWidget's own handler ignores the key, so it can travel on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

void FocusKeeper::keyReleaseEvent(QKeyEvent* event)
{
    if (OnKeyUp) {
        OnKeyUp(event);
    } else {
        QWidget::keyReleaseEvent(event);
    }
}
