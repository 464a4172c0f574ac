#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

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
    return QRect(g.topLeft(), QSize(toDevice(g.width(), s), toDevice(g.height(), s)));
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
