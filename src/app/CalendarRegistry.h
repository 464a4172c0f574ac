#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CalendarPrefs;
class CalendarWindow;

// The calendar windows of the run: the current one, which drops down under the bar, and the
// ones the user tore off, in tearing order; and the calendar settings they and the date
// formatter read while they draw. A change of a setting reaches every open window at once.
// Nothing here is stored: the preferences window stores the calendar settings with OK.
class CalendarRegistry {
  public:
    CalendarRegistry();
    ~CalendarRegistry();
    CalendarRegistry(const CalendarRegistry&) = delete;
    CalendarRegistry& operator=(const CalendarRegistry&) = delete;

    // The stored calendar settings, read once at start-up.
    void load(const CalendarPrefs& settings);

    std::shared_ptr<CalendarWindow> getCalendar() const { return calendar; }
    const std::vector<std::shared_ptr<CalendarWindow>>& getCalendars() const { return calendars; }
    // A new hidden window of the chosen rendering with the current settings.
    std::shared_ptr<CalendarWindow> preloadCalendar() const;
    // Makes the current window unless there is one.
    void preloadCurrent();
    // The current window was torn off: it joins the list and a new one is made.
    void splitCalendar();
    // A window not in the list changes nothing.
    void removeCalendar(CalendarWindow* window);
    // Closes every window, the torn-off ones first, and lets go of them.
    void closeAll();

    void setShowCalendarWeeks(bool show);
    void setWeekBeginsOnMonday(bool monday);
    // Replaces each window of the other rendering by one of the chosen one in its place; the
    // selection in the bar ends first.
    void setCalendarType(bool legacy);
    static bool checkCalendarType(const std::shared_ptr<CalendarWindow>& window, bool legacy);
    // Every window redraws, the torn-off ones first.
    void updateCalendars();
    // The windows hear of a new week rule or start month only while they show week numbers.
    void setCalendarWeekRule(int32_t rule);
    void setCalendarWeekStartMonth(int32_t month);

    bool getUseLegacyCalendar() const { return useLegacyCalendar; }
    bool getShowCalendarWeeks() const { return showCalendarWeeks; }
    bool getWeekBeginsOnMonday() const { return weekBeginsOnMonday; }
    int32_t getCalendarWeekRule() const { return calendarWeekRule; }
    int32_t getCalendarWeekStartMonth() const { return calendarWeekStartMonth; }

  private:
    void refreshWeekSettings();

    std::shared_ptr<CalendarWindow> calendar;
    std::vector<std::shared_ptr<CalendarWindow>> calendars;
    bool useLegacyCalendar = false;
    bool showCalendarWeeks = false;
    bool weekBeginsOnMonday = false;
    int32_t calendarWeekRule = 2;
    int32_t calendarWeekStartMonth = 1;
};
