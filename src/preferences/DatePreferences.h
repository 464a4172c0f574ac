#pragma once

#include <cstdint>

#include "preferences/PreferencePane.h"

class DateFormatCombo;
class DatePrefs;
class DayOrMonthPopup;
class FontPreferences;
class IconColourPreferences;
namespace ui {
class CheckBox;
class PopupMenu;
}  // namespace ui

// The Date tab: the calendar icon and the date text, with the ties to the Time tab's clock
// colour and time font.
class DatePreferences : public PreferencePane {
  public:
    explicit DatePreferences(QWidget* parent = nullptr);

    void set(const DatePrefs& section);
    DatePrefs get() const;

    // The controls that the window, the Time tab and the menu-bar elements reach.
    ui::CheckBox& showIconCheckbox() const { return *showIcon_; }
    ui::CheckBox& showTextCheckbox() const { return *showText_; }
    IconColourPreferences& iconColour() const { return *iconColour_; }
    ui::CheckBox& sameColourAsClockCheckbox() const { return *sameColourAsClock_; }
    DateFormatCombo& formatCombo() const { return *format_; }
    FontPreferences& dateFont() const { return *font_; }
    ui::CheckBox& sameFontAsTimeCheckbox() const { return *sameFontAsTime_; }

  protected:
    virtual void ShowIconCheckbox_Action();
    virtual void StylePopup_Change();
    virtual void StylePopup_Open();
    virtual void ShowDayOrMonthPopup_Action(bool weekday, bool month);
    virtual void IconColour_Changed(uint32_t colour);
    virtual void IconColour_SetSameColourAsText();
    virtual void SameColourAsClockCheckbox_Action();
    virtual void ShowTextCheckbox_Action();
    virtual void FormatCombo_TextChanged();
    virtual void DateFont_Changed();
    virtual void DateFont_ColourChanged();
    virtual void SameFontAsTimeCheckbox_Action();

  private:
    ui::CheckBox* showIcon_;
    ui::PopupMenu* style_;
    DayOrMonthPopup* dayOrMonth_;
    IconColourPreferences* iconColour_;
    ui::CheckBox* sameColourAsClock_;
    ui::CheckBox* showText_;
    DateFormatCombo* format_;
    FontPreferences* font_;
    ui::CheckBox* sameFontAsTime_;
};
