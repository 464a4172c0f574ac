#include "platform/OutsideClickWatcher.h"

#include <xcb/xinput.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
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
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(event);
    if (ge->extension != opcode_ || ge->event_type != XCB_INPUT_RAW_BUTTON_PRESS) return false;
    const auto* press = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
    // A press on one of our windows is that window's to handle; it comes after this one.
    if (isClick(press->detail) && onOutsideClick_) {
        xcb_connection_t* c = X11::connection();
        if (c && !X11::pointerOverAny(c, ownWindows())) {
            // Run from the loop, not from inside Qt's event source.
            QTimer::singleShot(0, QCoreApplication::instance(), [this] {
                if (watching_ && onOutsideClick_) onOutsideClick_();
            });
        }
    }
    return true;  // raw presses are ours alone
}

}  // namespace platform
