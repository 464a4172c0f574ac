#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/CalendarRegistry.h"
#include "app/MenuCommands.h"
#include "app/SettingsFacade.h"
#include "app/SupportPage.h"
#include "calendar/CalendarHost.h"
#include "platform/Dictionary.h"
#include "preferences/Popups.h"
#include "preferences/PreferencesHost.h"
#include "settings/VorlixPrefs.h"
#include "statusbar/StatusHost.h"
#include "update/UpdateHost.h"

class AboutWindow;
class CalendarIcon;
class CalendarWindow;
class ClockIcon;
class ClockTimer;
class AppMenuBar;
class Preferences;
class StatusCalendar;
class StatusClock;
class StatusDate;
class StatusElement;
class StatusTime;
class SystemEvents;
class UpdateTimer;

// The one application object: the hub through which the other parts read and change the
// settings and reach the colour map and the icon styles. Start-up fills it step by step; it can
// be made in a test with a temporary settings folder and no event loop. The layers below reach
// it only through the host interfaces they declare; it installs itself as each of them.
// It does the start-up itself and hands the rest to the classes it owns: the settings
// (SettingsFacade), the calendar windows (CalendarRegistry), the menu commands (MenuCommands)
// and the support page (SupportPage).
class App : public StatusHost, public CalendarHost, public PreferencesHost, public UpdateHost {
  public:
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The live application object, or nullptr when none exists.
    static App* instance();

    // The maker's web site: scheme and host, no trailing slash.
    static QString siteAddress();

    // Start-up: builds everything the program shows and runs, once.
    virtual void Event_Open();
    // The program stopped being the active one: the selection ends.
    virtual void Event_Deactivate();
    // The first step of every way the run ends: the clock tick, the time-change listener and
    // the update check stop, so nothing is drawn or fetched from here on. Windows and settings
    // are left as they are; what the preferences window holds unsaved stays unsaved.
    void stop();

    // Installs the menus and registers the eight command handlers by item name.
    void installMenuBar(AppMenuBar* bar);
    AppMenuBar* menuBar() const;

    // Menu commands; each answers false.
    virtual bool showPreferences();
    virtual bool openHomePage();
    virtual bool openFeatureRequest();
    virtual bool openBugReport();
    virtual bool openOnlineHelp();
    virtual bool showAbout();
    virtual bool openDonationPage();
    virtual bool quit();

    // Makes the program the active one before one of its windows is shown.
    virtual void bringToFront();
    // The About window if one is open.
    AboutWindow* aboutWindow() const;

    virtual std::shared_ptr<StatusCalendar> getStatusCalendar() { return cal; }
    virtual std::shared_ptr<StatusTime> getStatusTime() { return time; }
    virtual std::shared_ptr<StatusClock> getStatusClock() { return clock; }
    virtual std::shared_ptr<StatusDate> getStatusDate() { return date; }

    // The next clock tick comes at once; nothing before the tick exists.
    virtual void resetClock();
    ClockTimer* clockTimer() const { return timer.get(); }

    // Selects the first row whose text equals the given one without regard to case, or whose
    // tag equals the given value; no match leaves the selection as it was. Works on any
    // pop-up with rowCount(), rowText(i), rowTag(i) and setListIndex(i).
    template <class Popup>
    static void setPopupByText(Popup& popup, const QString& text) {
        Popups::setByText(popup, text);
    }
    template <class Popup>
    static void setPopupByTag(Popup& popup, const QVariant& tag) {
        Popups::setByTag(popup, tag);
    }

    // Item persistence.
    virtual void saveTimeStatusHidden(bool iconHidden, bool textHidden);
    virtual void saveDateStatusHidden(bool iconHidden, bool textHidden);
    // The elements in the bar as the stored order names them, right group first.
    virtual QStringList currentStatusOrder();
    virtual void saveStatusOrder(const std::shared_ptr<StatusElement>& element);
    virtual void restoreStatusOrder();
    virtual void saveIgnoredVersion(const QString& version);

    // Makes the update timer only when none exists: a changed period counts from the next start.
    virtual void setUpdateFrequency(int32_t period);
    // One update request at once; with notify the user also hears when nothing is new.
    virtual void checkForUpdates(bool notify);

    virtual void setUseSubPixelAntialiasing(bool on);
    virtual void setPrefsWindowVisible(bool visible) { settings_.setPrefsWindowVisible(visible); }
    virtual bool getPrefsWindowVisible() const { return settings_.getPrefsWindowVisible(); }

    // Calendar windows: the current one, which drops down, and the torn-off ones.
    virtual std::shared_ptr<CalendarWindow> getCalendar() { return calendarWindows_.getCalendar(); }
    virtual std::shared_ptr<CalendarWindow> preloadCalendar();
    // The current window was torn off: it joins the list and a new one is made.
    virtual void splitCalendar();
    virtual void removeCalendar(const std::shared_ptr<CalendarWindow>& window);
    virtual void removeCalendar(CalendarWindow* window);
    // The current window set to a month, as the menu-bar elements drop it down.
    virtual std::shared_ptr<StatusWindow> getCalendarWindow(int32_t month, int32_t year);
    virtual void setShowCalendarWeeks(bool show);
    virtual void setWeekBeginsOnMonday(bool monday);
    virtual void setCalendarType(bool legacy);
    bool checkCalendarType(const std::shared_ptr<CalendarWindow>& window, bool legacy);
    virtual void updateCalendars();
    virtual void setCalendarWeekRule(int32_t rule);
    virtual void setCalendarWeekStartMonth(int32_t month);
    bool getShowCalendarWeeks() const { return calendarWindows_.getShowCalendarWeeks(); }
    bool getUseLegacyCalendar() const { return calendarWindows_.getUseLegacyCalendar(); }

    // The calendar settings cached at start-up; the formatter reads the week settings here.
    virtual bool getWeekBeginsOnMonday() const { return calendarWindows_.getWeekBeginsOnMonday(); }
    virtual int32_t getCalendarWeekRule() const { return calendarWindows_.getCalendarWeekRule(); }
    virtual int32_t getCalendarWeekStartMonth() const {
        return calendarWindows_.getCalendarWeekStartMonth();
    }

    // The support page for a bug report (true) or a feature request (false).
    virtual void reportBug(bool isBug);
    // The processor architecture the program is built for ("x86_64", "arm64").
    virtual QString getPlatform();
    // Opens the desktop's date-and-time settings when one is installed.
    virtual void datetime(const QVariantList& values = {});
    // The date-and-time settings programs, with their arguments, in the order they are tried on
    // a session whose XDG_CURRENT_DESKTOP names these desktops.
    static QList<QPair<QString, QStringList>> datetimePrograms(const QStringList& desktops);

    // The pieces of the support-page address, for tests.
    static QString supportAddress(bool isBug, const QString& version, const QString& platform,
                                  const QString& systemVersion);

    // Start-up steps that the later start-up code calls in its order: the colour map (step 1)
    // and the settings store (step 5). getPrefs opens the store itself if nobody has.
    void fillColourMap();
    void openPreferences();

    // A fresh root over a deep copy of the stored settings; the first call reads the file.
    virtual VorlixPrefs getPrefs();
    // Stamps the running version into the root and rewrites the settings file with its
    // entries. True when the file was written (callers may ignore it).
    virtual bool savePrefs(VorlixPrefs root);
    // Why the last savePrefs failed: a sentence naming the file and the system's reason.
    virtual QString lastSaveError();

    virtual QString colourToString(uint32_t colour);
    virtual uint32_t parseColour(const QString& text);
    // The colour map's names in map order, a new list each time.
    virtual QStringList getColours();

    // The icon-style registries themselves; style number n is at index n - 1.
    virtual const std::vector<std::shared_ptr<ClockIcon>>& getClockIcons();
    virtual std::shared_ptr<ClockIcon> getClockIcon(int32_t index);  // nullptr outside
    virtual std::shared_ptr<CalendarIcon> getCalendarIcon(int32_t index);
    virtual const std::vector<std::shared_ptr<CalendarIcon>>& getCalendarIcons();

    // The settings store (nullptr until opened), for start-up code and tests.
    Preferences* preferences() const { return settings_.preferences(); }

  protected:
    // The system as a bug report names it: distribution, kernel and processor
    // ("Debian GNU/Linux 12 (bookworm), linux 6.1.0-18-amd64, x86_64").
    virtual QString systemVersion() const;
    void makeElement(const QString& name);
    void refreshWeekTexts();

    std::unique_ptr<ClockTimer> timer;
    std::shared_ptr<StatusTime> time;
    std::shared_ptr<StatusDate> date;
    platform::DictionaryRef colourMap;
    std::shared_ptr<StatusClock> clock;
    std::shared_ptr<StatusCalendar> cal;
    std::unique_ptr<SystemEvents> events;
    std::unique_ptr<UpdateTimer> updates;

  private:
    SettingsFacade settings_;
    CalendarRegistry calendarWindows_;
    MenuCommands commands_;
    SupportPage support_;
};
