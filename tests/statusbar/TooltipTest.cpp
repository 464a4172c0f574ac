/*
 * Checks the tooltip's text, its update unit and how it is handed to the elements in the bar. Its
 * settings are shared by the whole program rather than held in an object, so tests set them
 * through configure and then read getText or state. Getting the text needs no refresh; refresh is
 * what carries tooltips to the slots.
 */
#include "StatusFixture.h"

namespace {

class TooltipTest : public StatusFixture {
  protected:
    // Sets all five settings at once, so that a test doesn't depend on the defaults for those it
    // has no interest in.
    void configure(bool time, const QString& timeFormat, bool date, const QString& dateFormat,
                   bool timeFirst) {
        Tooltip::enableTime(time);
        Tooltip::setTimeFormat(timeFormat);
        Tooltip::enableDate(date);
        Tooltip::setDateFormat(dateFormat);
        Tooltip::setTimeFirst(timeFirst);
    }
};

TEST_F(TooltipTest, BothPartsOff) {
    // With the time part off, its minutes don't count and the unit falls back to a day.
    configure(false, QStringLiteral("24:MM"), false, QStringLiteral("DD/MM/YY"), true);
    EXPECT_EQ(Tooltip::getText(), QString());
    EXPECT_EQ(Tooltip::state().period, Globals::everyDay);
}

TEST_F(TooltipTest, TextAndOrder) {
    configure(true, QStringLiteral("24:MM"), true, QStringLiteral("DD/MM/YY"), true);
    EXPECT_EQ(Tooltip::getText(), QStringLiteral("10:20 14/03/06"));
    Tooltip::setTimeFirst(false);
    EXPECT_EQ(Tooltip::getText(), QStringLiteral("14/03/06 10:20"));
    Tooltip::enableDate(false);
    EXPECT_EQ(Tooltip::getText(), QStringLiteral("10:20"));
    Tooltip::setTimeFormat(QString());  // an empty format leaves the time part out
    Tooltip::enableDate(true);
    // The part left out takes its joining space with it.
    EXPECT_EQ(Tooltip::getText(), QStringLiteral("14/03/06"));
}

TEST_F(TooltipTest, LineBreaksAndTabsInTheFormatsAreSpaces) {
    configure(true, QStringLiteral("24\nMM"), true, QStringLiteral("DD\r\nMM\tYY"), true);
    EXPECT_EQ(Tooltip::getText(), QStringLiteral("10 20 14 03 06"));
}

TEST_F(TooltipTest, UnitFollowsOnlyAnEnabledTimePart) {
    struct Case {
        bool time;
        const char* format;
        bool date;
        int unit;
    };
    // The unit is that of the time format if the part is on and the format isn't empty, otherwise
    // a day.
    const Case cases[] = {
        {true, "24:MM:SS", false, Globals::everySecond},
        {true, "24:MM", true, Globals::everyMinute},
        {true, "", false, Globals::everyDay},
        {false, "24:MM:SS", true, Globals::everyDay},
    };
    for (const Case& c : cases) {
        configure(c.time, QString::fromLatin1(c.format), c.date, QStringLiteral("DD"), false);
        EXPECT_EQ(Tooltip::state().period, c.unit) << c.format;
    }
    // The date settings leave the unit alone.
    configure(true, QStringLiteral("24:MM:SS"), false, QString(), false);
    // Turning on a date of whole days must not slow down a tooltip that shows seconds.
    Tooltip::enableDate(true);
    Tooltip::setDateFormat(QStringLiteral("DD"));
    EXPECT_EQ(Tooltip::state().period, Globals::everySecond);
}

TEST_F(TooltipTest, SameRulesAsAnElement) {
    configure(true, QStringLiteral("24:MM"), false, QString(), false);
    // Only five seconds apart, but the minute goes from 59 to 0 across an hour, so comparing
    // minutes by size would go wrong.
    const platform::Date last(2006, 3, 14, 10, 59, 58), now(2006, 3, 14, 11, 0, 3);
    ProbeElement minute(1, Globals::everyMinute);
    EXPECT_EQ(Tooltip::isUpdateDue(now, last), minute.isUpdateDue(now, last));
    EXPECT_EQ(Tooltip::getUpdatePeriod(last), minute.getUpdatePeriod(last));
}

TEST_F(TooltipTest, RefreshReachesEveryElementInTheBar) {
    Tooltip::refresh();  // nothing in the bar: nothing happens
    configure(true, QStringLiteral("24:MM"), false, QString(), false);
    auto a = probe(), b = probe();
    StatusBar::addItem(a, true);
    StatusBar::addItem(b, false);
    // Each element supplies its own text, so different texts show that refresh asks every one and
    // mixes up no slots.
    a->tooltip = QStringLiteral("A");
    b->tooltip = QStringLiteral("B");
    Tooltip::refresh();
    EXPECT_EQ(a->getProxy()->toolTip(), QStringLiteral("A"));
    EXPECT_EQ(b->getProxy()->toolTip(), QStringLiteral("B"));
}
}  // namespace
