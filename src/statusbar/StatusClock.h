#pragma once

#include <memory>

#include "statusbar/StatusElement.h"

class ClockIcon;
class TimePrefs;

// The analogue clock icon. Its refresh unit follows its finest hand.
class StatusClock : public StatusIcon {
  public:
    StatusClock() = default;
    // Builds the element from its settings and shows it on its saved side when enabled.
    static std::shared_ptr<StatusClock> create(const TimePrefs& prefs);

    void showSecondHand(bool value);
    void showMinuteHand(bool value);
    void setIconStyle(const std::shared_ptr<ClockIcon>& style) { icon = style; }

    bool getShowSeconds() const { return showSeconds; }
    bool getShowMinutes() const { return showMinutes; }
    std::shared_ptr<ClockIcon> getIconStyle() const { return icon; }

  protected:
    void Event_paint(platform::Graphics& g, bool highlighted) override;
    int32_t Event_getImageWidth() override;
    void Event_removed() override;
    void Event_moved() override;
    void applySettings(const TimePrefs& prefs);

  private:
    void updateRefreshPeriod();

    bool showSeconds = false;
    bool showMinutes = false;
    std::shared_ptr<ClockIcon> icon;
};
