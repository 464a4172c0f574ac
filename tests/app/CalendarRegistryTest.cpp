/*
 * Drives a CalendarRegistry directly and checks which windows it holds, in what order, and which
 * settings they receive. Each test body starts from a fixed clock, a mouse parked off screen and a
 * fake desktop. Windows come from preloadCurrent and splitCalendar, and all() flattens the
 * registry into one list so that the state before and after a change can be compared by pointer.
 * Teardown closes the windows while the fakes are still installed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/CalendarRegistry.h"
#include "calendar/CalendarFactory.h"
#include "calendar/CalendarWindow.h"
#include "calendar/CalendarWindowBase.h"
#include "settings/CalendarPrefs.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeMouse.h"

namespace {

// The registry on its own: real windows of both renderings, no application object behind them.
class CalendarRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Clock::install(
            std::make_shared<platform::FakeClock>(platform::Date(2026, 3, 14, 12, 0, 0)));
        auto mouse = std::make_shared<platform::FakeMouse>();
        mouse->set(QPoint(-1000, -1000), false);
        platform::Mouse::install(mouse);
        platform::Desktop::install(std::make_shared<platform::FakeDesktop>());
    }
    void TearDown() override {
        registry.closeAll();
        // No event loop runs here, so deferred deletions are delivered by hand before the fakes
        // they might still use are taken away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Desktop::install(nullptr);
        platform::Mouse::install(nullptr);
        platform::Clock::install(nullptr);
    }

    // The torn-off windows, then the current one.
    std::vector<std::shared_ptr<CalendarWindow>> all() const {
        // auto drops any reference, so this is a copy and the push below leaves the registry's own
        // list alone.
        auto out = registry.getCalendars();
        out.push_back(registry.getCalendar());
        return out;
    }

    // As a member it is built before SetUp and destroyed after TearDown, outside the time the
    // fakes are installed. That is why closeAll has to run in TearDown and not be left to the
    // destructor.
    CalendarRegistry registry;
};

}  // namespace

TEST_F(CalendarRegistryTest, TearingOffKeepsTheWindowsInOrderBehindANewHiddenOne) {
    registry.preloadCurrent();
    const auto first = registry.getCalendar();
    ASSERT_TRUE(first);
    registry.preloadCurrent();  // there is one already
    EXPECT_EQ(registry.getCalendar(), first);
    // Each split moves the current window to the end of the torn-off list and puts a new one in
    // its place. After two splits the list is first, second, and a third window is current.
    registry.splitCalendar();
    const auto second = registry.getCalendar();
    registry.splitCalendar();
    EXPECT_EQ(registry.getCalendars(),
              (std::vector<std::shared_ptr<CalendarWindow>>{first, second}));
    ASSERT_TRUE(registry.getCalendar());
    EXPECT_NE(registry.getCalendar(), second);
    EXPECT_FALSE(registry.getCalendar()->isVisible());

    // The registry was never given this window, so removing it must change nothing. For the same
    // reason closeAll would not reach it, and the test closes it itself.
    const auto stranger = CalendarFactory::make(false, false, false);
    registry.removeCalendar(stranger.get());
    EXPECT_EQ(registry.getCalendars().size(), 2u);
    registry.removeCalendar(first.get());
    EXPECT_EQ(registry.getCalendars(), (std::vector<std::shared_ptr<CalendarWindow>>{second}));
    stranger->close();
}

TEST_F(CalendarRegistryTest, ARenderingSwitchReplacesOnlyWindowsOfTheOtherOneInTheirPlaces) {
    registry.preloadCurrent();
    registry.splitCalendar();
    registry.splitCalendar();
    const auto before = all();
    // The windows get left edges 100, 300 and 500, so each replacement can be matched to the one
    // whose place it took.
    for (size_t i = 0; i < before.size(); ++i)
        dynamic_cast<QWidget&>(*before[i]).move(100 + 200 * static_cast<int>(i), 50);

    registry.setCalendarType(true);
    const auto after = all();
    ASSERT_EQ(after.size(), 3u);
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_TRUE(after[i]);
        // The vector before still owns the old windows, so a replacement cannot reuse a freed
        // address and pass for the old one.
        EXPECT_NE(after[i], before[i]) << i;
        EXPECT_TRUE(CalendarFactory::isLegacy(*after[i])) << i;
        EXPECT_EQ(after[i]->getLeft(), 100 + 200 * static_cast<int>(i)) << i;
    }
    EXPECT_TRUE(CalendarFactory::isLegacy(*registry.preloadCalendar()));

    // Windows that already have the chosen rendering stay.
    registry.setCalendarType(true);
    EXPECT_EQ(all(), after);
}

TEST_F(CalendarRegistryTest, SettingsReachEveryOpenWindowAndEveryNewOne) {
    // The legacy switch counts only in settings this program saved.
    CalendarPrefs::setStoredVersionSource([] { return QStringLiteral("1.0"); });
    CalendarPrefs settings(platform::Dictionary::create());
    settings.setUseLegacyCalendar(true);
    settings.setWeekBeginsOnMonday(true);
    settings.setCalendarWeekRule(0);
    settings.setCalendarWeekStartMonth(4);
    registry.load(settings);
    // The source is static and would outlast this test. It can go once load has run, since the
    // checks below ask the registry and not the settings.
    CalendarPrefs::setStoredVersionSource(nullptr);
    EXPECT_TRUE(registry.getUseLegacyCalendar());
    EXPECT_TRUE(registry.getWeekBeginsOnMonday());
    // Week numbers were not set above, so this is what load leaves when the settings say nothing
    // about them.
    EXPECT_FALSE(registry.getShowCalendarWeeks());
    EXPECT_EQ(registry.getCalendarWeekRule(), 0);
    EXPECT_EQ(registry.getCalendarWeekStartMonth(), 4);

    registry.preloadCurrent();
    EXPECT_TRUE(CalendarFactory::isLegacy(*registry.getCalendar()));
    registry.splitCalendar();
    // One window is torn off and one is current at this point, and the change has to reach both.
    registry.setShowCalendarWeeks(true);
    for (const auto& w : all())
        EXPECT_TRUE(dynamic_cast<CalendarWindowBase&>(*w).getShowCalendarWeeks());
    registry.splitCalendar();  // the new current window starts with week numbers
    EXPECT_TRUE(dynamic_cast<CalendarWindowBase&>(*registry.getCalendar()).getShowCalendarWeeks());
}
