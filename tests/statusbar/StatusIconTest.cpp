#include <QImage>
#include <cmath>
#include <functional>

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

// Logical pixels of an image at a whole scale whose block of device pixels is not one colour:
// an enlarged 1x drawing has none. Only the pixels for which inArea holds are looked at.
int finerThanAPixel(const QImage& image, int scale, const std::function<bool(int, int)>& inArea) {
    int found = 0;
    const QSize logical = image.deviceIndependentSize().toSize();
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            if (!inArea(x, y)) continue;
            const QRgb first = image.pixel(x * scale, y * scale);
            bool uniform = true;
            for (int dy = 0; dy < scale && uniform; ++dy)
                for (int dx = 0; dx < scale && uniform; ++dx)
                    uniform = image.pixel(x * scale + dx, y * scale + dy) == first;
            found += uniform ? 0 : 1;
        }
    return found;
}

// How far apart a 1x image and a 3x one reduced to 1x look, both laid over a mid grey: the mean
// difference of their grey levels.
double lookDifference(const QImage& one, const QImage& three) {
    const QImage reduced =
        three.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto over = [](QRgb premultiplied) {
        return qGray(premultiplied) + 128.0 * (255 - qAlpha(premultiplied)) / 255.0;
    };
    double sum = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            sum += std::abs(over(one.pixel(x, y)) - over(reduced.pixel(x, y)));
    return sum / (one.width() * one.height());
}

// On a 3x screen the icons are drawn for it: the rims, page corners, words and digits are finer
// than a logical pixel, and reduced to 1x they are the same drawing as at 1x.
TEST_F(StatusIconTest, AtScaleThreeTheIconsAreDrawnForTheScreenNotEnlarged) {
    auto screens = std::make_shared<platform::FakeScreens>();
    platform::Screens::install(screens);
    struct Case {
        QString name;
        std::shared_ptr<StatusItem> element;
        std::function<bool(int, int)> area;  // where to look for fine edges
        double maxDifference;  // the words and digits are set in a font at 3x, in pixels at 1x
    };
    std::vector<Case> cases;
    // The clock's outer ring, which no hand reaches: the face is 17 high from row 2.
    const auto ring = [](int x, int y) {
        const double d = std::hypot(x + 0.5 - 8.5, y + 0.5 - 10.5);
        return d >= 7.0 && d <= 8.6;
    };
    const auto page = [](int, int) { return true; };
    for (int style = 1; style <= 6; ++style) {
        auto c = clockWith(QStringLiteral("hoursMinutesAndSeconds"));
        c->setIconStyle(std::make_shared<ClockIcon>(QStringLiteral("clock"), style));
        cases.push_back({QStringLiteral("clock style %1").arg(style), c, ring, 4});
    }
    for (int style = 1; style <= 4; ++style) {
        for (const char* shows : {"dayAndDate", "dateOnly"}) {
            auto c = calendarWith(QLatin1String(shows));
            c->setIconStyle(std::make_shared<CalendarIcon>(QStringLiteral("page"), style));
            cases.push_back(
                {QStringLiteral("calendar style %1 %2").arg(style).arg(QLatin1String(shows)), c,
                 page, 35});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        screens->setDeviceScale(1.0);
        c.element->refresh();
        const QImage one = c.element->getCachedImage().copy();
        screens->setDeviceScale(3.0);
        c.element->refresh();
        const QImage three = c.element->getCachedImage();
        ASSERT_EQ(three.size(), one.size() * 3);
        EXPECT_GE(finerThanAPixel(three, 3, c.area), 8);
        EXPECT_LE(lookDifference(one, three), c.maxDifference);
        // The highlighted image is made for the screen as well.
        const QImage selected = c.element->getCachedSelectedImage();
        EXPECT_GE(finerThanAPixel(selected, 3, [](int x, int) { return x >= 4; }), 8);
    }
}

TEST_F(StatusIconTest, ShownFromItsSettings) {
    auto clockIcon = clockWith(QStringLiteral("hoursAndMinutes"), true);
    ASSERT_NE(clockIcon->getProxy(), nullptr);
    EXPECT_TRUE(clockIcon->isRightAligned());  // iconRight defaults to true
    EXPECT_EQ(clockIcon->getProxy()->Length(), 17 + 8);
}
}  // namespace
