/*
 * Translates Qt's mouse buttons and keyboard modifiers into small bit masks through one shared
 * helper, BitsOf. Flags without an entry in the lists add nothing.
 */
#include "platform/VBMouse.h"

#include <QMouseEvent>

#include <initializer_list>
#include <utility>

namespace {

// The sum of the values of the flags that are set.
template <typename Flags, typename Flag>
int16_t BitsOf(Flags flags, std::initializer_list<std::pair<Flag, int16_t>> values)
{
    int16_t bits = 0;
    for (const auto& [flag, value] : values) {
        if (flags & flag) {
            // Values are or-ed together: left and middle held during a move give 1 | 4 = 5.
            bits = static_cast<int16_t>(bits | value);
        }
    }
    return bits;
}

int16_t ButtonBits(Qt::MouseButtons buttons)
{
    // The template arguments are spelled out because the compiler cannot deduce Flag from a nested
    // braced list.
    return BitsOf<Qt::MouseButtons, Qt::MouseButton>(buttons,
                                                     {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}});
}

int16_t ShiftBits(Qt::KeyboardModifiers modifiers)
{
    return BitsOf<Qt::KeyboardModifiers, Qt::KeyboardModifier>(
        modifiers, {{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 4}});
}

}  // namespace

VBMouseArgs VBMouseArgsOf(const QMouseEvent& event)
{
    VBMouseArgs a;
    // Qt reports no single button for a move, so button() would give 0 there; buttons() holds
    // those still down.
    a.Button = ButtonBits(event.type() == QEvent::MouseMove ? event.buttons() : Qt::MouseButtons(event.button()));
    a.Shift = ShiftBits(event.modifiers());
    a.X = static_cast<float>(event.position().x());
    a.Y = static_cast<float>(event.position().y());
    return a;
}

int16_t VBShiftOf(int modifiers)
{
    return ShiftBits(Qt::KeyboardModifiers(modifiers));
}
