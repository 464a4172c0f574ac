#include "platform/Mouse.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/PointerMotion.h"
#include "platform/Screens.h"
#include "platform/X11.h"

namespace platform {

namespace {
std::shared_ptr<Mouse>& installed() {
    static std::shared_ptr<Mouse> mouse = std::make_shared<SystemMouse>();
    return mouse;
}

// The server answers in device pixels of the root window; what the pointer is compared with
// is in logical main coordinates.
QPoint fromServer(QPoint root) {
    return Screens::current().fromGlobal(Screens::logicalFromNative(root));
}
}  // namespace

Mouse& Mouse::current() {
    return *installed();
}

void Mouse::install(std::shared_ptr<Mouse> mouse) {
    installed() = mouse ? std::move(mouse) : std::make_shared<SystemMouse>();
}

QPoint SystemMouse::position() {
    PointerMotion& motion = PointerMotion::instance();
    if (known_ && motion.listening() && motion.count() == countAtLast_) return last_;
    // Counted before asking: a motion heard after the answer makes the next read ask again.
    countAtLast_ = motion.count();
    // A motion over our own windows said where it went: no need to ask the server.
    if (QPoint root; motion.listening() && motion.lastPosition(root)) {
        last_ = fromServer(root);
        known_ = true;
        return last_;
    }
    X11::PointerState st;
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st)) {
        last_ = fromServer(st.root);
        known_ = true;
        return last_;
    }
    known_ = false;
    return Screens::current().fromGlobal(QCursor::pos());
}

bool SystemMouse::listen(bool on) {
    PointerMotion& motion = PointerMotion::instance();
    // Nothing was heard while nobody listened: the next read asks the server.
    known_ = false;
    if (on) return motion.start();
    motion.stop();
    return false;
}

bool SystemMouse::hearsMotion() const {
    return PointerMotion::instance().listening();
}

uint64_t SystemMouse::motionCount() const {
    return PointerMotion::instance().count();
}

void SystemMouse::onNextMotion(std::function<void()> f) {
    PointerMotion::instance().onNextMotion(std::move(f));
}

bool SystemMouse::buttonDown() {
    // The answer holds the position too, so a loop that reads both asks once.
    countAtLast_ = PointerMotion::instance().count();
    X11::PointerState st;
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st)) {
        last_ = fromServer(st.root);
        known_ = true;
        return st.leftDown;
    }
    known_ = false;
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

}  // namespace platform
