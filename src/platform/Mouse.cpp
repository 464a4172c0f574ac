#include "platform/Mouse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/X11.h"

namespace platform {

namespace {
std::shared_ptr<Mouse>& installed() {
    static std::shared_ptr<Mouse> mouse = std::make_shared<SystemMouse>();
    return mouse;
}

QPoint mainScreenOrigin() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().topLeft() : QPoint();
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
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st))
        return st.root - mainScreenOrigin();
    return QCursor::pos() - mainScreenOrigin();
}

bool SystemMouse::buttonDown() {
    X11::PointerState st;
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st)) return st.leftDown;
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

}  // namespace platform
