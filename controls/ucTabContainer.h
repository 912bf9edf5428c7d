// A tab page: a plain container with an etched frame on its left, bottom and right edges
// and none on top, where the tab strip's base line closes it. Also used as a small framed
// box. The owner places its widgets on it and shows and hides it. Measures are pixels.
#pragma once

#include <QLine>
#include <QWidget>

#include <array>

// Left (light), bottom and right (dark).
std::array<QLine, 3> TabContainerBorder(int width, int height);

class ucTabContainer : public QWidget {
    Q_OBJECT
public:
    explicit ucTabContainer(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
