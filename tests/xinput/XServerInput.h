// Input made by the X server itself (the XTEST extension), on a connection of its own:
// the events take the server's own way, through pointer grabs and the input focus, as a
// user's would, and reach the program only through its event loop.
#pragma once

#include <QPoint>

#include <X11/keysym.h>

struct _XDisplay;

class XServerInput {
public:
    XServerInput();
    ~XServerInput();
    XServerInput(const XServerInput&) = delete;
    XServerInput& operator=(const XServerInput&) = delete;

    // The display opened and XTEST there.
    bool Ready() const;

    void MoveTo(QPoint screen);
    // X buttons: 1 left, 2 middle, 3 right.
    void Button(unsigned button, bool down);
    void Click(unsigned button);
    // `keysym` an XK_ value.
    void Key(unsigned long keysym, bool down);

    // The X window that has the input focus now.
    unsigned long FocusedWindow();
    // What a window manager or a native child may do: the input focus straight to `window`.
    void FocusTo(unsigned long window);

private:
    _XDisplay* display_;
};
