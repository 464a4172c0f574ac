#include "platform/DisplayCheck.h"

#include <xcb/xcb.h>

namespace platform {

QString DisplayCheck::problem(const QByteArray& display) {
    if (display.isEmpty())
        return QStringLiteral("an X11 display is needed, but DISPLAY is not set");
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(c) != 0;
    xcb_disconnect(c);  // also frees a connection that failed
    if (!failed) return QString();
    return QStringLiteral("an X11 display is needed, but none answers at DISPLAY=%1")
        .arg(QString::fromLocal8Bit(display));
}

QString DisplayCheck::problem() {
    return problem(qgetenv("DISPLAY"));
}

}  // namespace platform
