/*
 * Talks to the X server over the connection Qt already holds: it marks a window as a dock that
 * reserves screen space, collects the space other windows reserve, and asks about or steers
 * windows, focus and pointer. Nothing is remembered here between calls; the state lives in the
 * server, and each caller passes the connection in. Names become atoms first, then properties are
 * written through put32 or read through property32. Writes wait in XCB's buffer until a flush or a
 * wait for a reply, so the writing functions flush at their end. A query that gets no reply
 * generally ends as an empty, XCB_NONE or false result rather than an error.
 */
#include "platform/X11.h"

#include <xcb/xinput.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::X11 {

// Null without an application object, or when Qt runs on a platform other than X11. The connection
// stays Qt's: callers must not disconnect it, and event masks set through it are shared with Qt.
xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Takes the first screen the server lists, or XCB_NONE when it lists none. The setup data belongs
// to the connection and must not be freed.
xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : XCB_NONE;
}

// Costs a full round trip per call; several names are cheaper in one call of atoms().
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    return atoms(c, {name})[0];
}

// The result has one entry per name in the same order, so callers pick atoms by position. A failed
// request still leaves XCB_NONE in its place, which keeps the later positions right. The 0 passed
// with each request makes the server create a name it does not know yet, so getting an atom says
// nothing about whether anyone uses it.
std::vector<xcb_atom_t> atoms(xcb_connection_t* c, std::initializer_list<const char*> names) {
    // Every request first, then the replies: one round trip however many names.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name));
    std::vector<xcb_atom_t> out;
    out.reserve(names.size());
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
        out.push_back(reply ? reply->atom : XCB_NONE);
        std::free(reply);
    }
    return out;
}

namespace {
// Replaces the whole property. The length counts 32-bit values, not bytes. It does not flush, so
// that a caller can send several properties together.
void put32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
           const std::vector<uint32_t>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 32,
                        static_cast<uint32_t>(values.size()), values.data());
}
}  // namespace

// Reserves the strip from the screen's top edge down to bottom, across the width of span. With a
// span from 0, 1920 wide, and bottom 30, the partial strut becomes top 30, top start 0, top end
// 1919, and zeros elsewhere.
void setDockProperties(xcb_connection_t* c, xcb_window_t w, const QRect& span, int bottom) {
    const std::vector<xcb_atom_t> a =
        atoms(c, {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_STRUT_PARTIAL",
                  "_NET_WM_STRUT", "_NET_WM_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_STICKY",
                  "_NET_WM_STATE_ABOVE"});
    // A negative value cast to unsigned would reserve a gigantic strip, hence the clamp before the
    // cast.
    const auto top = static_cast<uint32_t>(std::max(0, bottom));
    put32(c, w, a[0], XCB_ATOM_ATOM, {a[1]});
    // Left, right, top, bottom, then the start and end of each side's span.
    const auto x0 = static_cast<uint32_t>(std::max(0, span.left()));
    // The end is inclusive: left 100 and width 50 give 149.
    const auto x1 = static_cast<uint32_t>(std::max(0, span.left() + span.width() - 1));
    put32(c, w, a[2], XCB_ATOM_CARDINAL, {0, 0, top, 0, 0, 0, 0, 0, x0, x1, 0, 0});
    // The older form without a span, for window managers that do not read the partial one.
    put32(c, w, a[3], XCB_ATOM_CARDINAL, {0, 0, top, 0});
    // All bits set stands for every desktop.
    put32(c, w, a[4], XCB_ATOM_CARDINAL, {0xFFFFFFFFu});
    // Overwrites the state list, unlike addNetWmStates, which keeps what is there.
    put32(c, w, a[5], XCB_ATOM_ATOM, {a[6], a[7]});
    xcb_flush(c);
}

// Gathers candidate windows from two sources, then reads both strut forms of each. Reservations at
// the bottom edge are not collected.
std::vector<StripLayout::Strut> strutsOfOthers(xcb_connection_t* c, xcb_window_t self) {
    const xcb_window_t root = rootWindow(c);
    const std::vector<xcb_atom_t> names =
        atoms(c, {"_NET_CLIENT_LIST", "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"});
    const xcb_atom_t partial = names[1];
    const xcb_atom_t plain = names[2];
    // The client list and the root's children in one round trip.
    const auto treeCookie = xcb_query_tree(c, root);
    std::vector<xcb_window_t> windows;
    // Managed clients usually sit inside a frame and are then not children of the root, while
    // windows the manager ignores are missing from its list; so both sources are needed.
    for (uint32_t w : property32(c, root, names[0], 4096)) windows.push_back(w);
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, treeCookie, nullptr), &std::free);
    if (tree) {
        const xcb_window_t* kids = xcb_query_tree_children(tree.get());
        windows.insert(windows.end(), kids, kids + xcb_query_tree_children_length(tree.get()));
    }
    // unique() removes only neighbours that are equal, so the sort must come first. Without this a
    // window found in both sources would count twice: 7, 3, 7 becomes 3, 7, and with self being 3
    // just 7 remains.
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    windows.erase(std::remove(windows.begin(), windows.end(), self), windows.end());

    // All requests first, then the replies: one round trip for the lot.
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size() * 2);
    for (xcb_window_t w : windows) {
        // Two requests per window, always in this order: the reply loop relies on the partial form
        // at an even index and the plain one right after it. The lengths 12 and 4 are counted in
        // 32-bit values.
        cookies.push_back(xcb_get_property(c, 0, w, partial, XCB_ATOM_CARDINAL, 0, 12));
        cookies.push_back(xcb_get_property(c, 0, w, plain, XCB_ATOM_CARDINAL, 0, 4));
    }
    // A window without the property answers with format 0, and one that has gone gives no reply;
    // both yield an empty list. The value length is in bytes, so 48 bytes make 12 values.
    auto values = [c](xcb_get_property_cookie_t cookie) {
        std::vector<uint32_t> v;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
        if (!reply) return v;
        if (reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            v.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return v;
    };
    // Coordinates on X are 16-bit; anything beyond is nonsense and must not wrap.
    auto px = [](uint32_t v) { return int(std::min<uint32_t>(v, 0xffff)); };
    std::vector<StripLayout::Strut> struts;
    for (size_t i = 0; i + 1 < cookies.size(); i += 2) {
        const std::vector<uint32_t> p = values(cookies[i]);
        const std::vector<uint32_t> s = values(cookies[i + 1]);
        StripLayout::Strut st;
        // The partial form wins when both are present. Its order is left, right, top, bottom, then
        // start and end per side; index 3, the bottom, is skipped, as are the bottom's start and
        // end at 10 and 11.
        if (p.size() >= 12) {
            st = {px(p[0]), px(p[1]), px(p[2]), px(p[4]), px(p[5]),
                  px(p[6]), px(p[7]), px(p[8]), px(p[9])};
        } else if (s.size() >= 4) {
            // The plain form reserves along the whole of each edge.
            st = {px(s[0]), px(s[1]), px(s[2]), 0, 0xffff, 0, 0xffff, 0, 0xffff};
        }
        if (st.left > 0 || st.right > 0 || st.top > 0) struts.push_back(st);
    }
    return struts;
}

// A window's own geometry is relative to its parent, often a frame, so the position comes from
// translating its corner to the root: a client at 4,24 in a frame at 100,50 gives 104,74. An empty
// rectangle means either reply was missing.
QRect rootGeometry(xcb_connection_t* c, xcb_window_t w) {
    const auto geometryCookie = xcb_get_geometry(c, w);
    const auto atCookie = xcb_translate_coordinates(c, w, rootWindow(c), 0, 0);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c, geometryCookie, nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, atCookie, nullptr), &std::free);
    if (!g || !at) return {};
    return QRect(at->dst_x, at->dst_y, g->width, g->height);
}

// Nearest parent first, without the window itself or the root; for root, frame, holder, client it
// gives holder, frame. A window directly under the root gives an empty list, and a failed query
// ends the list where it stands. Each level costs a round trip.
std::vector<xcb_window_t> ancestors(xcb_connection_t* c, xcb_window_t w) {
    std::vector<xcb_window_t> chain;
    // A window manager nests a client a few levels deep at most; the bound stops a loop on a
    // tree that changes under us.
    for (int depth = 0; depth < 16; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
        if (!tree || tree->parent == XCB_NONE || tree->parent == tree->root) break;
        w = tree->parent;
        chain.push_back(w);
    }
    return chain;
}

// Sets this connection's entire mask on the window, so other events selected there through the
// same connection are lost, whether on is true or false.
void watchStructure(xcb_connection_t* c, xcb_window_t w, bool on) {
    // The mask is this connection's own on that window; the owner's stays as it is.
    const uint32_t mask = on ? XCB_EVENT_MASK_STRUCTURE_NOTIFY : 0;
    // The window may already be gone. The checked form keeps such an error out of the event queue,
    // and discarding the reply drops it without waiting.
    xcb_discard_reply(
        c, xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &mask).sequence);
    xcb_flush(c);
}

// Moves nothing: it only reports a place to this program's own event handling, as a window manager
// does with a synthetic configure event. The rectangle is therefore in root coordinates, not
// relative to a frame.
void tellOwnWindow(xcb_connection_t* c, xcb_window_t w, const QRect& where) {
    xcb_configure_notify_event_t e{};
    e.response_type = XCB_CONFIGURE_NOTIFY;
    e.event = w;
    e.window = w;
    e.above_sibling = XCB_NONE;
    e.x = static_cast<int16_t>(where.x());
    e.y = static_cast<int16_t>(where.y());
    e.width = static_cast<uint16_t>(where.width());
    e.height = static_cast<uint16_t>(where.height());
    // No event mask: the event goes to the window's creator, this program, and to no one else.
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// Setting a mask replaces the previous one of this connection, which Qt uses too, so the current
// mask is read first and the property bit added to it.
void watchRootProperties(xcb_connection_t* c) {
    const xcb_window_t root = rootWindow(c);
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr),
        &std::free);
    if (!attrs) return;
    const uint32_t mask = attrs->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (mask == attrs->your_event_mask) return;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

// The position is in root pixels. On false, state is left as it was.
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

// A compositing manager announces itself by owning this selection, whose trailing 0 is the screen
// number. The atom exists once asked for, so only the owner tells.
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

void setWindowType(xcb_connection_t* c, xcb_window_t w, const char* type) {
    const std::vector<xcb_atom_t> a = atoms(c, {"_NET_WM_WINDOW_TYPE", type});
    put32(c, w, a[0], XCB_ATOM_ATOM, {a[1]});
    xcb_flush(c);
}

// Reads the list, appends what is missing and writes it back, so states already set survive.
// Because the search covers names just added, a repeated name goes in once: a list of A with A, B,
// B asked for becomes A, B.
void addNetWmStates(xcb_connection_t* c, xcb_window_t w, const std::vector<const char*>& states) {
    const xcb_atom_t property = atom(c, "_NET_WM_STATE");
    std::vector<uint32_t> shown = property32(c, w, property);
    for (const char* name : states) {
        const xcb_atom_t a = atom(c, name);
        if (a != XCB_NONE && std::find(shown.begin(), shown.end(), a) == shown.end())
            shown.push_back(a);
    }
    put32(c, w, property, XCB_ATOM_ATOM, shown);
    xcb_flush(c);
}

// XCB_NONE stands for focus on no particular window: a failed query, focus following the pointer,
// or the root itself. A server answer of no focus is already that value.
xcb_window_t inputFocus(xcb_connection_t* c) {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    if (!reply || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT || reply->focus == rootWindow(c))
        return XCB_NONE;
    return reply->focus;
}

// Waits for the server's verdict, so the request has been handled on return. Should the window
// later become unviewable, focus falls back to following the pointer.
void setInputFocus(xcb_connection_t* c, xcb_window_t w) {
    // The window may have gone meanwhile: the error is expected and dropped.
    if (xcb_generic_error_t* error = xcb_request_check(
            c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME)))
        std::free(error);
}

// Viewable means that the window and all its ancestors are mapped; a mapped window inside an
// unmapped frame gives false, as does one that no longer exists.
bool isViewable(xcb_connection_t* c, xcb_window_t w) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
}

// For a client inside a frame, the root names the frame and the frame names the client, which
// matches at the second step. The root itself is not compared.
bool pointerOverAny(xcb_connection_t* c, const std::vector<xcb_window_t>& windows) {
    // Each answer names the child, one level down, that holds the window under the pointer;
    // going down from the root passes through every window that holds it.
    xcb_window_t w = rootWindow(c);
    for (int depth = 0; depth < 32 && w != XCB_NONE; ++depth) {
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, w), nullptr), &std::free);
        if (!reply || !reply->same_screen) return false;
        w = reply->child;
        if (std::find(windows.begin(), windows.end(), w) != windows.end()) return true;
    }
    return false;
}

// Adds or removes bits in this client's raw event selection on the root; true when the server
// accepted it. A selection replaces the earlier one for that device, so the old mask must be read
// first.
bool selectRootRawEvents(xcb_connection_t* c, uint32_t bits, bool on) {
    const xcb_window_t root = rootWindow(c);
    // What this client has asked for on the root for all devices at once, so that ours can be
    // added and taken away without losing it.
    uint32_t mask = 0;
    if (xcb_input_xi_get_selected_events_reply_t* reply = xcb_input_xi_get_selected_events_reply(
            c, xcb_input_xi_get_selected_events(c, root), nullptr)) {
        for (auto it = xcb_input_xi_get_selected_events_masks_iterator(reply); it.rem;
             xcb_input_event_mask_next(&it)) {
            if (it.data->deviceid == XCB_INPUT_DEVICE_ALL && it.data->mask_len > 0)
                mask = xcb_input_event_mask_mask(it.data)[0];
        }
        std::free(reply);
    }
    // The request expects the mask words directly behind the header, so the two fields must stay
    // adjacent and in this order.
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } m{};
    // Raw events come from the physical (slave) devices, so they are asked for all devices.
    m.head.deviceid = XCB_INPUT_DEVICE_ALL;
    m.head.mask_len = 1;
    // With 0110 selected and bits 0010, turning on leaves 0110 and turning off leaves 0100.
    m.mask = on ? (mask | bits) : (mask & ~bits);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, root, 1, &m.head));
    if (!error) return true;
    std::free(error);
    return false;
}

// Looks the name up on each call, an extra round trip that callers holding the atom avoid with the
// other overload.
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, const char* name,
                                 uint32_t most) {
    return property32(c, w, atom(c, name), most);
}

// Accepts any property type but only 32-bit items; a missing property, another format or a
// vanished window gives an empty list. The limit counts values, and a longer property is cut there
// without notice.
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                 uint32_t most) {
    std::vector<uint32_t> values;
    auto cookie = xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, most);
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
