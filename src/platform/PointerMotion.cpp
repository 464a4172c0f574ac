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
    positionKnown_ = false;
}

namespace {
// What this client has selected on the root window for all devices at once (Qt's own state
// events), so ours can be added to it and taken away again without losing them.
uint32_t selectedForAllDevices(xcb_connection_t* c, xcb_window_t root) {
    xcb_input_xi_get_selected_events_reply_t* reply = xcb_input_xi_get_selected_events_reply(
        c, xcb_input_xi_get_selected_events(c, root), nullptr);
    if (!reply) return 0;
    uint32_t mask = 0;
    for (auto it = xcb_input_xi_get_selected_events_masks_iterator(reply); it.rem;
         xcb_input_event_mask_next(&it)) {
        if (it.data->deviceid == XCB_INPUT_DEVICE_ALL && it.data->mask_len > 0)
            mask = xcb_input_event_mask_mask(it.data)[0];
    }
    std::free(reply);
    return mask;
}
}  // namespace

bool PointerMotion::select(bool on) {
    xcb_connection_t* c = X11::connection();
    if (!c || !QCoreApplication::instance()) return false;
    // Qt has already agreed on an XInput 2 version with the server on this connection.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) return false;
    opcode_ = ext->major_opcode;
    const xcb_window_t root = X11::rootWindow(c);
    // Raw events come from the physical (slave) devices, so they are asked for all devices.
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } m{};
    m.head.deviceid = XCB_INPUT_DEVICE_ALL;
    m.head.mask_len = 1;
    m.mask = selectedForAllDevices(c, root);
    if (on)
        m.mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    else
        m.mask &= ~uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_MOTION);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, root, 1, &m.head));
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
    if (ge->extension != opcode_) return false;
    // Raw motion is ours alone. A pointer that is warped rather than moved makes no raw motion,
    // but over our own windows it still brings their motion and crossing events, which Qt
    // needs as well.
    const bool raw = ge->event_type == XCB_INPUT_RAW_MOTION;
    if (!raw && ge->event_type != XCB_INPUT_MOTION && ge->event_type != XCB_INPUT_ENTER &&
        ge->event_type != XCB_INPUT_LEAVE)
        return false;
    // The server sends a motion's raw event before the one for the window under the pointer,
    // which says where the pointer now is. Over other windows only the raw event comes.
    if (raw) {
        positionKnown_ = false;
    } else {
        // Motion, enter and leave events share their layout up to the root position.
        const auto* e = reinterpret_cast<const xcb_input_motion_event_t*>(event);
        root_ = QPoint(e->root_x >> 16, e->root_y >> 16);
        positionKnown_ = true;
    }
    ++count_;
    if (next_) std::exchange(next_, nullptr)();
    return raw;
}

}  // namespace platform
