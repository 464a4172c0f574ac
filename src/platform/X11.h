#pragma once

#include <xcb/xcb.h>

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace platform::X11 {

// The program's own X connection, or nullptr when Qt does not run on X11 (offscreen tests).
xcb_connection_t* connection();
xcb_window_t rootWindow(xcb_connection_t* c);
xcb_atom_t atom(xcb_connection_t* c, const char* name);

// Marks a top-level window as a dock on all desktops that reserves `height` pixels at the top
// of the screen whose root-window geometry is given.
void setDockProperties(xcb_connection_t* c, xcb_window_t w, const QRect& screen, int height);

struct PointerState {
    QPoint root;  // root-window coordinates
    bool leftDown = false;
    bool controlDown = false;
};
// Asks the server where the pointer is; false when the request fails.
bool queryPointer(xcb_connection_t* c, PointerState& state);

// Whether a compositing manager owns the screen; without one, translucent windows show black.
bool compositingManagerRunning(xcb_connection_t* c);

// Window properties as lists of 32-bit values (cardinals or atoms); empty when unset.
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, const char* name);

}  // namespace platform::X11
