#include "platform/VBMouse.h"

#include <QMouseEvent>

namespace {

int16_t ButtonBits(Qt::MouseButtons buttons)
{
    int16_t bits = 0;
    if (buttons & Qt::LeftButton) {
        bits |= 1;
    }
    if (buttons & Qt::RightButton) {
        bits |= 2;
    }
    if (buttons & Qt::MiddleButton) {
        bits |= 4;
    }
    return bits;
}

int16_t ShiftBits(Qt::KeyboardModifiers modifiers)
{
    int16_t bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= 4;
    }
    return bits;
}

}  // namespace

VBMouseArgs VBMouseArgsOf(const QMouseEvent& event)
{
    VBMouseArgs a;
    a.Button = ButtonBits(event.type() == QEvent::MouseMove ? event.buttons() : Qt::MouseButtons(event.button()));
    a.Shift = ShiftBits(event.modifiers());
    a.X = static_cast<float>(event.position().x());
    a.Y = static_cast<float>(event.position().y());
    return a;
}
