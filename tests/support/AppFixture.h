#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/App.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusTime.h"
#include "statusbar/Tooltip.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeStrip.h"

// A whole App over a temporary Preferences folder, with a fake strip, desktop and clock, and
// the modules it fills put back afterwards.
class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Must precede open, so that the App finds its settings in the temporary folder and not in
        // the user's own.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        strip = std::make_shared<platform::FakeStrip>(1280);
        platform::StripBackend::install(strip);
        desktop = std::make_shared<platform::FakeDesktop>();
        platform::Desktop::install(desktop);
        platform::Clock::install(
            std::make_shared<platform::FakeClock>(platform::Date(2006, 3, 14, 10, 20, 0)));
        StatusBar::reset();
        Tooltip::reset();
    }
    void TearDown() override {
        // The App goes first, while the strip, desktop and clock it works with are still
        // installed.
        app.reset();
        StatusBar::reset();
        Tooltip::reset();
        IconStyleRegistry::instance().clockIcons.clear();
        IconStyleRegistry::instance().calendarIcons.clear();
        platform::Clock::install(nullptr);
        platform::Desktop::install(nullptr);
        platform::StripBackend::install(nullptr);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    QString settingsFile() const {
        return dir.path() + QStringLiteral("/com.quelmont.vorlix.plist");
    }
    // Writes an XML settings file holding the given root entries.
    void writeSettings(const QByteArray& dictBody) {
        // The body goes in unescaped, so it must be ready-made XML keys and values.
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                dictBody + "</dict></plist>\n");
    }
    App& open() {
        // On a second call the new App is built before the old one is destroyed.
        app = std::make_unique<App>();
        app->Event_Open();
        return *app;
    }
    // What stands in the bar, right group first, by the names the settings use.
    static QStringList items() {
        QStringList out;
        for (const auto& item : StatusBar::getItems()) {
            // An item of another kind adds nothing, so the list can be shorter than the bar.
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

    QTemporaryDir dir;
    QByteArray oldConfig;
    std::shared_ptr<platform::FakeStrip> strip;
    std::shared_ptr<platform::FakeDesktop> desktop;
    std::unique_ptr<App> app;
};
