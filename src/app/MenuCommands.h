#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class AboutWindow;
class AppMenuBar;

// What the menu commands do: the preferences and About windows, the maker's web pages,
// quitting, and the desktop's date-and-time settings that the calendar windows open. The
// About window exists at most once; the next command after it closes makes a new one.
class MenuCommands {
  public:
    void setMenuBar(AppMenuBar* bar);
    AppMenuBar* menuBar() const;
    // The About window if one is open.
    AboutWindow* aboutWindow() const;

    void showPreferences();
    void openHomePage();
    void openOnlineHelp();
    void openDonationPage();
    // Shows the About window, made on first use, and brings it forward.
    void showAbout();
    // Ends the run with status 0; our windows go with the loop.
    void quit();

    // Opens the desktop's date-and-time settings when one is installed.
    void openDateTimeSettings();
    // The date-and-time settings programs, with their arguments, in the order they are tried on
    // a session whose XDG_CURRENT_DESKTOP names these desktops.
    static QList<QPair<QString, QStringList>> datetimePrograms(const QStringList& desktops);

  private:
    QPointer<AppMenuBar> menuBar_;
    QPointer<AboutWindow> about_;
};
