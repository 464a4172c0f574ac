#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {
int& interval() {
    static int ms = 10;
    return ms;
}
}  // namespace

void setYieldInterval(int ms) {
    interval() = ms < 0 ? 0 : ms;
}

void processEventsBriefly() {
    if (!QCoreApplication::instance()) return;
    if (interval() == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A local loop that wakes for events and ends after the interval.
    QEventLoop loop;
    QTimer::singleShot(interval(), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace platform
