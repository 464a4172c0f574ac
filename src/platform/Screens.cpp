#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/X11.h"

namespace platform {

namespace {
std::shared_ptr<Screens>& installed() {
    static std::shared_ptr<Screens> screens = std::make_shared<SystemScreens>();
    return screens;
}

int& inset() {
    static int value = 0;
    return value;
}

// Rounds a quotient down, also for negative numerators.
int floorDiv(int value, double scale) {
    return static_cast<int>(std::floor(value / scale));
}
}  // namespace

Screens& Screens::current() {
    return *installed();
}

void Screens::install(std::shared_ptr<Screens> screens) {
    installed() = screens ? std::move(screens) : std::make_shared<SystemScreens>();
}

QRect Screens::nativeGeometry(const QScreen* screen) {
    if (!screen) return {};
    const QRect g = screen->geometry();
    const double s = screen->devicePixelRatio();
    // The logical size was rounded from the device one, so scaling it back may overshoot by a
    // pixel; a monitor ends where the next one begins, and within the root window.
    int w = toDevice(g.width(), s), h = toDevice(g.height(), s);
    for (const QScreen* o : QGuiApplication::screens()) {
        const QRect n = o->geometry();
        if (o == screen) continue;
        const bool besides = n.top() < g.top() + h && g.top() < n.bottom();
        const bool above = n.left() < g.left() + w && g.left() < n.right();
        if (besides && n.left() > g.left()) w = std::min(w, n.left() - g.left());
        if (above && n.top() > g.top()) h = std::min(h, n.top() - g.top());
    }
    if (xcb_connection_t* c = X11::connection()) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        if (it.rem) {
            w = std::min(w, int(it.data->width_in_pixels) - g.left());
            h = std::min(h, int(it.data->height_in_pixels) - g.top());
        }
    }
    return QRect(g.topLeft(), QSize(w, h));
}

QPoint Screens::logicalFromNative(QPoint native) {
    const QScreen* holder = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens()) {
        if (nativeGeometry(s).contains(native)) {
            holder = s;
            break;
        }
    }
    if (!holder) return native;
    const QPoint o = holder->geometry().topLeft();
    const double s = holder->devicePixelRatio();
    return o + QPoint(floorDiv(native.x() - o.x(), s), floorDiv(native.y() - o.y(), s));
}

int Screens::toDevice(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

void SystemScreens::setStripInset(int logicalPixels) {
    inset() = logicalPixels;
}

int SystemScreens::stripInset() {
    return inset();
}

QRect SystemScreens::frame() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QRect(0, 0, 1024, 768);
    return QRect(0, 0, s->geometry().width(), s->geometry().height() - inset());
}

QRect SystemScreens::available() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return frame();
    return s->availableGeometry().translated(-origin());
}

QPoint SystemScreens::origin() {
    QScreen* s = QGuiApplication::primaryScreen();
    return (s ? s->geometry().topLeft() : QPoint()) + QPoint(0, inset());
}

double SystemScreens::deviceScale() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

}  // namespace platform
