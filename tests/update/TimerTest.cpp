/*
 * Checks how an update timer turns the stored check period into a period and a mode, first at
 * start-up and then when a period number is set directly. A subclass counts the ticks, misc()
 * builds the preferences each timer is constructed from, and spinBriefly() runs the event loop,
 * without which no tick is delivered.
 */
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
    // Copies ignoredUpdate at the moment of the tick, so a test can see that the stored value
    // reached the timer.
    void Event_Action() override {
        ++fired;
        lastIgnored = ignoredUpdate;
    }
};

MiscPrefs misc(const char* period, const char* ignored = "") {
    MiscPrefs prefs(platform::Dictionary::create());
    // A null period leaves the key unset, a different case from storing an empty text.
    if (period) prefs.getPrefs()->setValue("updateCheckPeriod", QString(period));
    prefs.setIgnoredUpdate(ignored);
    return prefs;
}

// At least 50 ms: enough for a single shot with period 0, far too short for the daily repeat that
// follows it, so a count above 1 means a wrong restart.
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
        platform::TimerMode modeAfter;
    } cases[] = {
        {"everyDay", 1, 86'400'000, platform::TimerMode::repeating},
        {"everyWeek", 1, 604'800'000, platform::TimerMode::repeating},
        {"onStartup", 1, 0, platform::TimerMode::off},
        {"never", 0, 1000, platform::TimerMode::off},
        {nullptr, 1, 86'400'000,
         platform::TimerMode::repeating},  // nothing stored reads as every day
    };
    for (const Case& c : cases) {
        CountingTimer timer(misc(c.stored, "1.5"));
        // Before events run, a timer due to fire is a single shot with period 0; the stored period
        // shows only after the tick.
        if (c.fired) {
            EXPECT_EQ(timer.Period(), 0) << c.stored;
            EXPECT_EQ(timer.Mode(), platform::TimerMode::single) << c.stored;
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
    timer.setMode(platform::TimerMode::single);
    timer.setUpdatePeriod(3);
    EXPECT_EQ(timer.Period(), 1234);
    EXPECT_EQ(timer.Mode(), platform::TimerMode::single);
    timer.setUpdatePeriod(6);
    EXPECT_EQ(timer.Period(), 604'800'000);
    EXPECT_EQ(timer.Mode(), platform::TimerMode::repeating);
    // 7 changes the mode alone: the weekly period of 7 * 86'400'000 = 604'800'000 ms stays.
    timer.setUpdatePeriod(7);
    EXPECT_EQ(timer.Period(), 604'800'000);
    EXPECT_EQ(timer.Mode(), platform::TimerMode::off);
    spinBriefly();
    EXPECT_EQ(timer.fired, 0);
}
