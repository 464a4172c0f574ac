/*
 * Turns two kernel sources, a timerfd and an inotify watch, into one gathered notification.
 * Listen() opens both descriptors and ties each to a socket notifier; the handler of a readable
 * descriptor starts the single-shot timer when the event matters, and the timer's timeout emits
 * the signal and then calls the virtual hook. Either source can fail alone while the other goes on
 * working. Nothing is delivered without a running Qt event loop.
 */
#include "platform/TimeChangeNotifier.h"

#include <errno.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <ctime>
#include <limits>

namespace platform {

namespace {
// Several file events come from one zone change (a new link written, then renamed over the
// old); they are gathered for this long and raise one event.
constexpr int kCoalesceMs = 150;
}  // namespace

void resetSystemTimeZone() {
    tzset();
}

TimeChangeNotifier::TimeChangeNotifier(QObject* parent)
    : QObject(parent), zonePath_(QStringLiteral("/etc/localtime")) {
    coalesce_ = new QTimer(this);
    coalesce_->setSingleShot(true);
    coalesce_->setInterval(kCoalesceMs);
    connect(coalesce_, &QTimer::timeout, this, &TimeChangeNotifier::raise);
}

TimeChangeNotifier::~TimeChangeNotifier() {
    // The notifiers go before the descriptors they watch are closed, so that the event loop does
    // not watch a closed or reused number.
    delete clockNotifier_;
    delete zoneNotifier_;
    if (clockFd_ >= 0) ::close(clockFd_);
    if (inotifyFd_ >= 0) ::close(inotifyFd_);
}

bool TimeChangeNotifier::Listen() {
    if (isListening()) return true;

    clockFd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockFd_ >= 0 && armClock()) {
        clockNotifier_ = new QSocketNotifier(clockFd_, QSocketNotifier::Read);
        connect(clockNotifier_, &QSocketNotifier::activated, this,
                &TimeChangeNotifier::clockReadable);
    } else if (clockFd_ >= 0) {
        ::close(clockFd_);
        // Back to -1, because isListening() judges by the descriptors alone.
        clockFd_ = -1;
    }

    inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ >= 0) {
        const QByteArray dir = QFile::encodeName(QFileInfo(zonePath_).absolutePath());
        watch_ = ::inotify_add_watch(
            inotifyFd_, dir.constData(),
            IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM);
        if (watch_ < 0) {
            ::close(inotifyFd_);
            inotifyFd_ = -1;
        } else {
            zoneNotifier_ = new QSocketNotifier(inotifyFd_, QSocketNotifier::Read);
            connect(zoneNotifier_, &QSocketNotifier::activated, this,
                    &TimeChangeNotifier::zoneReadable);
        }
    }
    return isListening();
}

bool TimeChangeNotifier::armClock() {
    // An absolute expiry far away that never comes; setting the clock cancels it, which is the
    // one thing we wait for.
    itimerspec when{};
    when.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    return ::timerfd_settime(clockFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when,
                             nullptr) == 0;
}

void TimeChangeNotifier::clockReadable() {
    uint64_t expirations = 0;
    const ssize_t n = ::read(clockFd_, &expirations, sizeof expirations);
    // ECANCELED is how read() reports that the clock was set.
    if (n < 0 && errno == ECANCELED) {
        armClock();
        schedule();
    } else if (n < 0 && errno == EAGAIN) {
        return;
    } else {
        // The far expiry came after all: arm again, nothing changed.
        armClock();
    }
}

void TimeChangeNotifier::zoneReadable() {
    const QString name = QFileInfo(zonePath_).fileName();
    alignas(inotify_event) char buf[4096];
    bool hit = false;
    for (;;) {
        const ssize_t n = ::read(inotifyFd_, buf, sizeof buf);
        if (n <= 0) break;
        for (char* p = buf; p < buf + n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(p);
            // Events about the folder itself carry no name and have a len of 0; other files in the
            // folder are passed over.
            if (ev->len > 0 && QFile::decodeName(ev->name) == name) hit = true;
            // Records differ in size: len counts the name that follows the header, padding
            // included.
            p += sizeof(inotify_event) + ev->len;
        }
    }
    if (hit) schedule();
}

void TimeChangeNotifier::schedule() {
    // A running timer is not restarted, so a burst is reported about 150 ms after its first event
    // and a steady stream cannot put it off.
    if (!coalesce_->isActive()) coalesce_->start();
}

void TimeChangeNotifier::raise() {
    emit timeDateChanged();
    Event_TimeDateChanged();
}

}  // namespace platform
