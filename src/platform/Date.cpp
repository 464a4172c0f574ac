/*
 * Converts between calendar fields and a serial day count, so that overflow, comparison and
 * weekday arithmetic become plain integer sums. Constructor and setters go through set, which
 * flattens the fields to seconds and splits them again, leaving every field in range. The derived
 * values are recomputed from the stored fields on each call.
 */
#include "platform/Date.h"

#include "platform/Clock.h"

namespace platform {

namespace {

// Rounds towards negative infinity where plain division truncates towards zero: floorDiv(-1, 12)
// is -1, not 0. Dates before 1970 and months below 1 depend on it.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so a leap day falls at its end and shifts no later month.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil, with the same March-based year; January and February therefore add one
// to the year at the end.
void civilFromDays(int64_t z, int64_t* y, int64_t* m, int64_t* d) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = yoe + era * 400 + (*m <= 2);
}

const int64_t kEpoch1904 = daysFromCivil(1904, 1, 1);

}  // namespace

Date::Date(int year, int month, int day, int hour, int minute, int second) {
    set(year, month, day, hour, minute, second);
}

Date Date::now() {
    if (const Date* held = Clock::held()) return *held;
    return Clock::current().now();
}

Date Date::fromEpoch(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_sec can be 60 in a leap second, which set would carry into the next minute.
    return Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

void Date::set(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
               int64_t second) {
    // Months carry into years first so that the month is valid for the day count.
    const int64_t m0 = month - 1;
    // Month 0 of 2024 gives m0 = -1, so the year becomes 2023 and the month 12. The day is not
    // clamped to the new month: 31 January 2023 moved to month 2 becomes 3 March.
    year += floorDiv(m0, 12);
    month = m0 - floorDiv(m0, 12) * 12 + 1;
    const int64_t days = daysFromCivil(year, month, 1) + (day - 1);
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    const int64_t totalDays = floorDiv(secs, 86400);
    // Within 0..86399 even for negative secs: -1 gives day -1 and rest 86399, which is 23:59:59 on
    // 31 December 1969.
    int64_t rest = secs - totalDays * 86400;
    int64_t y, m, d;
    civilFromDays(totalDays, &y, &m, &d);
    year_ = static_cast<int>(y);
    month_ = static_cast<int>(m);
    day_ = static_cast<int>(d);
    hour_ = static_cast<int>(rest / 3600);
    rest %= 3600;
    minute_ = static_cast<int>(rest / 60);
    second_ = static_cast<int>(rest % 60);
}

int Date::dayOfWeek() const {
    // 1970-01-01 was a Thursday (5).
    const int64_t days = daysFromCivil(year_, month_, day_);
    // Floor division keeps the remainder non-negative before 1970: day -5 gives 6, then 7, a
    // Saturday.
    return static_cast<int>(days - floorDiv(days + 4, 7) * 7 + 4) % 7 + 1;
}

int Date::dayOfYear() const {
    return static_cast<int>(daysFromCivil(year_, month_, day_) - daysFromCivil(year_, 1, 1)) + 1;
}

int64_t Date::totalSeconds() const {
    return (daysFromCivil(year_, month_, day_) - kEpoch1904) * 86400 + hour_ * 3600 + minute_ * 60 +
           second_;
}

QString Date::toIsoString() const {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                             second_);
}

}  // namespace platform
