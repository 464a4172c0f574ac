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

// The strip's rectangle among Qt's global logical coordinates; empty until the strip stands.
QRect& standingStrip() {
    static QRect value;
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

namespace {
// The monitor that holds a point in root-window pixels, the primary one when none does.
const QScreen* holderOf(QPoint native) {
    for (const QScreen* s : QGuiApplication::screens())
        if (Screens::nativeGeometry(s).contains(native)) return s;
    return QGuiApplication::primaryScreen();
}
}  // namespace

QPoint Screens::logicalFromNative(QPoint native) {
    const QScreen* holder = holderOf(native);
    if (!holder) return native;
    const QPoint o = holder->geometry().topLeft();
    const double s = holder->devicePixelRatio();
    return o + QPoint(floorDiv(native.x() - o.x(), s), floorDiv(native.y() - o.y(), s));
}

QPoint Screens::logicalCornerFromNative(QPoint native) {
    const QScreen* holder = holderOf(native);
    if (!holder) return native;
    const QPoint o = holder->geometry().topLeft();
    const double s = holder->devicePixelRatio();
    return o + QPoint(static_cast<int>(std::lround((native.x() - o.x()) / s)),
                      static_cast<int>(std::lround((native.y() - o.y()) / s)));
}

int Screens::toDevice(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

void SystemScreens::setStripFrame(const QRect& global) {
    standingStrip() = global;
}

QRect SystemScreens::frame() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QRect(0, 0, 1024, 768);
    const QRect g = s->geometry();
    const QRect strip = standingStrip();
    if (strip.isEmpty()) return QRect(QPoint(0, 0), g.size());
    // From the strip's corner down to the monitor's bottom edge, as wide as the strip.
    return QRect(0, 0, strip.width(), std::max(strip.height(), g.bottom() + 1 - strip.top()));
}

QRect SystemScreens::available() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return frame();
    return s->availableGeometry().translated(-origin());
}

QPoint SystemScreens::origin() {
    const QRect strip = standingStrip();
    if (!strip.isEmpty()) return strip.topLeft();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().topLeft() : QPoint();
}

double SystemScreens::deviceScale() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

}  // namespace platform
