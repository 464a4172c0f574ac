/*
 * Checks the small views that read and write one section of the settings each, all working on a
 * shared dictionary of variants. A getter looks its key up, accepts the stored value if its kind
 * fits and otherwise gives a default, so damaged settings still read sensibly. Setters write into
 * the dictionary behind the view, and the tests look at that dictionary directly to see the stored
 * form. Several tests turn on whether two views share one dictionary or hold separate ones. One
 * test sets a process-wide version source and has to clear it again.
 */
#include "platform/Collection.h"
#include "settings/CalendarPrefs.h"
#include "settings/DatePrefs.h"
#include "settings/MiscPrefs.h"
#include "settings/PrefsAccessor.h"
#include "settings/TimePrefs.h"
#include "settings/TooltipPrefs.h"
#include "support/SettingsFolder.h"

using platform::Collection;
using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

namespace {

// Opens the protected base operations for the tests.
struct Accessor : PrefsAccessor {
    using PrefsAccessor::getValue;
    using PrefsAccessor::mergeValues;
    using PrefsAccessor::PrefsAccessor;
};

// The entries are const inside an initializer_list, so each variant is passed on by const
// reference. The returned handle lets a test look into a dictionary after a view has changed it.
DictionaryRef dict(std::initializer_list<std::pair<const char*, Variant>> entries) {
    auto d = Dictionary::create();
    for (const auto& [k, v] : entries) d->setValue(k, v);
    return d;
}

}  // namespace

// Adds nothing to SettingsFolder; it gives these tests a suite name of their own.
class SettingsViewsTest : public SettingsFolder {};

// The kind of the fallback decides what is accepted: a number takes numbers and numeric text, a
// boolean takes booleans, text takes text, and nil takes what is there. An accepted value comes
// back unconverted, so "12" read against 11 is still the text "12", and 2.5 is not rounded.
TEST_F(SettingsViewsTest, GetValueFallsBackOnAnotherKind) {
    struct Case {
        Variant stored, fallback, expected;
    } cases[] = {
        {int64_t(12), int32_t(11), int64_t(12)},  // any integer serves an integer property
        {"large", int32_t(11), int32_t(11)},
        {"12", int32_t(11), "12"},  // text that reads as a number counts as a number
        {"large", Variant(), "large"},
        {true, int32_t(11), int32_t(11)},
        {int64_t(1), false, false},
        {"true", false, false},
        {2.5, int32_t(1), 2.5},
        {int64_t(5), "black", "black"},
        {Variant(Collection::create()), "x", "x"},
    };
    // The value is stored as "Size" but asked for as "size", so each case also relies on lookup
    // ignoring letter case.
    for (const Case& c : cases) {
        Accessor view(dict({{"Size", c.stored}}));
        EXPECT_EQ(view.getValue("size", c.fallback), c.expected)
            << c.stored.toString().toStdString();
    }
    // A view made without a dictionary must still answer, here with the fallback because the key
    // is absent.
    Accessor empty;
    EXPECT_EQ(empty.getValue("size", int32_t(11)), Variant(int32_t(11)));
}

TEST_F(SettingsViewsTest, MergeValuesMergesIntoADictionaryAndReplacesAnythingElse) {
    // The handle is kept so that the later checks can tell a merge into this dictionary from a
    // replacement of it.
    auto time = dict({{"separator", ":"}, {"format", "HH:MM"}});
    Accessor root(dict({{"time", Variant(time)}, {"date", "not a dictionary"}}));
    root.mergeValues("time", dict({{"format", "24:MM"}}));
    EXPECT_EQ(root.getPrefs()->value("time").toDictionary(), time);
    // The merged dictionary had no separator, so the old one stays, while "HH:MM" gives way to
    // "24:MM". Both are read through the test's own handle, which proves the change was made in
    // place.
    EXPECT_EQ(time->value("separator").toString(), ":");
    EXPECT_EQ(time->value("format").toString(), "24:MM");

    // The "date" key holds text, so there is nothing to merge into and the passed dictionary takes
    // its place.
    auto date = dict({{"format", "DD"}});
    root.mergeValues("date", date);
    EXPECT_EQ(root.getPrefs()->value("date").toDictionary(), date);  // stored itself

    // Without a key the entries are merged into the view's own dictionary, and keys not mentioned,
    // such as "time", stay.
    root.mergeValues(dict({{"menuOnRight", false}}));
    EXPECT_EQ(root.getPrefs()->value("menuOnRight"), Variant(false));
    EXPECT_TRUE(root.getPrefs()->hasKey("time"));
}

// These values are what a user with no settings file gets, so a changed default has to be changed
// here too.
TEST_F(SettingsViewsTest, EmptySectionsReadTheirDefaults) {
    TimePrefs time;
    // No font is stored, so this view works on a loose dictionary; the count of 0 checked further
    // down shows that asking for it adds no "font" key.
    const FontPrefs font = time.font();
    EXPECT_EQ(font.font(), "System");
    EXPECT_EQ(font.size(), 11);
    EXPECT_EQ(font.colour(), 0x000000u);
    EXPECT_FALSE(font.bold() || font.italic() || font.condensed());
    EXPECT_EQ(time.format(), "24:MM:SS");
    EXPECT_FALSE(time.showText() || time.showIcon() || time.flashSeparators());
    EXPECT_EQ(time.separator(), ":");
    EXPECT_EQ(time.iconColour(), 0x000000u);
    EXPECT_EQ(time.iconStyle(), 1);
    EXPECT_EQ(time.iconShows(), "hoursAndMinutes");
    EXPECT_TRUE(time.iconRight() && time.textRight());
    EXPECT_EQ(time.getPrefs()->count(), 0);  // reading stores nothing

    DatePrefs date;
    EXPECT_EQ(date.format(), "DD/MM/YY");
    EXPECT_TRUE(date.showIcon());
    EXPECT_FALSE(date.showText());
    EXPECT_EQ(date.iconShows(), "dayAndDate");
    EXPECT_TRUE(date.sameFontAsTime());
    EXPECT_EQ(date.iconColour(), 0x000000u);
    EXPECT_EQ(date.iconStyle(), 1);
    EXPECT_TRUE(date.iconRight() && date.textRight());

    CalendarPrefs calendar;
    EXPECT_FALSE(calendar.weekBeginsOnMonday());  // the English table says "false"
    EXPECT_FALSE(calendar.calendarWeeks());
    EXPECT_EQ(calendar.floatLevel(), Globals::aboveWindows);
    EXPECT_FALSE(calendar.useLegacyCalendar());
    EXPECT_EQ(calendar.clickOnDateAction(), "nothing");
    EXPECT_EQ(calendar.calendarWeekRule(), 2);
    EXPECT_EQ(calendar.calendarWeekStartMonth(), 1);

    MiscPrefs misc;
    EXPECT_TRUE(misc.menuAlignRight());
    EXPECT_EQ(misc.updateCheckPeriod(), Globals::everyDay);
    EXPECT_EQ(misc.ignoredUpdate(), "");
    EXPECT_TRUE(misc.subPixelAntialiasing());
    EXPECT_FALSE(misc.launchAtLogin());

    // The tooltip is a nested section like the font and must also read its defaults when neither
    // it nor any older key exists.
    const TooltipPrefs tip = misc.tooltip();
    EXPECT_FALSE(tip.showDate() || tip.showTime() || tip.timeFirst());
    EXPECT_EQ(tip.dateFormat(), "Weekday DD/MM/YY");
    EXPECT_EQ(tip.timeFormat(), "HH:MM");
}

// A list is neither text, number, boolean nor dictionary, so it fits none of the getters and each
// must fall back without failing.
TEST_F(SettingsViewsTest, EveryKeyOfAForeignKindReadsItsDefault) {
    // A hand-edited or foreign file with a list under every key.
    auto foreign = [] {
        // Each call builds a new dictionary, so the views below do not share one. The keys of all
        // sections are pooled, which lets the same builder serve every view.
        auto d = Dictionary::create();
        for (const char* key : {"font",
                                "format",
                                "showText",
                                "showIcon",
                                "flashSeparators",
                                "separator",
                                "iconColour",
                                "iconStyle",
                                "iconShows",
                                "iconRight",
                                "textRight",
                                "sameFontAsTime",
                                "size",
                                "colour",
                                "bold",
                                "weekBeginsOnMonday",
                                "calendarWeeks",
                                "floatLevel",
                                "clickOnDateAction",
                                "calendarWeekRule",
                                "calendarWeekStartMonth",
                                "tiptext",
                                "menuOnRight",
                                "updateCheckPeriod",
                                "ignoreVersion",
                                "subPixelAntialiasing",
                                "launchAtLogin",
                                "showDate",
                                "showTime",
                                "dateFormat",
                                "timeFormat",
                                "timeFirst"})
            d->setValue(key, Variant(Collection::create()));
        return d;
    };
    TimePrefs time(foreign());
    // With a list under "font" the section itself is unusable, so the size comes from an empty
    // font view.
    EXPECT_EQ(time.font().size(), 11);
    EXPECT_EQ(time.format(), "24:MM:SS");
    EXPECT_FALSE(time.showText());
    EXPECT_EQ(time.separator(), ":");
    EXPECT_EQ(time.iconStyle(), 1);
    EXPECT_TRUE(time.iconRight());
    DatePrefs date(foreign());
    EXPECT_TRUE(date.showIcon());
    EXPECT_TRUE(date.sameFontAsTime());
    EXPECT_EQ(date.format(), "DD/MM/YY");
    FontPrefs font(foreign());
    EXPECT_EQ(font.font(), "System");
    EXPECT_EQ(font.colour(), 0u);
    CalendarPrefs calendar(foreign());
    EXPECT_EQ(calendar.floatLevel(), Globals::aboveWindows);
    EXPECT_EQ(calendar.calendarWeekRule(), 2);
    EXPECT_EQ(calendar.calendarWeekStartMonth(), 1);
    EXPECT_EQ(calendar.clickOnDateAction(), "nothing");
    MiscPrefs misc(foreign());
    EXPECT_TRUE(misc.menuAlignRight());
    EXPECT_EQ(misc.updateCheckPeriod(), Globals::everyDay);
    EXPECT_EQ(misc.tooltip().timeFormat(), "HH:MM");  // a list where the section should be
    TooltipPrefs tip(foreign());
    EXPECT_EQ(tip.dateFormat(), "Weekday DD/MM/YY");
    EXPECT_FALSE(tip.showDate());

    // Text where a boolean belongs, a boolean where text belongs.
    TimePrefs mixed(dict({{"showIcon", "yes"}, {"format", true}, {"ShowText", true}}));
    // The text "yes" is not read as true; the default, false, is given instead.
    EXPECT_FALSE(mixed.showIcon());
    EXPECT_EQ(mixed.format(), "24:MM:SS");
    EXPECT_TRUE(mixed.showText());  // found whatever the key's letter case
}

// A font view is tied to its section once its dictionary is stored there. Before that, changes to
// it go nowhere else.
TEST_F(SettingsViewsTest, TheFontViewSharesOnlyAStoredDictionary) {
    TimePrefs time;
    FontPrefs loose = time.font();
    // This changes the loose dictionary alone, so the next call to time.font() starts from an
    // empty one and reads 11 again.
    loose.setSize(14);
    EXPECT_EQ(time.font().size(), 11);
    // The section has no font to merge into, so it takes over the dictionary behind loose. That is
    // why the bold set through time.font() below also shows in loose.
    time.setFont(loose);
    EXPECT_EQ(time.font().size(), 14);
    time.font().setBold(true);  // the stored dictionary itself
    EXPECT_TRUE(time.font().bold());
    EXPECT_TRUE(loose.bold());

    // Text under "font" is not taken as a font name; the section counts as missing and the name
    // reads "System".
    TimePrefs broken(dict({{"font", "Geneva"}}));
    EXPECT_EQ(broken.font().font(), "System");
}

// The setter stores the number as given and the getter does the checking: 0 is stored as 0 but
// read as style 1.
TEST_F(SettingsViewsTest, IconStylesAreStoredByNumber) {
    TimePrefs time;
    time.setIconStyle(3);
    EXPECT_EQ(time.getPrefs()->value("iconStyle"), Variant(int32_t(3)));
    EXPECT_EQ(time.iconStyle(), 3);
    time.setIconStyle(0);
    EXPECT_EQ(time.getPrefs()->value("iconStyle"), Variant(int32_t(0)));
    EXPECT_EQ(time.iconStyle(), 1);

    // Clock styles run from 1 to 6 and calendar styles from 1 to 4. A number outside the range
    // gives style 1, not the nearest limit: 7 reads as 1 for both, and 5 is a clock style but
    // reads as 1 for the calendar. Fractions are cut off, so 2.9 gives 2.
    struct Case {
        Variant stored;
        int32_t clock, calendar;
    } cases[] = {
        {int64_t(6), 6, 1},  {int64_t(4), 4, 4}, {int64_t(7), 1, 1}, {int64_t(0), 1, 1},
        {int64_t(-1), 1, 1}, {int64_t(5), 5, 1}, {"2", 2, 2},        {2.9, 2, 2},
    };
    // Both views get the same stored value, so a difference in the result comes from their ranges.
    for (const Case& c : cases) {
        TimePrefs t(dict({{"iconStyle", c.stored}}));
        DatePrefs d(dict({{"iconStyle", c.stored}}));
        EXPECT_EQ(t.iconStyle(), c.clock) << c.stored.toString().toStdString();
        EXPECT_EQ(d.iconStyle(), c.calendar) << c.stored.toString().toStdString();
    }
}

// A colour with a known name is written as that name, another one as six capital hex digits
// without a leading sign: 0xab12cd becomes "AB12CD".
TEST_F(SettingsViewsTest, ColoursAreStoredAsNamesOrHexDigits) {
    DatePrefs date;
    date.setIconColour(0x000000);
    EXPECT_EQ(date.getPrefs()->value("iconColour").toString(), "Black");
    date.setIconColour(0xab12cd);
    EXPECT_EQ(date.getPrefs()->value("iconColour").toString(), "AB12CD");
    FontPrefs font(dict({{"colour", "RED"}}));
    EXPECT_EQ(font.colour(), 0xFF0000u);
    // Names are read in any letter case and written in one spelling, so writing back what was read
    // turns "RED" into "Red".
    font.setColour(font.colour());
    EXPECT_EQ(font.getPrefs()->value("colour").toString(), "Red");
}

TEST_F(SettingsViewsTest, EnumerationsReadAndWriteTheirStrings) {
    // Level names are matched without regard to letter case. The unknown "floating" reads as
    // aboveWindows, the same level an absent key gives.
    struct Level {
        const char* stored;
        Globals::WindowFloatLevel read;
    } levels[] = {{"ONDESKTOP", Globals::onDesktop},
                  {"ABOVEDESKTOP", Globals::aboveDesktop},
                  {"Normal", Globals::normal},
                  {"aboveWindows", Globals::aboveWindows},
                  {"aboveeverything", Globals::aboveAll},
                  {"floating", Globals::aboveWindows}};
    for (const Level& l : levels)
        EXPECT_EQ(CalendarPrefs(dict({{"floatLevel", l.stored}})).floatLevel(), l.read) << l.stored;

    // Levels 0 to 4 have a name each. An unknown level such as 7 is written as "aboveWindows", so
    // it overwrites what was stored.
    struct LevelWrite {
        int32_t level;
        const char* stored;
    } levelWrites[] = {{0, "onDesktop"},    {1, "aboveDesktop"},    {2, "normal"},
                       {3, "aboveWindows"}, {4, "aboveEverything"}, {7, "aboveWindows"}};
    for (const LevelWrite& w : levelWrites) {
        CalendarPrefs c;
        c.setFloatLevel(w.level);
        EXPECT_EQ(c.getPrefs()->value("floatLevel").toString(), w.stored) << w.level;
    }

    // The unknown rule "x" reads as 2, which is also the default for an absent key.
    struct Rule {
        const char* stored;
        int32_t read;
    } rules[] = {{"FirstFullWeek", 0}, {"firstpartialweek", 1}, {"firstThursday", 2}, {"x", 2}};
    for (const Rule& r : rules)
        EXPECT_EQ(CalendarPrefs(dict({{"calendarWeekRule", r.stored}})).calendarWeekRule(), r.read)
            << r.stored;
    // An unknown rule is ignored, unlike an unknown float level. Starting from "firstFullWeek",
    // rule 0, shows this: had 5 been replaced by the default rule 2, the stored text would have
    // changed.
    CalendarPrefs rule(dict({{"calendarWeekRule", "firstFullWeek"}}));
    rule.setCalendarWeekRule(5);
    EXPECT_EQ(rule.getPrefs()->value("calendarWeekRule").toString(), "firstFullWeek");
    rule.setCalendarWeekRule(1);
    EXPECT_EQ(rule.getPrefs()->value("calendarWeekRule").toString(), "firstPartialWeek");

    // A known period text decides alone. Otherwise the older "checkForUpdates" is asked: false
    // means never, while true or no key means every day. So "sometimes" with false reads as never,
    // but "everyWeek" with false stays every week.
    struct Period {
        Variant stored;  // nil: no key
        Variant oldCheck;
        Globals::RefreshPeriod read;
    } periods[] = {
        {Variant(), Variant(), Globals::everyDay}, {Variant(), false, Globals::never},
        {Variant(), true, Globals::everyDay},      {"sometimes", true, Globals::everyDay},
        {"sometimes", false, Globals::never},      {"", Variant(), Globals::everyDay},
        {"NEVER", true, Globals::never},           {"onstartup", Variant(), Globals::atStartOnly},
        {"everyWeek", false, Globals::everyWeek},  {"EveryDay", false, Globals::everyDay},
    };
    for (const Period& p : periods) {
        MiscPrefs misc;
        // Nil leaves the key out altogether, so that an absent key and an unusable text are tested
        // as separate cases.
        if (!p.stored.isNil()) misc.getPrefs()->setValue("updateCheckPeriod", p.stored);
        if (!p.oldCheck.isNil()) misc.getPrefs()->setValue("checkForUpdates", p.oldCheck);
        EXPECT_EQ(misc.updateCheckPeriod(), p.read)
            << p.stored.toString().toStdString() << " / " << p.oldCheck.toString().toStdString();
    }
    // The numbers 5 to 8 stand for the four periods, and 3 is none of them. The stored variant
    // itself is compared, so its kind counts as well as its text.
    struct PeriodWrite {
        int32_t period;
        const char* stored;
    } periodWrites[] = {{5, "everyDay"}, {6, "everyWeek"}, {7, "onStartup"}, {8, "never"}, {3, ""}};
    for (const PeriodWrite& w : periodWrites) {
        MiscPrefs misc;
        misc.setUpdateCheckPeriod(w.period);
        EXPECT_EQ(misc.getPrefs()->value("updateCheckPeriod"), Variant(w.stored)) << w.period;
    }
}

// Here a value out of range moves to the nearest limit, unlike an icon style: 13 gives 12 and -40
// gives 1. The value 1 << 40 has to be limited before it is narrowed to 32 bits, because its low
// 32 bits are all zero and would come out as month 1 instead of 12.
TEST_F(SettingsViewsTest, StartMonthIsLimitedOnReadingOnly) {
    struct Case {
        Variant stored;
        int32_t read;
    } cases[] = {{int64_t(0), 1}, {int64_t(13), 12}, {int64_t(-40), 1},     {int64_t(7), 7},
                 {6.8, 6},        {"3", 3},          {int64_t(1) << 40, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(
            CalendarPrefs(dict({{"calendarWeekStartMonth", c.stored}})).calendarWeekStartMonth(),
            c.read)
            << c.stored.toString().toStdString();
    // The setter stores 13 untouched; the limit is applied when the month is read.
    CalendarPrefs calendar;
    calendar.setCalendarWeekStartMonth(13);
    EXPECT_EQ(calendar.getPrefs()->value("calendarWeekStartMonth"), Variant(int32_t(13)));
}

TEST_F(SettingsViewsTest, LegacyCalendarNeedsSettingsThisProgramSaved) {
    CalendarPrefs calendar(dict({{"useLegacyCalendar", true}}));
    EXPECT_FALSE(calendar.useLegacyCalendar());  // no version source: never saved
    // The source is static and is asked at each read, so the view made before it was set follows
    // every change. A null version counts as never saved.
    CalendarPrefs::setStoredVersionSource([] { return QString(); });
    EXPECT_FALSE(calendar.useLegacyCalendar());
    CalendarPrefs::setStoredVersionSource([] { return QStringLiteral("1.0.0"); });
    EXPECT_TRUE(calendar.useLegacyCalendar());
    // The source outlives this test and would otherwise change what later tests in the same
    // process read.
    CalendarPrefs::setStoredVersionSource(nullptr);

    // The setter accepts the call but stores nothing, so the key stays absent.
    calendar.setCalendarStyle("anything");
    EXPECT_EQ(calendar.calendarStyle(), "");
    EXPECT_FALSE(calendar.getPrefs()->hasKey("calendarStyle"));
}

TEST_F(SettingsViewsTest, TheToolTipSectionIsCarriedOverFromOldKeysWithoutStoringIt) {
    // The old "tooltip" switch becomes showDate and "tooltipFormat" becomes the date format. The
    // time half has no old keys here and reads its defaults.
    MiscPrefs misc(dict({{"tooltip", true}, {"tooltipFormat", "Weekday"}}));
    TooltipPrefs tip = misc.tooltip();
    EXPECT_TRUE(tip.showDate());
    EXPECT_EQ(tip.dateFormat(), "Weekday");
    EXPECT_FALSE(tip.showTime());
    EXPECT_EQ(tip.timeFormat(), "HH:MM");
    EXPECT_FALSE(tip.timeFirst());
    // The carried-over section is a loose dictionary; reading it must leave the settings as they
    // were.
    EXPECT_FALSE(misc.getPrefs()->hasKey("tiptext"));

    // The time half has its own pair of old keys, carried over independently of the date half.
    MiscPrefs both(dict({{"tooltipTime", true}, {"tooltipTimeFormat", "HH"}}));
    EXPECT_TRUE(both.tooltip().showTime());
    EXPECT_EQ(both.tooltip().timeFormat(), "HH");

    // After this a section is stored and tooltip() reads it, as timeFirst shows: no old key in
    // this dictionary could have supplied it.
    misc.setTooltip(tip);
    tip.setTimeFirst(true);  // the stored section is the view's own dictionary
    EXPECT_TRUE(misc.tooltip().timeFirst());
    EXPECT_TRUE(misc.getPrefs()->hasKey("tooltip"));  // old keys stay
}
