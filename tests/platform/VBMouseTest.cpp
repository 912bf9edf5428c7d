/*
 * Checks how VBMouseArgsOf turns a Qt mouse event into a button number, a shift number and a
 * point. Each row of the table becomes one QMouseEvent, and the failure message carries the row's
 * name. A press or release expects the button that changed, a move the sum of the buttons held.
 */
#include "platform/VBMouse.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

struct MouseCase {
    const char* Name;
    QEvent::Type Type;
    Qt::MouseButton Button;    // the button that changed
    Qt::MouseButtons Buttons;  // the buttons held after the event
    Qt::KeyboardModifiers Modifiers;
    // Left is 1, right 2 and middle 4, so a move with left and right held gives 3; other buttons
    // give 0.
    int16_t WantButton;
    // Shift is 1, Ctrl 2 and Alt 4, so Ctrl with Alt gives 6; Meta adds nothing.
    int16_t WantShift;
};

// clang-format off
const MouseCase MouseCases[] = {
    {"LeftPress",            QEvent::MouseButtonPress,    Qt::LeftButton,   Qt::LeftButton,                   Qt::NoModifier,                        1, 0},
    {"RightPressWithShift",  QEvent::MouseButtonPress,    Qt::RightButton,  Qt::RightButton,                  Qt::ShiftModifier,                     2, 1},
    {"MiddlePressWithCtrl",  QEvent::MouseButtonPress,    Qt::MiddleButton, Qt::MiddleButton,                 Qt::ControlModifier,                   4, 2},
    {"DoubleClickIsAPress",  QEvent::MouseButtonDblClick, Qt::LeftButton,   Qt::LeftButton,                   Qt::NoModifier,                        1, 0},
    {"MoveWithTwoHeld",      QEvent::MouseMove,           Qt::NoButton,     Qt::LeftButton | Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, 3, 6},
    {"MoveWithNoneHeld",     QEvent::MouseMove,           Qt::NoButton,     Qt::NoButton,                     Qt::ShiftModifier | Qt::AltModifier,   0, 5},
    {"ReleaseOfOneOfTwo",    QEvent::MouseButtonRelease,  Qt::RightButton,  Qt::LeftButton,                   Qt::NoModifier,                        2, 0},
    {"OtherButtonsAreNone",  QEvent::MouseButtonPress,    Qt::BackButton,   Qt::BackButton,                   Qt::MetaModifier,                      0, 0},
};
// clang-format on

TEST(VBMouseArgsOf, ButtonsShiftBitsAndThePoint)
{
    for (const MouseCase& c : MouseCases) {
        // The half in X shows that fractions are kept.
        const QPointF point(12.5, 30.0);
        const QMouseEvent event(c.Type, point, point, c.Button, c.Buttons, c.Modifiers);
        const VBMouseArgs a = VBMouseArgsOf(event);
        EXPECT_EQ(a.Button, c.WantButton) << c.Name;
        EXPECT_EQ(a.Shift, c.WantShift) << c.Name;
        EXPECT_FLOAT_EQ(a.X, 12.5f) << c.Name;
        EXPECT_FLOAT_EQ(a.Y, 30.0f) << c.Name;
    }
}

}  // namespace
