#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/App.h"
#include "core/IconStyleRegistry.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FakeStrip.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Control.h"
#include "preferences/LoginItems.h"
#include "preferences/PreferencesWindow.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusTime.h"
#include "statusbar/Tooltip.h"

// A whole App over a temporary Preferences folder with a fake strip, desktop and clock, and
// the preferences window opened on it as the Preferences command opens it.
class PrefsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        strip = std::make_shared<platform::FakeStrip>(1280);
        platform::StripBackend::install(strip);
        desktop = std::make_shared<platform::FakeDesktop>();
        platform::Desktop::install(desktop);
        platform::Clock::install(
            std::make_shared<platform::FakeClock>(platform::Date(2006, 3, 14, 10, 20, 0)));
        StatusBar::reset();
        Tooltip::reset();
        LoginItems::setApplicationPath(QStringLiteral("/opt/Vorlix/bin/vorlix"));
    }
    void TearDown() override {
        if (PreferencesWindow* w = PreferencesWindow::current()) w->close();
        flush();
        app.reset();
        StatusBar::reset();
        Tooltip::reset();
        IconStyleRegistry::instance().clockIcons.clear();
        IconStyleRegistry::instance().calendarIcons.clear();
        LoginItems::setApplicationPath(QString());
        platform::Clock::install(nullptr);
        platform::Desktop::install(nullptr);
        platform::StripBackend::install(nullptr);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    // Closed windows go once the loop turns.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString settingsFile() const {
        return dir.path() + QStringLiteral("/com.quelmont.vorlix.plist");
    }
    void writeSettings(const QByteArray& dictBody) {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                dictBody + "</dict></plist>\n");
    }
    App& open() {
        app = std::make_unique<App>();
        app->Event_Open();
        return *app;
    }
    // The window as the Preferences command shows it.
    PreferencesWindow& window() {
        PreferencesWindow::Show();
        return *PreferencesWindow::current();
    }
    template <class T>
    T* find(const QString& pane, const QString& name, int index = -1) {
        PreferencesWindow* w = PreferencesWindow::current();
        return w ? ui::find<T>(w->pane(pane), name, index) : nullptr;
    }
    ui::CheckBox* box(const QString& pane, const QString& name) {
        return find<ui::CheckBox>(pane, name);
    }
    // What stands in the bar, right group first, by the names the settings use.
    static QStringList items() {
        QStringList out;
        for (const auto& item : StatusBar::getItems()) {
            if (dynamic_cast<StatusClock*>(item.get()))
                out << "clock";
            else if (dynamic_cast<StatusTime*>(item.get()))
                out << "time";
            else if (dynamic_cast<StatusCalendar*>(item.get()))
                out << "calendar";
            else if (dynamic_cast<StatusDate*>(item.get()))
                out << "date";
        }
        return out;
    }
    QStringList rightItems() const {
        QStringList out;
        const QStringList all = items();
        const auto list = StatusBar::getItems();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->isRightAligned()) out << all[static_cast<int>(i)];
        return out;
    }

    QTemporaryDir dir;
    QByteArray oldConfig;
    std::shared_ptr<platform::FakeStrip> strip;
    std::shared_ptr<platform::FakeDesktop> desktop;
    std::unique_ptr<App> app;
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
