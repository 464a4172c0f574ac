#include "formatting/Dates.h"

#include <algorithm>

namespace Dates {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms):
// plain arithmetic keeps this constant-time, with no time zone in the way.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

int64_t mod7(int64_t v) {
    return ((v % 7) + 7) % 7;
}

}  // namespace

int32_t getCalendarWeek(const platform::Date& date, CalendarWeekRules rule, int32_t startMonth,
                        int32_t firstDay) {
    // The settings already keep the month in range; a stray value must not walk off the calendar.
    startMonth = std::clamp(startMonth, 1, 12);
    const int64_t day = daysFromCivil(date.year(), date.month(), date.day());
    const int64_t weekStart = day - mod7(date.dayOfWeek() - firstDay);

    int64_t probe = weekStart;
    switch (rule) {
        case firstFullWeek:
            break;
        case firstPartialWeek:
            probe += 6;
            break;
        default:
            probe += mod7(5 - firstDay);
            break;  // the week's Thursday (DayOfWeek 5)
    }

    int64_t y = 0, m = 0;
    civilFromDays(probe, y, m);
    const int64_t yearStart = daysFromCivil(m >= startMonth ? y : y - 1, startMonth, 1);
    return static_cast<int32_t>((probe - yearStart) / 7 + 1);
}

}  // namespace Dates
