#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/Dictionary.h"
#include "settings/MiscPrefs.h"
#include "update/UpdateTimer.h"

namespace {

class CountingTimer : public UpdateTimer {
  public:
    using UpdateTimer::UpdateTimer;
    int fired = 0;
    QString lastIgnored;

  protected:
    void Event_Action() override {
        ++fired;
        lastIgnored = ignoredUpdate;
    }
};

MiscPrefs misc(const char* period, const char* ignored = "") {
    MiscPrefs prefs(platform::Dictionary::create());
    if (period) prefs.getPrefs()->setValue("updateCheckPeriod", QString(period));
    prefs.setIgnoredUpdate(ignored);
    return prefs;
}

void spinBriefly() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

TEST(UpdateTimer, FiresOnceAfterStartUnlessNeverThenKeepsTheStoredPeriod) {
    struct Case {
        const char* stored;
        int fired;
        int periodAfter;
        int modeAfter;
    } cases[] =
        {
            {"everyDay", 1, 86'400'000, 2}, {"everyWeek", 1, 604'800'000, 2},
            {"onStartup", 1, 0, 0},         {"never", 0, 1000, 0},
            {nullptr, 1, 86'400'000, 2},  // nothing stored reads as every day
        };
    for (const Case& c : cases) {
        CountingTimer timer(misc(c.stored, "1.5"));
        if (c.fired) {
            EXPECT_EQ(timer.Period(), 0) << c.stored;
            EXPECT_EQ(timer.Mode(), 1) << c.stored;
        }
        spinBriefly();
        EXPECT_EQ(timer.fired, c.fired) << (c.stored ? c.stored : "nothing");
        EXPECT_EQ(timer.Period(), c.periodAfter) << (c.stored ? c.stored : "nothing");
        EXPECT_EQ(timer.Mode(), c.modeAfter) << (c.stored ? c.stored : "nothing");
        if (c.fired) {
            EXPECT_EQ(timer.lastIgnored, "1.5");
        }
    }
}

TEST(UpdateTimer, PeriodTableLeavesOtherValuesAlone) {
    CountingTimer timer(misc("never"));
    timer.setPeriod(1234);
    timer.setMode(1);
    timer.setUpdatePeriod(3);
    EXPECT_EQ(timer.Period(), 1234);
    EXPECT_EQ(timer.Mode(), 1);
    timer.setUpdatePeriod(6);
    EXPECT_EQ(timer.Period(), 604'800'000);
    EXPECT_EQ(timer.Mode(), 2);
    timer.setUpdatePeriod(7);
    EXPECT_EQ(timer.Period(), 604'800'000);
    EXPECT_EQ(timer.Mode(), 0);
    spinBriefly();
    EXPECT_EQ(timer.fired, 0);
}
