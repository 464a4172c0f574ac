#include "platform/PointerMotion.h"

#include <xcb/xinput.h>

#include <QCoreApplication>
#include <cstdlib>
#include <utility>

#include "platform/X11.h"

namespace platform {

PointerMotion& PointerMotion::instance() {
    static PointerMotion* motion = new PointerMotion;  // lives to the end of the process
    return *motion;
}

bool PointerMotion::start() {
    ++users_;
    if (!listening_) listening_ = select(true);
    return listening_;
}

void PointerMotion::stop() {
    if (users_ > 0 && --users_ > 0) return;
    if (listening_) select(false);
    listening_ = false;
    next_ = nullptr;
}

bool PointerMotion::select(bool on) {
    xcb_connection_t* c = X11::connection();
    if (!c || !QCoreApplication::instance()) return false;
    // Qt has already agreed on an XInput 2 version with the server on this connection.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) return false;
    opcode_ = ext->major_opcode;
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } m{};
    m.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    m.head.mask_len = 1;
    m.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : 0;
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, X11::rootWindow(c), 1, &m.head));
    if (error) {
        std::free(error);
        return false;
    }
    if (on && !installed_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
    return on;
}

bool PointerMotion::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!listening_ || eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(event);
    if (ge->extension != opcode_ || ge->event_type != XCB_INPUT_RAW_MOTION) return false;
    ++count_;
    if (next_) std::exchange(next_, nullptr)();
    return true;  // ours alone: Qt has no use for raw motion on the root window
}

}  // namespace platform
