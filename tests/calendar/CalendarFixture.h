/*
 * Common ground for tests of the calendar windows. RecordingApp replaces the commands the windows
 * send to App with entries in a log, and CalendarFixture installs a fake clock, mouse and desktop
 * together with hooks for the menu and the microsecond counter. A test makes windows with make(),
 * calls their event handlers and reads the results from the windows, the log or the fakes. The
 * installed objects are shared by the whole process, so TearDown has to take out what SetUp put
 * in.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/App.h"
#include "calendar/CalendarFactory.h"
#include "calendar/CalendarWindowBase.h"
#include "calendar/SelectDateWindow.h"
#include "platform/PictureCache.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeMouse.h"

// An application object that records what the calendar windows ask of it.
class RecordingApp : public App {
  public:
    void bringToFront() override { calls << QStringLiteral("bringToFront"); }
    bool showAbout() override {
        calls << QStringLiteral("about");
        return false;
    }
    bool showPreferences() override {
        calls << QStringLiteral("preferences");
        return false;
    }
    bool quit() override {
        calls << QStringLiteral("quit");
        return false;
    }
    void datetime(const QVariantList& values) override {
        // Only the number of values is logged: two values give "datetime:2".
        calls << QStringLiteral("datetime:%1").arg(values.size());
    }
    void reportBug(bool isBug) override {
        calls << (isBug ? QStringLiteral("bug") : QStringLiteral("feature"));
    }
    void splitCalendar() override { calls << QStringLiteral("split"); }
    void removeCalendar(CalendarWindow* window) override {
        calls << QStringLiteral("remove");
        removed.push_back(window);
    }
    void setWeekRule(int32_t rule) { setCalendarWeekRule(rule); }

    QStringList calls;
    // Plain pointers for identity checks; they do not keep a window alive.
    std::vector<CalendarWindow*> removed;
};

// A fixed clock (Saturday 14 March 2026, noon), a scripted mouse, a recording desktop and
// application, and a way to make windows of either rendering.
class CalendarFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_shared<platform::FakeClock>(platform::Date(2026, 3, 14, 12, 0, 0));
        platform::Clock::install(clock);
        mouse = std::make_shared<platform::FakeMouse>();
        mouse->set(QPoint(-1000, -1000), false);
        platform::Mouse::install(mouse);
        desktop = std::make_shared<platform::FakeDesktop>();
        platform::Desktop::install(desktop);
        app = std::make_unique<RecordingApp>();
        // Time for the fades moves only when a test adds to micros.
        CalendarWindowBase::setMicrosecondCounter([this] { return micros; });
        // Answers at once with menuChoice, which is empty unless a test sets it, so no test waits
        // in a menu.
        CalendarWindowBase::setMenuRunner([this](const QStringList& rows, QPoint) {
            menuRows = rows;
            ++menusOpened;
            return menuChoice;
        });
    }
    void TearDown() override {
        // The chooser is reached through a static function and not owned by the fixture, so one
        // left open would carry over into the next test.
        if (SelectDateWindow* chooser = SelectDateWindow::existing()) delete chooser;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Windows report to the application object, so they are released before it, and both
        // before the fakes are removed.
        windows.clear();
        app.reset();
        // Both hooks capture this fixture and would refer to a destroyed object if they stayed
        // installed.
        CalendarWindowBase::setMenuRunner(nullptr);
        CalendarWindowBase::setMicrosecondCounter(nullptr);
        platform::Desktop::install(nullptr);
        platform::Mouse::install(nullptr);
        platform::Clock::install(nullptr);
    }

    CalendarWindowBase* make(bool legacy, bool monday = false, bool weeks = false) {
        auto w = CalendarFactory::make(legacy, monday, weeks);
        windows.push_back(w);
        // The caller gets a borrowed pointer; the entry in windows keeps the object alive until
        // teardown.
        return dynamic_cast<CalendarWindowBase*>(w.get());
    }

    std::shared_ptr<platform::FakeClock> clock;
    std::shared_ptr<platform::FakeMouse> mouse;
    std::shared_ptr<platform::FakeDesktop> desktop;
    std::unique_ptr<RecordingApp> app;
    std::vector<std::shared_ptr<CalendarWindow>> windows;
    double micros = 0;
    QStringList menuRows;
    int menusOpened = 0;
    QString menuChoice;
};
