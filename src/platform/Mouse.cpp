#include "platform/Mouse.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/Screens.h"
#include "platform/X11.h"

namespace platform {

namespace {
std::shared_ptr<Mouse>& installed() {
    static std::shared_ptr<Mouse> mouse = std::make_shared<SystemMouse>();
    return mouse;
}
}  // namespace

Mouse& Mouse::current() {
    return *installed();
}

void Mouse::install(std::shared_ptr<Mouse> mouse) {
    installed() = mouse ? std::move(mouse) : std::make_shared<SystemMouse>();
}

QPoint SystemMouse::position() {
    X11::PointerState st;
    // The server answers in device pixels of the root window; what the pointer is compared
    // with is in logical main coordinates.
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st))
        return Screens::current().fromGlobal(Screens::logicalFromNative(st.root));
    return Screens::current().fromGlobal(QCursor::pos());
}

bool SystemMouse::buttonDown() {
    X11::PointerState st;
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st)) return st.leftDown;
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

}  // namespace platform
