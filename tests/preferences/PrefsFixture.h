#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/App.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/RadioButton.h"
#include "preferences/CalendarPreferences.h"
#include "preferences/DateFormatCombo.h"
#include "preferences/DatePreferences.h"
#include "preferences/FontPreferences.h"
#include "preferences/IconColourPreferences.h"
#include "preferences/LoginItems.h"
#include "preferences/MiscPreferences.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/TimeFormatCombo.h"
#include "preferences/TimePreferences.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusTime.h"
#include "statusbar/Tooltip.h"
#include "support/AppFixture.h"
#include "support/FakeStrip.h"

// A whole App over a temporary Preferences folder with a fake strip, desktop and clock, and
// the preferences window opened on it as the Preferences command opens it.
class PrefsFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        LoginItems::setApplicationPath(QStringLiteral("/opt/Vorlix/bin/vorlix"));
    }
    void TearDown() override {
        if (PreferencesWindow* w = PreferencesWindow::current()) w->close();
        flush();
        AppFixture::TearDown();
        LoginItems::setApplicationPath(QString());
    }

    // Closed windows go once the loop turns.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The window as the Preferences command shows it.
    PreferencesWindow& window() {
        PreferencesWindow::Show();
        return *PreferencesWindow::current();
    }
    // The panes of the open window.
    static TimePreferences& timePane() { return PreferencesWindow::current()->timePane(); }
    static DatePreferences& datePane() { return PreferencesWindow::current()->datePane(); }
    static CalendarPreferences& calendarPane() {
        return PreferencesWindow::current()->calendarPane();
    }
    static MiscPreferences& miscPane() { return PreferencesWindow::current()->miscPane(); }
    // The show check boxes of the clock icon, the time text, the calendar icon and the date text.
    static std::vector<ui::CheckBox*> showCheckboxes() {
        return {&timePane().showIconCheckbox(), &timePane().showTextCheckbox(),
                &datePane().showIconCheckbox(), &datePane().showTextCheckbox()};
    }
    // A control that no other code reaches, by the names of its pane and of itself.
    template <class T>
    T* find(const QString& pane, const QString& name, int index = -1) {
        PreferencesWindow* w = PreferencesWindow::current();
        return w ? ui::find<T>(ui::find<QWidget>(w, pane), name, index) : nullptr;
    }
    ui::CheckBox* box(const QString& pane, const QString& name) {
        return find<ui::CheckBox>(pane, name);
    }
    QStringList rightItems() const {
        QStringList out;
        const QStringList all = items();
        const auto list = StatusBar::getItems();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->isRightAligned()) out << all[static_cast<int>(i)];
        return out;
    }
};

// Every item in the bar: clock and time on the right, calendar and date on the left.
inline const QByteArray kAllFour =
    "<key>statusOrder</key><array><string>clock</string><string>time</string>"
    "<string>calendar</string><string>date</string></array>"
    "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>textRight</key><true/><key>iconRight</key><true/><key>format</key>"
    "<string>HH:MM</string><key>iconStyle</key><integer>3</integer>"
    "<key>iconColour</key><string>Red</string><key>iconShows</key>"
    "<string>hoursMinutesAndSeconds</string><key>separator</key><string>.</string>"
    "<key>font</key><dict><key>size</key><integer>13</integer><key>bold</key><true/>"
    "<key>colour</key><string>Blue</string></dict></dict>"
    "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>textRight</key><false/><key>iconRight</key><false/><key>format</key>"
    "<string>DD Mon</string><key>iconStyle</key><integer>2</integer>"
    "<key>iconShows</key><string>monthAndDate</string><key>sameFontAsTime</key><false/>"
    "<key>font</key><dict><key>size</key><integer>10</integer></dict></dict>"
    "<key>calendar</key><dict><key>calendarWeeks</key><true/><key>calendarWeekStartMonth</key>"
    "<integer>3</integer><key>calendarWeekRule</key><string>firstPartialWeek</string>"
    "<key>floatLevel</key><string>onDesktop</string><key>clickOnDateAction</key>"
    "<string>openIniCal</string></dict>"
    "<key>ignoreVersion</key><string>9.9</string>"
    "<key>menuOnRight</key><false/><key>updateCheckPeriod</key><string>everyWeek</string>"
    "<key>version</key><string>1.0.0</string>"
    "<key>tiptext</key><dict><key>showTime</key><true/><key>timeFormat</key><string>24:MM</string>"
    "<key>showDate</key><true/><key>timeFirst</key><true/></dict>";
