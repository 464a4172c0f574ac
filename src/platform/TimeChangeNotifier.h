#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace platform {

// Drops the C library's cached time zone, so that local times read from now on use the
// system's current zone.
void resetSystemTimeZone();

// Hears that the system's time, date or time zone was changed: the clock being set (a timerfd
// armed to be cancelled when the clock is set) and the zone file being replaced (inotify on
// its folder, since the link is swapped rather than written). Both wake the event loop; there
// is no polling. Changes that come together raise one event, within a second.
class TimeChangeNotifier : public QObject {
    Q_OBJECT
  public:
    explicit TimeChangeNotifier(QObject* parent = nullptr);
    ~TimeChangeNotifier() override;

    // The zone file to watch, /etc/localtime unless set before Listen().
    void setZoneFilePath(const QString& path) { zonePath_ = path; }

    // Starts listening; true when at least one source could be set up.
    bool Listen();
    bool isListening() const { return clockFd_ >= 0 || inotifyFd_ >= 0; }

  signals:
    void timeDateChanged();

  protected:
    // Raised once per change, after the signal's receivers have been told.
    virtual void Event_TimeDateChanged() {}

  private:
    bool armClock();
    void clockReadable();
    void zoneReadable();
    void schedule();
    void raise();

    QString zonePath_;
    int clockFd_ = -1;
    int inotifyFd_ = -1;
    int watch_ = -1;
    QSocketNotifier* clockNotifier_ = nullptr;
    QSocketNotifier* zoneNotifier_ = nullptr;
    QTimer* coalesce_ = nullptr;
};

}  // namespace platform
