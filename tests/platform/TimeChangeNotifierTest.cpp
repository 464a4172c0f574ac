#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/TimeChangeNotifier.h"

using platform::TimeChangeNotifier;

namespace {

class CountingNotifier : public TimeChangeNotifier {
  public:
    int events = 0;

  protected:
    void Event_TimeDateChanged() override { ++events; }
};

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

}  // namespace

TEST(TimeChangeNotifier, ReplacedZoneFileRaisesOneEventWithinASecond) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString zone = dir.filePath(QStringLiteral("localtime"));
    writeFile(zone, "old");

    CountingNotifier n;
    n.setZoneFilePath(zone);
    ASSERT_TRUE(n.Listen());
    int signals_ = 0;
    QObject::connect(&n, &TimeChangeNotifier::timeDateChanged, [&] { ++signals_; });

    // Other files in the folder are none of our business.
    writeFile(dir.filePath(QStringLiteral("hostname")), "x");
    runFor(400);
    EXPECT_EQ(n.events, 0);

    // The way the zone is switched: a new link written beside it, then renamed over it.
    QElapsedTimer clock;
    clock.start();
    const QString fresh = dir.filePath(QStringLiteral("localtime.new"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/UTC"), fresh));
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(zone).constData()),
              0);
    while (n.events == 0 && clock.elapsed() < 2000) runFor(20);
    EXPECT_EQ(n.events, 1);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(signals_, 1);

    runFor(400);
    EXPECT_EQ(n.events, 1);  // the bursts of one change came as one event
}

TEST(TimeChangeNotifier, ListensToTheClockEvenWithoutAZoneFolder) {
    CountingNotifier n;
    n.setZoneFilePath(QStringLiteral("/nonexistent-vorlix/localtime"));
    // The clock source alone is enough to listen.
    EXPECT_TRUE(n.Listen());
    EXPECT_TRUE(n.isListening());
}
