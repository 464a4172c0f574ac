#pragma once

#include <QImage>
#include <cstdint>

#include "preferences/PreferencePane.h"

class CalendarPrefs;
class CalendarWeekRulePopup;
class ClickOnDatePopup;
class FloatLevelPopup;
class QPainter;
namespace ui {
class Canvas;
class CheckBox;
class PopupMenu;
}  // namespace ui

// The Calendar tab: rendering, first weekday, week numbers and their rule, applied to every
// calendar window at once, with a picture of the current window beside them.
class CalendarPreferences : public PreferencePane {
  public:
    explicit CalendarPreferences(QWidget* parent = nullptr);

    void set(const CalendarPrefs& prefs);
    CalendarPrefs get() const;
    // Takes a new picture of the current calendar window and repaints the preview.
    void updatePreview();
    const QImage& previewImage() const { return preview; }

  protected:
    virtual void LegacyCalendarCheckbox_Action();
    virtual void WeekBeginsOnMondayCheckbox_Action();
    virtual void CalendarWeeksCheckbox_Action();
    virtual void WeeksRulePopup_Action(int32_t rule);
    virtual void WeeksMonthPopup_Open();
    virtual void WeeksMonthPopup_Change();
    virtual void PreviewCanvas_Paint(QPainter& g);

  private:
    QImage preview;
    QImage shadowImage;
    ui::CheckBox* legacy_;
    ui::PopupMenu* style_;
    ClickOnDatePopup* click_;
    ui::CheckBox* weeks_;
    FloatLevelPopup* placement_;
    ui::CheckBox* monday_;
    CalendarWeekRulePopup* rule_;
    ui::PopupMenu* month_;
    ui::Canvas* canvas_;
};
