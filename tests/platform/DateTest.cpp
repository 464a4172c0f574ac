/*
 * Checks how a date carries out-of-range fields, numbers weekdays and year days, and learns the
 * current time. The calendar cases compare dates with fixed results, while the clock tests read
 * Date::now(). Its source is shared between tests, so one that installs a fake clock puts nullptr
 * back at its end, or the real-clock test would read the fake.
 */
#include <gtest/gtest.h>
#include <time.h>

#include "platform/Date.h"
#include "support/FakeClock.h"

using platform::Date;

// Day 31 of February 2006 runs three days past the 28th and becomes March 3; month 0 is the
// previous December, and day 0 the last day of the month before.
TEST(Date, CarriesOutOfRangeFields) {
    struct Case {
        Date in;
        const char* expected;
    } cases[] = {
        {Date(2006, 13, 1), "2007-01-01 00:00:00"},
        {Date(2006, 0, 15), "2005-12-15 00:00:00"},
        {Date(2006, 2, 31), "2006-03-03 00:00:00"},
        {Date(2004, 3, 0), "2004-02-29 00:00:00"},
        {Date(2006, 12, 31, 23, 59, 60), "2007-01-01 00:00:00"},
        {Date(2006, 1, 1, 0, 0, -1), "2005-12-31 23:59:59"},
        {Date(1, 1, 1), "0001-01-01 00:00:00"},
        {Date(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.in.toIsoString().toStdString(), c.expected);
}

TEST(Date, WeekdayAndDayOfYear) {
    EXPECT_EQ(Date(2006, 1, 1).dayOfWeek(), 1);  // a Sunday
    EXPECT_EQ(Date(2026, 12, 18).dayOfWeek(), 6);
    EXPECT_EQ(Date(1, 1, 1).dayOfWeek(), 2);  // proleptic Gregorian Monday
    EXPECT_EQ(Date(2004, 12, 31).dayOfYear(), 366);
    EXPECT_EQ(Date(2006, 3, 1).dayOfYear(), 60);
}

TEST(Date, SetterCarriesAndDayStepsKeepTimeOfDay) {
    // In much of Europe clocks skipped 02:30 on 26 March 2006, so a day step made through local
    // time could shift the hour.
    Date d(2006, 3, 25, 2, 30, 0);
    d.addDays(1);
    EXPECT_EQ(d.toIsoString().toStdString(), "2006-03-26 02:30:00");
    d.setMonth(14);
    EXPECT_EQ(d.toIsoString().toStdString(), "2007-02-26 02:30:00");
    EXPECT_EQ(Date().totalSeconds(), 0);
}

TEST(Clock, FakeClockDrivesNow) {
    auto fake = std::make_shared<platform::FakeClock>(Date(2006, 5, 4, 3, 2, 1));
    platform::Clock::install(fake);
    EXPECT_EQ(Date::now(), Date(2006, 5, 4, 3, 2, 1));
    fake->advance(59);
    EXPECT_EQ(Date::now(), Date(2006, 5, 4, 3, 3, 0));
    platform::Clock::install(nullptr);
}

// The kernel's coarse clock, which std::time() reads, still names the previous second for up to
// a tick after the boundary; "now" must name the second the precise clock is in.
TEST(Date, NowNamesTheSecondJustBegun) {
    for (int boundary = 0; boundary < 3; ++boundary) {
        timespec wake{};
        clock_gettime(CLOCK_REALTIME, &wake);
        wake.tv_sec += 1;
        wake.tv_nsec = 1000000;
        // The deadline is absolute, so a sleep cut short by a signal resumes toward the same
        // instant instead of starting over.
        while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &wake, nullptr) != 0) {
        }
        const Date now = Date::now();
        timespec after{};
        clock_gettime(CLOCK_REALTIME, &after);
        if (after.tv_sec != wake.tv_sec) continue;  // descheduled past the whole second
        EXPECT_EQ(now, Date::fromEpoch(wake.tv_sec)) << "boundary " << boundary;
    }
}

TEST(Date, AHeldMomentIsNowUntilItEnds) {
    auto clock = std::make_shared<platform::FakeClock>(Date(2006, 3, 14, 10, 20, 5));
    platform::Clock::install(clock);
    {
        const platform::HeldMoment outer(Date(2006, 3, 14, 10, 21, 0));
        // The fake clock moves on beneath the hold, which shows only after both holds end:
        // 10:20:05 plus 30 seconds.
        clock->advance(30);
        EXPECT_EQ(Date::now(), Date(2006, 3, 14, 10, 21, 0));
        {
            const platform::HeldMoment inner(Date(2007, 1, 1));
            EXPECT_EQ(Date::now(), Date(2007, 1, 1));
        }
        EXPECT_EQ(Date::now(), Date(2006, 3, 14, 10, 21, 0));
    }
    EXPECT_EQ(Date::now(), Date(2006, 3, 14, 10, 20, 35));
    platform::Clock::install(nullptr);
}
