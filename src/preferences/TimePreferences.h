/*
 * Declares the pane whose controls both edit the settings and drive the live elements; set and get
 * exchange a whole settings section with the window, while the handlers pass on single changes.
 */
#pragma once

#include <cstdint>

#include "preferences/PreferencePane.h"

class FontPreferences;
class IconColourPreferences;
class MinutesAndSecondsPopup;
class TimeFormatCombo;
class TimePrefs;
namespace ui {
class CheckBox;
class EditField;
class PopupMenu;
}  // namespace ui

// The Time tab: the clock icon and the time text, each change applied to them at once.
class TimePreferences : public PreferencePane {
  public:
    explicit TimePreferences(QWidget* parent = nullptr);

    // Runs when the window is first shown and again on Cancel, so it must cope with controls that
    // already hold values.
    void set(const TimePrefs& section);
    TimePrefs get() const;

    // The controls that the window, the Date tab and the menu-bar elements reach.
    ui::CheckBox& showIconCheckbox() const { return *showIcon_; }
    ui::CheckBox& showTextCheckbox() const { return *showText_; }
    IconColourPreferences& iconColour() const { return *iconColour_; }
    TimeFormatCombo& formatCombo() const { return *format_; }
    FontPreferences& timeFont() const { return *font_; }

  protected:
    virtual void ShowIconCheckbox_Action();
    // Called from the constructor, where an override in a derived class is not reached yet.
    virtual void StylePopup_Open();
    virtual void StylePopup_Change();
    virtual void IconColour_Changed(uint32_t colour);
    virtual void IconColour_SetSameColourAsText();
    virtual void ShowMinutesAndSeconds_Action(bool minutes, bool seconds);
    virtual void ShowTextCheckbox_Action();
    virtual void FormatCombo_TextChanged();
    virtual void FlashSeparatorsCheckbox_Action();
    virtual void SeparatorEditfield_TextChange();
    virtual void TimeFont_Changed();
    virtual void TimeFont_ColourChanged();

  private:
    // Created in the constructor and owned by Qt as children of the pane, so the accessors can
    // dereference them without a check.
    ui::CheckBox* showIcon_;
    ui::PopupMenu* style_;
    MinutesAndSecondsPopup* hands_;
    IconColourPreferences* iconColour_;
    ui::CheckBox* showText_;
    TimeFormatCombo* format_;
    ui::CheckBox* flash_;
    ui::EditField* separator_;
    FontPreferences* font_;
};
