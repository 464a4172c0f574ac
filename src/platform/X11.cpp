#include "platform/X11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace platform::X11 {

xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : XCB_NONE;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) return XCB_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

namespace {
void put32(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type,
           const std::vector<uint32_t>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, name), type, 32,
                        static_cast<uint32_t>(values.size()), values.data());
}
}  // namespace

void setDockProperties(xcb_connection_t* c, xcb_window_t w, const QRect& screen, int height) {
    const uint32_t top = static_cast<uint32_t>(screen.top() + height);
    put32(c, w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom(c, "_NET_WM_WINDOW_TYPE_DOCK")});
    // Left, right, top, bottom, then the start and end of each side's span.
    const auto x0 = static_cast<uint32_t>(screen.left());
    const auto x1 = static_cast<uint32_t>(screen.left() + screen.width() - 1);
    put32(c, w, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
          {0, 0, top, 0, 0, 0, 0, 0, x0, x1, 0, 0});
    put32(c, w, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, top, 0});
    put32(c, w, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {0xFFFFFFFFu});
    put32(c, w, "_NET_WM_STATE", XCB_ATOM_ATOM,
          {atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_ABOVE")});
    xcb_flush(c);
}

bool queryPointer(xcb_connection_t* c, PointerState& state) {
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr);
    if (!reply) return false;
    state.root = QPoint(reply->root_x, reply->root_y);
    state.leftDown = reply->mask & XCB_KEY_BUT_MASK_BUTTON_1;
    state.controlDown = reply->mask & XCB_KEY_BUT_MASK_CONTROL;
    std::free(reply);
    return true;
}

bool compositingManagerRunning(xcb_connection_t* c) {
    const xcb_atom_t sel = atom(c, "_NET_WM_CM_S0");
    if (sel == XCB_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, sel), nullptr);
    if (!reply) return false;
    const bool owned = reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, const char* name) {
    std::vector<uint32_t> values;
    auto cookie = xcb_get_property(c, 0, w, atom(c, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply) return values;
    if (reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

}  // namespace platform::X11
