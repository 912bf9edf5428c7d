// Shared pieces of the painted controls' tests: a known palette with a distinct colour
// for every role the controls draw with, and pixel reads of what a widget drew.
#pragma once

// Mouse moves go through the window like the system's own, synchronously and with
// enter and leave, instead of through a real pointer move.
#define QTEST_QPA_MOUSE_HANDLING

#include "controls/SystemColors.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

inline QPalette ControlTestPalette()
{
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, QColor active, QColor inactive) {
        palette.setColor(QPalette::Active, role, active);
        palette.setColor(QPalette::Inactive, role, inactive);
        palette.setColor(QPalette::Disabled, role, inactive);
    };
    set(QPalette::Button, QColor(200, 200, 190), QColor(200, 200, 190));
    set(QPalette::Light, QColor(250, 250, 240), QColor(250, 250, 240));
    set(QPalette::Midlight, QColor(225, 225, 215), QColor(225, 225, 215));
    set(QPalette::Dark, QColor(120, 120, 110), QColor(120, 120, 110));
    set(QPalette::Mid, QColor(160, 160, 150), QColor(160, 160, 150));
    set(QPalette::Shadow, QColor(20, 20, 10), QColor(20, 20, 10));
    set(QPalette::ButtonText, QColor(0, 0, 60), QColor(0, 0, 60));
    set(QPalette::Highlight, QColor(10, 40, 160), QColor(90, 100, 130));
    set(QPalette::HighlightedText, QColor(255, 255, 0), QColor(230, 230, 230));
    return palette;
}

// Installs the palette for one test and puts the old one back.
class ControlPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QApplication::palette();
        QApplication::setPalette(ControlTestPalette());
    }
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

inline void ShowAndWait(QWidget& widget)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

inline QImage Drawn(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool HasSystemColor(const QImage& image, int x, int y, int index)
{
    return image.pixel(x, y) == SystemColor(index).rgb();
}

// The etched frame of a panel or page of width x height: light left edge, dark bottom
// and right edges, face colour inside.
inline void ExpectEtchedFrame(const QImage& image, int width, int height)
{
    EXPECT_TRUE(HasSystemColor(image, 0, height / 2, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, width / 2, height - 1, COLOR_3DDKSHADOW));
    EXPECT_TRUE(HasSystemColor(image, width - 1, height / 2, COLOR_3DDKSHADOW));
    EXPECT_TRUE(HasSystemColor(image, width / 2, height / 2, COLOR_3DFACE));
}
