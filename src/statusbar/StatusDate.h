#pragma once

#include "statusbar/StatusText.h"

class DatePrefs;

// The date as text, in the user's date format. Its refresh unit is the day.
class StatusDate : public StatusText {
  public:
    StatusDate() = default;
    // Builds the element from its settings and shows it on its saved side when enabled.
    static std::shared_ptr<StatusDate> create(const DatePrefs& prefs);

    void setFormat(const QString& format);

  protected:
    QString Event_getText() override;
    void Event_removed() override;
    void Event_moved() override;
    void Event_paint(platform::Graphics& g, bool highlighted) override;
    void applySettings(const DatePrefs& prefs);

  private:
    QString format;
};
