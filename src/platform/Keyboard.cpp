/*
 * Keeps one replaceable keyboard, made on first use, and answers the Ctrl query from the X server
 * or else from Qt.
 */
#include "platform/Keyboard.h"

#include <QGuiApplication>

#include "platform/X11.h"

namespace platform {

namespace {
std::shared_ptr<Keyboard>& installed() {
    static std::shared_ptr<Keyboard> keyboard = std::make_shared<SystemKeyboard>();
    return keyboard;
}
}  // namespace

Keyboard& Keyboard::current() {
    // The reference holds only while something owns this keyboard: install() gives up the share
    // kept here.
    return *installed();
}

void Keyboard::install(std::shared_ptr<Keyboard> keyboard) {
    installed() = keyboard ? std::move(keyboard) : std::make_shared<SystemKeyboard>();
}

bool SystemKeyboard::ctrlKeyDown() {
    X11::PointerState st;
    if (xcb_connection_t* c = X11::connection(); c && X11::queryPointer(c, st))
        return st.controlDown;
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

}  // namespace platform
