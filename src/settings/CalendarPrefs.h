#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "settings/Globals.h"
#include "settings/PrefsAccessor.h"

// The "calendar" section.
class CalendarPrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    // Weeks begin on Monday unless the language's word table says "false" (English does).
    bool weekBeginsOnMonday() const;
    void setWeekBeginsOnMonday(bool monday);
    bool calendarWeeks() const;
    void setCalendarWeeks(bool show);
    // Stored as "onDesktop" ... "aboveEverything"; an unknown text reads as aboveWindows.
    Globals::WindowFloatLevel floatLevel() const;
    // A value outside the levels stores "aboveWindows".
    void setFloatLevel(int32_t level);
    // Settings this program never saved (no version stamped) always read false.
    bool useLegacyCalendar() const;
    void setUseLegacyCalendar(bool legacy);
    QString clickOnDateAction() const;  // "nothing" or "openIniCal"
    void setClickOnDateAction(const QString& action);
    // Not stored: always "".
    QString calendarStyle() const;
    void setCalendarStyle(const QString& style);
    // 0 first full week, 1 first partial week, 2 first week with a Thursday (the default and
    // the reading of an unknown text).
    int32_t calendarWeekRule() const;
    // A value outside 0..2 leaves the stored rule as it is.
    void setCalendarWeekRule(int32_t rule);
    // 1..12: a stored number outside is limited to the nearest bound.
    int32_t calendarWeekStartMonth() const;
    void setCalendarWeekStartMonth(int32_t month);

    // Where useLegacyCalendar reads the saving version of the stored settings. The model does
    // not know the application, so the application installs this; without it the version
    // counts as empty.
    static void setStoredVersionSource(std::function<QString()> source);
};
