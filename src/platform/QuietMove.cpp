#include "platform/QuietMove.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/X11.h"

namespace platform {

QuietMove& QuietMove::instance() {
    static QuietMove* move = new QuietMove;  // lives to the end of the process
    return *move;
}

bool QuietMove::moveTo(QWidget* w, QPoint native) {
    xcb_connection_t* c = X11::connection();
    if (!c || !w || !w->testAttribute(Qt::WA_WState_Created) || !QCoreApplication::instance())
        return false;
    if (!installed_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
    const auto window = xcb_window_t(w->winId());
    const uint32_t values[] = {uint32_t(int32_t(native.x())), uint32_t(int32_t(native.y()))};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
    // Shown or not, the window hears of its moves.
    expected_.push_back({window, int16_t(native.x()), int16_t(native.y())});
    return true;
}

bool QuietMove::moveBack(QWidget* w) {
    QPoint native;
    return w && qtPlace(w, native) && moveTo(w, native);
}

bool QuietMove::qtPlace(const QWidget* w, QPoint& native) {
    // Qt keeps each monitor's corner where the server has it and scales from there; only a
    // whole scale gives back Qt's pixel for certain.
    const QScreen* s = w->screen();
    if (!s) return false;
    const double scale = s->devicePixelRatio();
    if (scale != std::floor(scale)) return false;
    const QPoint corner = s->geometry().topLeft();
    native = corner + (w->pos() - corner) * int(scale);
    return true;
}

bool QuietMove::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (expected_.empty() || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    for (auto it = expected_.begin(); it != expected_.end(); ++it) {
        if (it->window != e->window) continue;
        // A notice of someone else's change to the window goes to Qt, and so does every later
        // one: what we expected of this window is no longer what the server has.
        const bool ours = it->x == e->x && it->y == e->y && !(e->response_type & 0x80);
        if (ours) {
            expected_.erase(it);
            return true;
        }
        std::erase_if(expected_, [&](const Expected& x) { return x.window == e->window; });
        return false;
    }
    return false;
}

}  // namespace platform
