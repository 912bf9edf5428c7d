// A drawing pane of the main window (a 2D view or the depth gauge). It keeps the last
// frame it was given as an image and paints only that; new frames come from mRender.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class QMouseEvent;

class ViewPane : public QWidget {
    Q_OBJECT
public:
    explicit ViewPane(QWidget* parent = nullptr);

    // The frame on show.
    const QImage& Frame() const { return frame_; }

    // The blit: copies (0, 0, width, height) of `source` into the frame and shows it at
    // once. Inside the pane's own paint handler the running paint shows it instead.
    void ShowFrame(const QImage& source, int width, int height);

    // The frame to draw into directly; ShowFrameNow puts it on the screen.
    QImage& FrameForDrawing();
    void ShowFrameNow();

    // Colour behind the frame where it does not reach (R + 256 * G + 65536 * B).
    void SetBackColor(int32_t color);
    int32_t BackColor() const { return backColor_; }

    // The owner's handlers. OnPaint runs before the frame is painted, and not for the
    // repaint that ShowFrame itself asks for.
    std::function<void()> OnPaint;
    std::function<void(QMouseEvent*)> OnMousePress;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage frame_;
    int32_t backColor_;
    bool painting_ = false;
    bool showing_ = false;
};
