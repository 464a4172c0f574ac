#include "platform/OutsideClickWatcher.h"

#include <xcb/xinput.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/X11.h"

namespace platform {

namespace {
constexpr uint32_t kRawPress = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;

// Buttons 4 to 7 are the wheel: scrolling is no click.
bool isClick(uint32_t button) {
    return button < 4 || button > 7;
}

std::vector<xcb_window_t> ownWindows() {
    std::vector<xcb_window_t> ids;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->isVisible()) ids.push_back(xcb_window_t(w->winId()));
    return ids;
}
}  // namespace

OutsideClickWatcher& OutsideClickWatcher::instance() {
    static OutsideClickWatcher* watcher = new OutsideClickWatcher;  // lives to the process end
    return *watcher;
}

bool OutsideClickWatcher::start(std::function<void()> onOutsideClick) {
    onOutsideClick_ = std::move(onOutsideClick);
    if (!watching_) watching_ = select(true);
    return watching_;
}

void OutsideClickWatcher::stop() {
    onOutsideClick_ = nullptr;
    if (watching_) select(false);
    watching_ = false;
}

bool OutsideClickWatcher::select(bool on) {
    xcb_connection_t* c = X11::connection();
    if (!c || !QCoreApplication::instance()) return false;
    // Qt has already agreed on an XInput 2 version with the server on this connection, one
    // that hears raw events whoever holds the pointer.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) return false;
    opcode_ = ext->major_opcode;
    if (!X11::selectRootRawEvents(c, kRawPress, on)) return false;
    if (on && !installed_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
    return on;
}

bool OutsideClickWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!watching_ || eventType != "xcb_generic_event_t") return false;
    xcb_connection_t* c = X11::connection();
    if (!c) return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
        const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
        noteOwnPress(c, press->event, press->event_x, press->event_y, press->time);
        return false;
    }
    if (type == XCB_CLIENT_MESSAGE) {
        const auto* check = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (check->window != marker_ || check->type != markerType_) return false;
        judge(check->data.data32[0]);
        return true;
    }
    if (type != XCB_GE_GENERIC) return false;
    auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(event);
    if (ge->extension != opcode_) return false;
    if (ge->event_type == XCB_INPUT_BUTTON_PRESS) {
        const auto* press = reinterpret_cast<xcb_input_button_press_event_t*>(event);
        noteOwnPress(c, press->event, press->event_x >> 16, press->event_y >> 16, press->time);
        return false;
    }
    if (ge->event_type != XCB_INPUT_RAW_BUTTON_PRESS) return false;
    const auto* press = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
    if (isClick(press->detail) && onOutsideClick_) judgeLater(c, press->time);
    return true;  // raw presses are ours alone
}

// The raw press reaches us before the press itself reaches the window it went to, and by the
// time we hear it the pointer may be far from where it was pressed (a drag that starts at
// once, a busy machine). A message to ourselves comes back after every event the press made,
// so a press on one of our windows has been heard by then.
void OutsideClickWatcher::judgeLater(xcb_connection_t* c, xcb_timestamp_t time) {
    if (marker_ == XCB_NONE) {
        marker_ = xcb_generate_id(c);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, marker_, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        markerType_ = X11::atom(c, "_VORLIX_PRESS_CHECK");
    }
    xcb_client_message_event_t check{};
    check.response_type = XCB_CLIENT_MESSAGE;
    check.format = 32;
    check.window = marker_;
    check.type = markerType_;
    check.data.data32[0] = time;
    xcb_send_event(c, false, marker_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&check));
    xcb_flush(c);
}

// A press one of our windows got inside its bounds; one that only reached us through a grab
// of ours was made elsewhere.
void OutsideClickWatcher::noteOwnPress(xcb_connection_t* c, xcb_window_t window, int x, int y,
                                       xcb_timestamp_t time) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (g && x >= 0 && y >= 0 && x < g->width && y < g->height) ownPress_ = time;
}

void OutsideClickWatcher::judge(xcb_timestamp_t time) {
    if (time == judged_) return;  // heard once for each device the press came through
    judged_ = time;
    if (ownPress_ == time || !onOutsideClick_) return;
    // No window of ours heard it: a window manager may still be holding it back for a moment
    // (a click that focuses), so where the pointer is decides then.
    xcb_connection_t* c = X11::connection();
    if (!c || X11::pointerOverAny(c, ownWindows())) return;
    // Run from the loop, not from inside Qt's event source.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        if (watching_ && onOutsideClick_) onOutsideClick_();
    });
}

}  // namespace platform
