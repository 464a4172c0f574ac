#pragma once

#include "preferences/PreferencePane.h"

class DateFormatCombo;
class MiscPrefs;
class TimeFormatCombo;
namespace ui {
class CheckBox;
class PopupMenu;
class PushButton;
class RadioButton;
}  // namespace ui

// The Miscellaneous tab: launch at login, the update check, the side of the menu bar, the
// text antialiasing and the tool tip.
class MiscPreferences : public PreferencePane {
  public:
    explicit MiscPreferences(QWidget* parent = nullptr);

    void set(const MiscPrefs& section);
    MiscPrefs get() const;
    // Left on when every item sits on the left, Right when every item sits on the right.
    void updateAlignment();

    // The controls that the window and the other tabs reach; the two alignment buttons are
    // the control array AlignmentRadio(0) and (1).
    ui::CheckBox& launchAtLoginCheckbox() const { return *launch_; }
    ui::RadioButton& leftAlignmentRadio() const { return *left_; }
    ui::RadioButton& rightAlignmentRadio() const { return *right_; }
    TimeFormatCombo& timeFormat() const { return *timeFormat_; }

    // Launch at login, through the desktop's autostart entries.
    // On failure error receives a sentence naming the file and the reason.
    bool addToLoginItems(QString* error = nullptr);
    bool removeFromLoginItems(QString* error = nullptr);

  protected:
    virtual void OrderPopup_Change();
    virtual void TimeCheckbox_Action();
    virtual void DateCheckbox_Action();
    virtual void TimeFormat_TextChanged();
    virtual void DateFormat_Change();
    virtual void DateFormat_TextChanged();
    virtual void UpdatesPopup_Open();
    virtual void AlignmentRadio_Action(int index);
    virtual void SubPixelAntialiasingCheckbox_Action();
    virtual void CheckNowButton_Action();

  private:
    bool isLoginItem();

    bool initialised = false;
    bool defaultMenuAlignRight = false;
    ui::CheckBox* launch_;
    ui::PopupMenu* updates_;
    ui::PushButton* checkNow_;
    ui::RadioButton* left_;
    ui::RadioButton* right_;
    ui::CheckBox* subPixel_;
    ui::CheckBox* time_;
    TimeFormatCombo* timeFormat_;
    ui::CheckBox* date_;
    DateFormatCombo* dateFormat_;
    ui::PopupMenu* order_;
};
