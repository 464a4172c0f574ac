#include "StatusFixture.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/StatusProxy.h"
#include "statusbar/StatusTime.h"
#include "statusbar/SystemEvents.h"

using platform::Date;

namespace {

class ClockTimerTest : public StatusFixture {
  protected:
    void setSecond(int s) { clock->set(Date(2006, 3, 14, 10, 20, s)); }
};

TEST_F(ClockTimerTest, StartsADayAnHourAMinuteAndASecondBack) {
    ClockTimer timer;
    EXPECT_EQ(timer.getLastUpdate(), Date(2006, 3, 13, 9, 18, 59));
    EXPECT_EQ(timer.Period(), 1000);
    EXPECT_EQ(timer.Mode(), platform::TimerMode::repeating);
}

TEST_F(ClockTimerTest, FirstTickRefreshesEverythingInTheBar) {
    auto inBar = probe(10, Globals::everyDay);
    auto outside = probe(10, Globals::everySecond);
    StatusBar::addItem(inBar, true);
    Tooltip::enableDate(true);
    Tooltip::updateRefreshPeriod();  // day
    ClockTimer timer;
    inBar->tooltip = QStringLiteral("first");
    const int paints = inBar->paints;
    timer.update();
    EXPECT_GT(inBar->paints, paints);
    EXPECT_EQ(inBar->getProxy()->toolTip(), QStringLiteral("first"));
    EXPECT_EQ(outside->paints, 0);
    EXPECT_EQ(timer.Period(), 5000);  // the element outside the bar does not count
    EXPECT_EQ(timer.getLastUpdate(), clock->now());

    // Same day, no redraw and no new tool tip.
    inBar->tooltip = QStringLiteral("second");
    clock->advance(5);
    const int after = inBar->paints;
    timer.update();
    EXPECT_EQ(inBar->paints, after);
    EXPECT_EQ(inBar->getProxy()->toolTip(), QStringLiteral("first"));
}

TEST_F(ClockTimerTest, PeriodLandsOnTheMinute) {
    Tooltip::updateRefreshPeriod();  // day, nothing enabled
    ClockTimer timer;
    StatusBar::addItem(probe(10, Globals::everyMinute), true);
    for (auto [second, period] : {std::pair{0, 5000}, {57, 3000}, {59, 1000}}) {
        setSecond(second);
        timer.update();
        EXPECT_EQ(timer.Period(), period) << second;
    }
}

// From any moment of a second, the next tick is asked for just past the whole second its period
// ends on: never at once, never a full period after a late tick.
TEST_F(ClockTimerTest, EachTickIsAimedJustPastTheSecondItsPeriodEndsOn) {
    Tooltip::updateRefreshPeriod();
    ClockTimer timer;
    auto element = probe(10, Globals::everyMinute);
    StatusBar::addItem(element, true);
    for (int unit : {Globals::everySecond, Globals::everyMinute}) {
        element->setUnit(unit);
        for (int second : {0, 3, 55, 57, 59}) {
            for (int ms : {0, 1, 2, 3, 180, 500, 997, 998, 999}) {
                clock->set(Date(2006, 3, 14, 10, 20, second), ms);
                timer.update();
                const int interval = timer.Interval();
                ASSERT_GT(interval, 0) << second << "." << ms;
                const int landsAt = second * 1000 + ms + interval;
                EXPECT_EQ(landsAt % 1000, ClockTimer::kLateMs) << second << "." << ms;
                EXPECT_EQ(landsAt / 1000, second + timer.Period() / 1000) << second << "." << ms;
            }
        }
    }
}

// The countdown that runs is what is left to the boundary, not the whole period.
TEST_F(ClockTimerTest, TheCountdownRunsToTheBoundary) {
    Tooltip::updateRefreshPeriod();
    ClockTimer timer;
    StatusBar::addItem(probe(10, Globals::everySecond), true);
    clock->set(Date(2006, 3, 14, 10, 20, 7), 700);
    timer.update();
    EXPECT_EQ(timer.Period(), 1000);
    EXPECT_LE(timer.remainingTime(), 1000 - 700 + ClockTimer::kLateMs);
    EXPECT_GT(timer.remainingTime(), 100);
}

TEST_F(ClockTimerTest, SecondsKeepOneSecondWhileInTheBar) {
    Tooltip::updateRefreshPeriod();
    ClockTimer timer;
    auto seconds = probe(10, Globals::everySecond);
    seconds->show(true, true);
    timer.update();
    EXPECT_EQ(timer.Period(), 1000);
    seconds->show(false, true);
    timer.update();
    EXPECT_EQ(timer.Period(), 5000);
}

TEST_F(ClockTimerTest, EmptyBarTakesTheTooltipsAnswer) {
    ClockTimer timer;
    timer.update();  // the tool tip starts at the unit second
    EXPECT_EQ(timer.Period(), 1000);
    Tooltip::updateRefreshPeriod();
    timer.update();
    EXPECT_EQ(timer.Period(), 5000);
}

TEST_F(ClockTimerTest, ResetAsksForTheNextTickAtOnce) {
    ClockTimer timer;
    timer.reset();
    EXPECT_EQ(timer.Period(), 0);
    timer.update();
    EXPECT_NE(timer.Period(), 0);
}

TEST_F(ClockTimerTest, TimeChangeRedrawsEveryElementInTheBar) {
    auto a = probe(), b = probe();
    StatusBar::addItem(a, true);
    StatusBar::addItem(b, false);
    a->getCachedImage();
    b->getCachedImage();
    a->tooltip = QStringLiteral("after the change");
    SystemEvents events;
    events.Event_TimeDateChanged();
    EXPECT_FALSE(a->isImageOutdated());  // the slot took the new image at once
    EXPECT_EQ(a->paints, 4);
    EXPECT_EQ(b->paints, 4);
    EXPECT_EQ(a->getProxy()->toolTip(), QStringLiteral("after the change"));
}
// A clock whose plain reading lags its precise one, as std::time() lags clock_gettime() just
// past a boundary: what a tick draws must follow the reading the tick counted.
class LaggingClock : public platform::FakeClock {
  public:
    using FakeClock::FakeClock;
    Date now() const override {
        int ms = 0;
        Date d = FakeClock::now(ms);
        if (ms < 10) d.setSecond(d.second() - 1);
        return d;
    }
    using FakeClock::now;
};

TEST_F(ClockTimerTest, ATickJustPastTheMinuteDrawsTheNewMinute) {
    auto lagging = std::make_shared<LaggingClock>(Date(2006, 3, 14, 6, 30, 57));
    platform::Clock::install(lagging);
    Tooltip::enableTime(true);
    Tooltip::setTimeFormat(QStringLiteral("24:MM:SS"));
    auto time = std::make_shared<StatusTime>();
    time->setFontFace(QStringLiteral("DejaVu Sans"));
    time->setSize(13);
    time->setFormat(QStringLiteral("24:MM"));
    time->show(true, true);
    ClockTimer timer;
    timer.update();
    ASSERT_EQ(time->getTextShown(), QStringLiteral("06:30"));

    for (const Date& boundary : {Date(2006, 3, 14, 6, 31, 0), Date(2006, 3, 14, 7, 0, 0)}) {
        lagging->set(boundary, ClockTimer::kLateMs);
        timer.update();
        const QString expected = boundary.toIsoString().mid(11, 5);
        EXPECT_EQ(time->getTextShown(), expected);
        EXPECT_EQ(time->getProxy()->toolTip(), expected + QStringLiteral(":00"));
    }
    platform::Clock::install(clock);
}
}  // namespace
