#pragma once

#include <xcb/xcb.h>

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/StripLayout.h"

namespace platform::X11 {

// The program's own X connection, or nullptr when Qt does not run on X11 (offscreen tests).
xcb_connection_t* connection();
xcb_window_t rootWindow(xcb_connection_t* c);
xcb_atom_t atom(xcb_connection_t* c, const char* name);
// The atoms of several names, in their order, asked for in one round trip.
std::vector<xcb_atom_t> atoms(xcb_connection_t* c, std::initializer_list<const char*> names);

// Marks a top-level window as a dock on all desktops that reserves the top of the root window
// down to `bottom` over the columns of `span`. Everything in root-window (device) pixels.
void setDockProperties(xcb_connection_t* c, xcb_window_t w, const QRect& span, int bottom);

// What the other windows reserve at the root window's edges, by their _NET_WM_STRUT_PARTIAL
// (or _NET_WM_STRUT, which covers whole edges). The windows are the window manager's clients
// and the root's children, less `self`; those that reserve nothing are left out.
std::vector<StripLayout::Strut> strutsOfOthers(xcb_connection_t* c, xcb_window_t self);

// Where a window stands in root-window pixels, as the server has it now; empty when the
// window is gone.
QRect rootGeometry(xcb_connection_t* c, xcb_window_t w);
// The windows that hold w, from its parent up to the last one below the root; empty for a
// child of the root or a window that is gone.
std::vector<xcb_window_t> ancestors(xcb_connection_t* c, xcb_window_t w);
// Hears (or stops hearing) another client's window being moved, resized or reparented; a
// window that is gone by then is passed over quietly.
void watchStructure(xcb_connection_t* c, xcb_window_t w, bool on);
// Tells this connection's own window where it stands (root-window pixels), with the synthetic
// ConfigureNotify a window manager sends when it moves a window's frame.
void tellOwnWindow(xcb_connection_t* c, xcb_window_t w, const QRect& where);

// Adds property changes of the root window to what this connection hears of it, keeping what
// it heard already.
void watchRootProperties(xcb_connection_t* c);

struct PointerState {
    QPoint root;  // root-window coordinates
    bool leftDown = false;
    bool controlDown = false;
};
// Asks the server where the pointer is; false when the request fails.
bool queryPointer(xcb_connection_t* c, PointerState& state);

// Whether a compositing manager owns the screen; without one, translucent windows show black.
bool compositingManagerRunning(xcb_connection_t* c);

// Gives the window one _NET_WM_WINDOW_TYPE, such as "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU".
void setWindowType(xcb_connection_t* c, xcb_window_t w, const char* type);

// Adds states to a window's _NET_WM_STATE, keeping those it has. Meant for a window that is not
// mapped yet, whose states are its own to set.
void addNetWmStates(xcb_connection_t* c, xcb_window_t w, const std::vector<const char*>& states);

// The window that has the keyboard focus; XCB_NONE for none, the root or the pointer's root.
xcb_window_t inputFocus(xcb_connection_t* c);
// Gives the keyboard focus to a window; nothing happens when it has gone or is not shown.
void setInputFocus(xcb_connection_t* c, xcb_window_t w);

// Whether the window is mapped and all its ancestors are: false after anyone unmapped it.
bool isViewable(xcb_connection_t* c, xcb_window_t w);

// Whether the pointer is over one of the given windows (or a window inside one), as the server
// sees it: stacking, other programs' windows and window shapes all count.
bool pointerOverAny(xcb_connection_t* c, const std::vector<xcb_window_t>& windows);

// Adds (on) or takes away XInput 2 raw events of all devices on the root window, keeping what
// else this connection has asked for there (Qt's own events). `bits` is an XI event mask of the
// first word. False when the server refuses.
bool selectRootRawEvents(xcb_connection_t* c, uint32_t bits, bool on);

// Window properties as lists of 32-bit values (cardinals or atoms), at most `most` of them;
// empty when unset.
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, const char* name,
                                 uint32_t most = 64);
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                 uint32_t most = 64);

}  // namespace platform::X11
