#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
std::shared_ptr<Screens>& installed() {
    static std::shared_ptr<Screens> screens = std::make_shared<SystemScreens>();
    return screens;
}
}  // namespace

Screens& Screens::current() {
    return *installed();
}

void Screens::install(std::shared_ptr<Screens> screens) {
    installed() = screens ? std::move(screens) : std::make_shared<SystemScreens>();
}

QRect SystemScreens::frame() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? QRect(QPoint(0, 0), s->geometry().size()) : QRect(0, 0, 1024, 768);
}

QRect SystemScreens::available() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return frame();
    return s->availableGeometry().translated(-s->geometry().topLeft());
}

}  // namespace platform
