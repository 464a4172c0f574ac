#pragma once

#include "statusbar/StatusText.h"

class TimePrefs;

// The time as text, in the user's time format, optionally blanking its separators on even
// seconds.
class StatusTime : public StatusText {
  public:
    StatusTime() = default;
    // Builds the element from its settings and shows it on its saved side when enabled.
    static std::shared_ptr<StatusTime> create(const TimePrefs& prefs);

    // Codes the user's format once; the refresh unit follows it.
    void setFormat(const QString& format);
    void setFlashSeparators(bool flash);
    void setSeparator(const QString& separator);

    bool getFlashSeparators() const { return flashSeparators; }

  protected:
    QString Event_getText() override;
    void Event_removed() override;
    void Event_moved() override;
    void Event_paint(platform::Graphics& g, bool highlighted) override;
    void applySettings(const TimePrefs& prefs);

  private:
    void updateRefreshPeriod();

    QString format;
    bool flashSeparators = false;
    QString separator;
};
