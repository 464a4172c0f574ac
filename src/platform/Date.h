#pragma once

#include <QString>
#include <cstdint>
#include <ctime>

namespace platform {

// A local calendar date and time of day (proleptic Gregorian, years 1 to 9999 and beyond).
// Setting a field out of range carries into the next larger one: month 13 is January of the
// next year, day 0 the last day of the previous month, second 60 the next minute. Day steps
// are calendar days, so a daylight-saving change never shifts the time of day.
class Date {
  public:
    // 1904-01-01 00:00:00, the origin of totalSeconds.
    Date() = default;
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current local moment, read through the installed clock.
    static Date now();
    // The local moment of a POSIX time.
    static Date fromEpoch(std::time_t t);

    int year() const { return year_; }
    int month() const { return month_; }    // 1..12
    int day() const { return day_; }        // 1..31
    int hour() const { return hour_; }      // 0..23
    int minute() const { return minute_; }  // 0..59
    int second() const { return second_; }  // 0..59
    int dayOfWeek() const;                  // 1 Sunday .. 7 Saturday
    int dayOfYear() const;                  // 1..366
    // Seconds since 1904-01-01 00:00:00 on the local wall clock.
    int64_t totalSeconds() const;

    void setYear(int v) { set(v, month_, day_, hour_, minute_, second_); }
    void setMonth(int v) { set(year_, v, day_, hour_, minute_, second_); }
    void setDay(int v) { set(year_, month_, v, hour_, minute_, second_); }
    void setHour(int v) { set(year_, month_, day_, v, minute_, second_); }
    void setMinute(int v) { set(year_, month_, day_, hour_, v, second_); }
    void setSecond(int v) { set(year_, month_, day_, hour_, minute_, v); }

    void addDays(int days) { setDay(day_ + days); }

    // "YYYY-MM-DD HH:MM:SS", for messages and test output.
    QString toIsoString() const;

    bool operator==(const Date& o) const { return totalSeconds() == o.totalSeconds(); }
    bool operator!=(const Date& o) const { return !(*this == o); }
    bool operator<(const Date& o) const { return totalSeconds() < o.totalSeconds(); }

  private:
    void set(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
             int64_t second);

    int year_ = 1904;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};

}  // namespace platform
