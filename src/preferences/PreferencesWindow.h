#pragma once

#include <QWidget>

#include "settings/VorlixPrefs.h"
#include "statusbar/PreferencesAccess.h"

class CalendarPreferences;
class DatePreferences;
class MiscPreferences;
class TimePreferences;
namespace ui {
class CheckBox;
class PushButton;
class TabPanel;
}  // namespace ui

// The one window in which the settings are edited: four panes on tabs, Cancel and OK. Each
// change in a pane applies at once; OK stores everything and applies launch at login, Cancel
// puts the stored settings back. One instance at a time, made anew after it was closed.
class PreferencesWindow : public QWidget {
  public:
    // The open window; a new one when none is open.
    static PreferencesWindow* instance();
    // The open window, or nullptr; never makes one.
    static PreferencesWindow* current();
    // Shows the window and brings it forward; the first showing fills the panes.
    static void Show();
    // Hands the menu commands and the menu-bar elements their way into the window.
    static void installAccess();

    // Fills the panes from a settings root, applying what they show.
    void set(const VorlixPrefs& prefs);
    // The stored settings with the panes' own settings and the items' order merged in.
    VorlixPrefs get();

    // The four panes, on the tabs Time, Date, Calendar and Miscellaneous.
    TimePreferences& timePane() const { return *Time; }
    DatePreferences& datePane() const { return *DateDisplay; }
    CalendarPreferences& calendarPane() const { return *Calendar; }
    MiscPreferences& miscPane() const { return *Miscellaneous; }
    ui::TabPanel* optionsPanel() const { return OptionsPanel; }
    ui::PushButton* okButton() const { return OkButton; }
    ui::PushButton* cancelButton() const { return CancelButton; }

    // The handlers of the two buttons, as a press runs them.
    virtual void OkButton_Action();
    virtual void CancelButton_Action();

  protected:
    PreferencesWindow();
    ~PreferencesWindow() override;

    virtual void Event_Open();
    virtual void Event_Close();
    virtual void Event_Activate();
    virtual void OptionsPanel_Change();

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void closeWindow();
    // Fills the panes from the stored settings, as Cancel does.
    void restoreStored();
    // The check box that shows or hides a menu-bar item.
    ui::CheckBox& showCheckbox(PreferencesAccess::Item item) const;

    bool justOpened = true;
    bool closing_ = false;
    bool closed_ = false;
    ui::TabPanel* OptionsPanel;
    MiscPreferences* Miscellaneous;
    CalendarPreferences* Calendar;
    DatePreferences* DateDisplay;
    TimePreferences* Time;
    ui::PushButton* CancelButton;
    ui::PushButton* OkButton;
};
