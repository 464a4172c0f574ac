#include "StatusFixture.h"
#include "platform/Dictionary.h"
#include "settings/DatePrefs.h"
#include "settings/TimePrefs.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/ClockIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/IconStyles.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"

namespace {

class StatusIconTest : public StatusFixture {
  protected:
    void SetUp() override {
        StatusFixture::SetUp();
        auto& registry = IconStyleRegistry::instance();
        saved = registry;
        registry.clockIcons = {std::make_shared<ClockIcon>(QStringLiteral("Plain"), 1)};
        registry.calendarIcons = {std::make_shared<CalendarIcon>(QStringLiteral("Page"), 1)};
    }
    void TearDown() override {
        IconStyleRegistry::instance() = saved;
        StatusFixture::TearDown();
    }
    std::shared_ptr<StatusClock> clockWith(const QString& shows, bool showIcon = false) {
        TimePrefs prefs(platform::Dictionary::create());
        prefs.setIconShows(shows);
        prefs.setShowIcon(showIcon);
        return StatusClock::create(prefs);
    }
    std::shared_ptr<StatusCalendar> calendarWith(const QString& shows) {
        DatePrefs prefs(platform::Dictionary::create());
        prefs.setIconShows(shows);
        prefs.setShowIcon(false);
        return StatusCalendar::create(prefs);
    }

    IconStyleRegistry saved;
};

TEST_F(StatusIconTest, ClockHandsAndUnit) {
    struct Case {
        const char* shows;
        bool minutes, seconds;
        int unit;
    };
    const Case cases[] = {
        {"hoursMinutesAndSeconds", true, true, Globals::everySecond},
        {"hoursAndMinutes", true, false, Globals::everyMinute},
        {"hoursOnly", false, false, Globals::everyHour},
        {"nothing we know", false, false, Globals::everyHour},
        {"HOURSANDMINUTES", true, false, Globals::everyMinute},
    };
    for (const Case& c : cases) {
        auto clockIcon = clockWith(QString::fromLatin1(c.shows));
        EXPECT_EQ(clockIcon->getShowMinutes(), c.minutes) << c.shows;
        EXPECT_EQ(clockIcon->getShowSeconds(), c.seconds) << c.shows;
        EXPECT_EQ(clockIcon->getPeriod(), c.unit) << c.shows;
    }
    auto clockIcon = clockWith(QStringLiteral("hoursOnly"));
    clockIcon->showSecondHand(true);  // the unit follows at once
    EXPECT_EQ(clockIcon->getPeriod(), Globals::everySecond);
}

TEST_F(StatusIconTest, CalendarBands) {
    struct Case {
        const char* shows;
        bool day, month;
    };
    const Case cases[] = {{"dayAndDate", true, false},
                          {"monthAndDate", false, true},
                          {"dateOnly", false, false},
                          {"DAYANDDATE", true, false},
                          {"MONTHANDDATE", false, true}};
    for (const Case& c : cases) {
        auto cal = calendarWith(QString::fromLatin1(c.shows));
        EXPECT_EQ(cal->getShowDay(), c.day) << c.shows;
        EXPECT_EQ(cal->getShowMonth(), c.month) << c.shows;
        EXPECT_EQ(cal->getPeriod(), Globals::everyDay);
    }
}

TEST_F(StatusIconTest, WidthsAndPlacement) {
    auto clockIcon = clockWith(QStringLiteral("hoursAndMinutes"));
    auto cal = calendarWith(QStringLiteral("dayAndDate"));
    EXPECT_EQ(clockIcon->getCachedImage().size(), QSize(17, 21));
    EXPECT_EQ(cal->getCachedImage().size(), QSize(16, 21));
    // 17 high in 21: rows 0 and 1 stay clear, row 2 holds the icon's top.
    for (auto* e :
         {static_cast<StatusItem*>(clockIcon.get()), static_cast<StatusItem*>(cal.get())}) {
        int firstInked = -1;
        for (int y = 0; y < e->getHeight() && firstInked < 0; ++y)
            for (int x = 0; x < e->getWidth(); ++x)
                if (platform::Picture::maskGreyOf(e->imageMaskPlane().pixel(x, y)) < 239) {
                    firstInked = y;
                    break;
                }
        EXPECT_GE(firstInked, 2);
        EXPECT_LE(firstInked, 3);
    }
}

TEST_F(StatusIconTest, TheStoredStyleNumberPicksTheFace) {
    auto& registry = IconStyleRegistry::instance();
    IconStyles::registerAll(registry);
    struct Case {
        int32_t stored;
        const char* clock;
        const char* calendar;
    } cases[] = {{1, "Classic", "Classic"},           {3, "Narrow with Dots", "Tiny"},
                 {4, "Narrow with Ticks", "iCal"},    {5, "Borderless with Ticks", "Classic"},
                 {6, "Square with Ticks", "Classic"}, {7, "Classic", "Classic"},
                 {0, "Classic", "Classic"},           {-1, "Classic", "Classic"}};
    for (const Case& c : cases) {
        TimePrefs time(platform::Dictionary::create());
        time.setIconStyle(c.stored);
        time.setShowIcon(false);
        DatePrefs date(platform::Dictionary::create());
        date.setIconStyle(c.stored);
        date.setShowIcon(false);
        const auto clock = StatusClock::create(time)->getIconStyle();
        const auto cal = StatusCalendar::create(date)->getIconStyle();
        ASSERT_TRUE(clock && cal) << c.stored;
        EXPECT_EQ(clock->getName(), c.clock) << c.stored;
        EXPECT_EQ(cal->getName(), c.calendar) << c.stored;
        // A style goes back to the number it is stored as.
        EXPECT_EQ(registry.clockNumber(clock), time.iconStyle()) << c.stored;
        EXPECT_EQ(registry.calendarNumber(cal), date.iconStyle()) << c.stored;
    }
    EXPECT_EQ(registry.clockNumber(std::make_shared<ClockIcon>(QStringLiteral("Loose"), 1)), 0);
    EXPECT_EQ(registry.calendarNumber(nullptr), 0);
    // A number the registry does not hold falls back to its first style; an empty one has none.
    EXPECT_EQ(registry.clockIcon(99), registry.clockIcons[0]);
    EXPECT_EQ(IconStyleRegistry().calendarIcon(1), nullptr);
}

TEST_F(StatusIconTest, ShownFromItsSettings) {
    auto clockIcon = clockWith(QStringLiteral("hoursAndMinutes"), true);
    ASSERT_NE(clockIcon->getProxy(), nullptr);
    EXPECT_TRUE(clockIcon->isRightAligned());  // iconRight defaults to true
    EXPECT_EQ(clockIcon->getProxy()->Length(), 17 + 8);
}
}  // namespace
