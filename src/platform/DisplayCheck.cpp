#include "platform/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {
QString needed(const QString& why) {
    return QStringLiteral("an X11 display is needed, but ") + why;
}
}  // namespace

QString DisplayCheck::nameProblem(const QByteArray& display) {
    if (display.isEmpty()) return needed(QStringLiteral("DISPLAY is not set"));
    const QString shown = QString::fromLocal8Bit(display);
    char* host = nullptr;
    int number = 0;
    int screen = 0;
    const bool parsed = xcb_parse_display(display.constData(), &host, &number, &screen) != 0;
    std::free(host);
    if (!parsed)
        return needed(QStringLiteral("DISPLAY=%1 is not a display name (such as :0)").arg(shown));
    // The library reads ":0.-1" as screen -1, which Qt takes as an index.
    if (screen < 0) return needed(QStringLiteral("DISPLAY=%1 names no screen").arg(shown));
    return QString();
}

QString DisplayCheck::problem(const QByteArray& display) {
    if (QString named = nameProblem(display); !named.isEmpty()) return named;
    int screen = 0;
    // Asked for the screen, the library also checks that the server has it.
    xcb_connection_t* c = xcb_connect(display.constData(), &screen);
    const int error = xcb_connection_has_error(c);
    xcb_disconnect(c);  // also frees a connection that failed
    const QString shown = QString::fromLocal8Bit(display);
    switch (error) {
        case 0:
            return QString();
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return needed(
                QStringLiteral("the X server at DISPLAY=%1 has no such screen").arg(shown));
        default:
            return needed(QStringLiteral("none answers at DISPLAY=%1").arg(shown));
    }
}

QString DisplayCheck::problem() {
    return problem(qgetenv("DISPLAY"));
}

}  // namespace platform
