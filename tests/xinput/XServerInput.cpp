/*
 * Sends pointer, button, key and focus requests over one Xlib connection held for the object's
 * lifetime; Ready must have returned true first, as the other methods use the connection without a
 * null test.
 */
#include "xinput/XServerInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XServerInput::XServerInput() : display_(XOpenDisplay(nullptr)) {}

XServerInput::~XServerInput()
{
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool XServerInput::Ready() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    return display_ != nullptr && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

// Each event is in the server before the call returns.
void XServerInput::MoveTo(QPoint screen)
{
    XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), 0);
    // Xlib buffers requests, so this flushes them and waits; False keeps queued events.
    XSync(display_, False);
}

void XServerInput::Button(unsigned button, bool down)
{
    XTestFakeButtonEvent(display_, button, down, 0);
    XSync(display_, False);
}

void XServerInput::Click(unsigned button)
{
    Button(button, true);
    Button(button, false);
}

void XServerInput::Key(unsigned long keysym, bool down)
{
    // The keycode carries no modifiers: for a capital letter, press Shift with its own Key call.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down, 0);
    XSync(display_, False);
}

unsigned long XServerInput::FocusedWindow()
{
    Window focus = 0;
    int revert = 0;
    // Waits for a reply, so needs no XSync; focus may come back as None or PointerRoot.
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

void XServerInput::FocusTo(unsigned long window)
{
    // The window must be viewable, or the server answers BadMatch.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}
