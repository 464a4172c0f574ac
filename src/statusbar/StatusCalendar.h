#pragma once

#include <memory>

#include "statusbar/StatusElement.h"

class CalendarIcon;
class DatePrefs;

// The calendar-page icon. Its refresh unit is the day.
class StatusCalendar : public StatusIcon {
  public:
    StatusCalendar() = default;
    // Builds the element from its settings and shows it on its saved side when enabled.
    static std::shared_ptr<StatusCalendar> create(const DatePrefs& prefs);

    void showDay(bool value) { day = value; }
    void showMonth(bool value) { month = value; }
    void setIconStyle(const std::shared_ptr<CalendarIcon>& style) { icon = style; }

    bool getShowDay() const { return day; }
    bool getShowMonth() const { return month; }
    std::shared_ptr<CalendarIcon> getIconStyle() const { return icon; }

  protected:
    void Event_paint(platform::Graphics& g, bool highlighted) override;
    int32_t Event_getImageWidth() override;
    void Event_removed() override;
    void Event_moved() override;
    void applySettings(const DatePrefs& prefs);

  private:
    std::shared_ptr<CalendarIcon> icon;
    bool month = false;
    bool day = false;
};
