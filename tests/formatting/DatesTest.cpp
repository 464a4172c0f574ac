/*
 * Checks week numbering against fixed tables and two independent references: Qt's ISO week and
 * countedWeek, which walks back a week at a time. The first day of the week is passed as a number,
 * 1 for Sunday and 2 for Monday.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "formatting/Dates.h"

using Dates::CalendarWeekRules;
using platform::Date;

namespace {
// The same numbering reached by counting: step the probe back a week at a time until it lies
// in the start month, then on while it still does.
int countedWeek(Date d, CalendarWeekRules rule, int startMonth, int firstDay) {
    // Goes back to the first day of the week. The second remainder keeps the offset in 0 to 6: a
    // Sunday in Monday weeks gives 1 - 2 = -1, so 6 days back.
    d.addDays(-(((d.dayOfWeek() - firstDay) % 7 + 7) % 7));
    // The probe becomes the day that decides which period owns the week: the first day for full
    // weeks, the last for partial ones, else the Thursday.
    if (rule == Dates::firstPartialWeek) d.addDays(6);
    if (rule == Dates::firstThursday) d.addDays(firstDay == 1 ? 4 : 3);
    // For 3 January 2010 with Monday weeks and the Thursday rule, the probe is 31 December 2009:
    // 48 steps reach 29 January 2009 and 5 more leave January, giving 53. The step out of the
    // month counts, so the first week is 1.
    int steps = 0;
    while (d.month() != startMonth) d.addDays(-7), ++steps;
    while (d.month() == startMonth) d.addDays(-7), ++steps;
    return steps;
}
}  // namespace

TEST(Dates, WeekNumberTable) {
    struct Row {
        Date date;
        int expected[6];  // Sun full, partial, Thursday; Mon full, partial, Thursday
    } rows[] = {
        {Date(2009, 12, 27), {52, 1, 53, 51, 52, 52}}, {Date(2009, 12, 31), {52, 1, 53, 52, 1, 53}},
        {Date(2010, 1, 1), {52, 1, 53, 52, 1, 53}},    {Date(2010, 1, 3), {1, 2, 1, 52, 1, 53}},
        {Date(2010, 1, 4), {1, 2, 1, 1, 2, 1}},        {Date(2010, 1, 10), {2, 3, 2, 1, 2, 1}},
        {Date(2010, 3, 3), {9, 10, 9, 9, 10, 9}},      {Date(2010, 12, 31), {52, 1, 52, 52, 1, 52}},
        {Date(2011, 12, 31), {52, 53, 52, 52, 1, 52}}, {Date(2012, 1, 1), {1, 1, 1, 52, 1, 52}},
        {Date(2012, 12, 31), {53, 1, 1, 53, 1, 1}},    {Date(2015, 1, 1), {52, 1, 1, 52, 1, 1}},
        {Date(2015, 1, 4), {1, 2, 2, 52, 1, 1}},
    };
    // The order must match the columns of the table, since col % 3 picks the rule.
    const CalendarWeekRules rules[] = {Dates::firstFullWeek, Dates::firstPartialWeek,
                                       Dates::firstThursday};
    for (const auto& r : rows) {
        for (int col = 0; col < 6; ++col) {
            const int firstDay = col < 3 ? 1 : 2;
            EXPECT_EQ(Dates::getCalendarWeek(r.date, rules[col % 3], 1, firstDay), r.expected[col])
                << r.date.toIsoString().toStdString() << " column " << col;
        }
    }
}

// 5 September 2010 is a Sunday whose Monday is 30 August, so the full-week rule still counts it in
// the old period.
TEST(Dates, StartMonthSeptember) {
    struct Row {
        Date date;
        int full, partial, thursday;
    } rows[] = {
        {Date(2010, 9, 5), 52, 1, 1},
        {Date(2010, 9, 6), 1, 2, 2},
        {Date(2011, 1, 1), 17, 18, 18},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Dates::getCalendarWeek(r.date, Dates::firstFullWeek, 9, 2), r.full);
        EXPECT_EQ(Dates::getCalendarWeek(r.date, Dates::firstPartialWeek, 9, 2), r.partial);
        EXPECT_EQ(Dates::getCalendarWeek(r.date, Dates::firstThursday, 9, 2), r.thursday);
    }
}

TEST(Dates, TimeOfDayDoesNotCount) {
    EXPECT_EQ(Dates::getCalendarWeek(Date(2010, 1, 3, 23, 59, 59), Dates::firstThursday, 1, 2), 53);
    EXPECT_EQ(Dates::getCalendarWeek(Date(2010, 1, 4, 0, 0, 0), Dates::firstThursday, 1, 2), 1);
}

TEST(Dates, MondayThursdayIsIsoWeek) {
    for (QDate q(1995, 1, 1); q < QDate(2035, 1, 1); q = q.addDays(1)) {
        const Date d(q.year(), q.month(), q.day());
        ASSERT_EQ(Dates::getCalendarWeek(d, Dates::firstThursday, 1, 2), q.weekNumber())
            << q.toString(Qt::ISODate).toStdString();
    }
}

TEST(Dates, AgreesWithCountingForEveryRuleAndStartMonth) {
    const CalendarWeekRules rules[] = {Dates::firstFullWeek, Dates::firstPartialWeek,
                                       Dates::firstThursday};
    // Steps of 3 days reach each weekday in turn, as 3 and 7 share no factor.
    for (Date d(2007, 1, 1); d.year() < 2010; d.addDays(3)) {
        for (int month = 1; month <= 12; ++month) {
            for (auto rule : rules) {
                for (int firstDay = 1; firstDay <= 2; ++firstDay) {
                    ASSERT_EQ(Dates::getCalendarWeek(d, rule, month, firstDay),
                              countedWeek(d, rule, month, firstDay))
                        << d.toIsoString().toStdString() << " rule " << rule << " month " << month
                        << " first " << firstDay;
                }
            }
        }
    }
}

TEST(Dates, FarYearsStayInRange) {
    for (const Date& d : {Date(1, 1, 1), Date(1, 1, 7), Date(9999, 12, 31)}) {
        const int w = Dates::getCalendarWeek(d, Dates::firstThursday, 1, 2);
        EXPECT_GE(w, 1);
        EXPECT_LE(w, 53);
    }
}
