/*
 * Checks the month picture in two stages. The first tests need no picture: they pin down the date
 * of the first cell, the cell boxes of the layouts and the way a point is turned into a cell. The
 * others render a month through the fixture, whose clock stands at 14 March 2026, and read pixels
 * back inside boxes taken from the same layouts, so a wrong layout would also mislead them.
 */
#include <QRect>

#include "CalendarFixture.h"
#include "calendar/CurrentCalendar.h"
#include "calendar/LegacyCalendar.h"
#include "calendar/MonthImage.h"

using platform::Colour;
using platform::Date;
using platform::Picture;

namespace {

struct StartCase {
    Date month;
    // 1 starts the week on Sunday and 2 on Monday.
    int startDay;
    Date expected;
};

// The step back is zero to six days and keeps the time of day. 1 February 2026 is a Sunday, so
// with weeks from Monday the grid goes back six days to 26 January, still at 9:30.
TEST(MonthGrid, FirstCellIsTheMonthsFirstOrTheLastStartDayBeforeIt) {
    const StartCase cases[] = {
        {Date(2026, 2, 1, 9, 30), 1, Date(2026, 2, 1, 9, 30)},   // begins on Sunday
        {Date(2026, 2, 1, 9, 30), 2, Date(2026, 1, 26, 9, 30)},  // six days of January
        {Date(2026, 6, 1, 9, 30), 2, Date(2026, 6, 1, 9, 30)},   // begins on Monday
        {Date(2026, 6, 1, 9, 30), 1, Date(2026, 5, 31, 9, 30)},  // one day of May
        {Date(2026, 1, 1), 1, Date(2025, 12, 28)},               // across the year
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthImage::getStartDayBeforeMonth(c.month, c.startDay), c.expected)
            << c.month.toIsoString().toStdString() << " start " << c.startDay;
}

// Cells count along the rows, seven to a row, so cell 41 is column 6 of row 5. With week numbers
// the columns are 22 pixels apart and the rows 18, which puts its corner at 14 + 6 * 22 = 146 and
// 73 + 5 * 18 = 163.
TEST(MonthGrid, CellBoxesOfTheFourLayouts) {
    const auto& weeks = MonthImage::layoutFor(false, true);
    const auto& plain = MonthImage::layoutFor(false, false);
    const auto& legacyPlain = MonthImage::layoutFor(true, false);
    EXPECT_EQ(weeks.box(0), QRect(14, 73, 19, 14));
    EXPECT_EQ(weeks.box(41), QRect(146, 163, 19, 14));
    EXPECT_EQ(weeks.centreX(6), 156);
    EXPECT_EQ(plain.box(41), QRect(162, 162, 21, 15));
    EXPECT_EQ(plain.centreX(6), 173);
    EXPECT_EQ(legacyPlain.centreX(6), 172);
    EXPECT_EQ(MonthImage::Layout::baseline(5), 174);
}

// The far edges count as hits: x 33 is left plus width, one pixel beyond what QRect::right()
// gives. Cell 1 starts at x 36 and cell 7 at y 91, leaving narrow gaps between. The point 178,100
// is level with row 1 but right of its last column, and must not run on into cell 14.
TEST(MonthGrid, PointsOnACellsEdgeHitItAndPointsBetweenCellsHitNothing) {
    const auto& weeks = MonthImage::layoutFor(false, true);  // cell 0 spans x 14..33, y 73..87
    const struct {
        int x, y, cell;
    } cases[] = {
        {14, 73, 0},  {33, 87, 0}, {34, 80, -1},   {36, 80, 1},
        {20, 90, -1}, {20, 91, 7}, {165, 177, 41}, {178, 100, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthImage::cellAt(weeks, c.x, c.y), c.cell) << c.x << "," << c.y;
}

class MonthImageTest : public CalendarFixture {
  protected:
    // The picture starts out null, so each call here also covers the creation of a new one.
    std::shared_ptr<Picture> render(int year, int month, int startDay, bool weeks, bool legacy) {
        std::shared_ptr<Picture> picture;
        const Date d(year, month, 1, 12, 0, 0);
        MonthImage::updateCalendarImage(picture, &d, startDay, weeks, legacy);
        return picture;
    }
    // The darkest grey level inside the rectangle (0 black .. 255 white).
    static int darkest(const Picture& p, const QRect& r) {
        int best = 255;
        // QRect's right() and bottom() are the last pixels inside, hence the inclusive
        // comparisons.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                best = std::min(best, Picture::maskGreyOf(p.pixel(x, y)));
        return best;
    }
    // The test is a plain function pointer, so only lambdas without captures fit; they can still
    // call the colour helpers below because those are static.
    static bool hasPixel(const Picture& p, const QRect& r, bool (*test)(Colour)) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (test(p.pixel(x, y))) return true;
        return false;
    }
    static int red(Colour c) { return int(c >> 16) & 0xFF; }
    static int green(Colour c) { return int(c >> 8) & 0xFF; }
    static int blue(Colour c) { return int(c) & 0xFF; }
};

// February 2026 begins on a Sunday and has 28 days, so its grid ends with two whole rows of
// March, and today (14 March) is the last cell.
TEST_F(MonthImageTest, TodayInATrailingCellGetsTheMarkInTheCurrentRendering) {
    const auto p = render(2026, 2, 1, false, false);
    // February fills cells 0 to 27 and 1 March is cell 28, so 14 March is cell 28 + 13 = 41.
    const QRect box = MonthImage::layoutFor(false, false).box(41);
    // One pixel in from the left edge at half height is clear of the digits, so it shows the
    // mark's own colour.
    EXPECT_EQ(p->pixel(box.left() + 1, box.center().y()), 0x487DC7u);
    EXPECT_TRUE(hasPixel(*p, box, [](Colour c) { return c == 0xFFFFFFu; }));  // white number
    // Another March cell keeps the grey of other months.
    const int grey = darkest(*p, MonthImage::layoutFor(false, false).box(40));
    // The lower bound rules out black digits; the upper one proves that a number was drawn at all.
    EXPECT_GE(grey, 0xB0);
    EXPECT_LT(grey, 0xF0);
}

TEST_F(MonthImageTest, TodayIsRedWithoutAMarkInTheLegacyRendering) {
    const auto p = render(2026, 2, 1, false, true);
    const QRect box = MonthImage::layoutFor(true, false).box(41);
    // The same point that carries the mark in the current rendering must stay white here.
    EXPECT_EQ(p->pixel(box.left() + 1, box.center().y()), 0xFFFFFFu);
    EXPECT_TRUE(hasPixel(*p, box,
                         [](Colour c) { return red(c) > 200 && green(c) < 120 && blue(c) < 120; }));
}

TEST_F(MonthImageTest, DaysOfTheShownMonthAreBlackAndOfOtherMonthsGrey) {
    for (bool legacy : {false, true}) {
        // Weeks from Monday: cells 0..5 are 26..31 January, cell 6 is 1 February.
        const auto p = render(2026, 2, 2, true, legacy);
        const auto& l = MonthImage::layoutFor(legacy, true);
        EXPECT_GE(darkest(*p, l.box(0)), 0xB0) << legacy;
        EXPECT_LT(darkest(*p, l.box(6)), 0x40) << legacy;
    }
}

TEST_F(MonthImageTest, TheWeekColumnAndItsDividersComeAndGoTogether) {
    // Colour has to decide, because without week numbers the last day column, from x 162 to 182,
    // reaches into the rectangle searched below.
    auto blueText = [](Colour c) { return blue(c) > 200 && red(c) < 120; };
    // Counts the dark pixels along one line near the top of the fourth row of cells, above its
    // digits. Each divider adds one: six between the seven days, and a seventh before the week
    // numbers.
    auto dividerColumns = [](const Picture& p) {
        int n = 0;
        for (int x = 6; x < 194; ++x) n += Picture::maskGreyOf(p.pixel(x, 127)) < 0xF0;
        return n;
    };
    const QRect column(166, 52, 28, 126);
    const auto with = render(2026, 5, 1, true, false);  // today is not in May
    const auto without = render(2026, 5, 1, false, false);
    EXPECT_TRUE(hasPixel(*with, column, blueText));
    EXPECT_FALSE(hasPixel(*without, column, blueText));
    EXPECT_EQ(dividerColumns(*with), 7);
    EXPECT_EQ(dividerColumns(*without), 6);
}

TEST_F(MonthImageTest, TheWeekRuleIsReadFromTheApplicationAtEachRender) {
    // January 2026 begins on a Thursday: the first full week and the first Thursday rules
    // number its rows differently.
    app->setWeekRule(0);
    const auto full = render(2026, 1, 2, true, false);
    app->setWeekRule(2);
    const auto thursday = render(2026, 1, 2, true, false);
    // Only the strip with the week numbers is compared. The row starting on 5 January is week 1 by
    // the first full week and week 2 by the first Thursday.
    EXPECT_NE(full->plane().copy(166, 70, 28, 110), thursday->plane().copy(166, 70, 28, 110));
}

TEST_F(MonthImageTest, ThePictureKeepsThePanelShapeAcrossRenders) {
    std::shared_ptr<Picture> p;
    const Date d(2026, 3, 1);
    MonthImage::updateCalendarImage(p, &d, 1, false, false);
    const Picture* first = p.get();
    MonthImage::updateCalendarImage(p, &d, 2, true, false);
    // The second render changes both the start day and the layout, yet must draw into the existing
    // picture, so holders of the pointer see the new month.
    EXPECT_EQ(p.get(), first);
    EXPECT_EQ(p->maskGrey(0, 0), 255);    // outside the panel: the ground shows
    EXPECT_EQ(p->maskGrey(100, 100), 0);  // the panel itself is opaque
}

}  // namespace
