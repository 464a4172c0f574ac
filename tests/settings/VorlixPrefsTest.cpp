/*
 * Checks the root view of the settings, which hands out the time, date, calendar and miscellaneous
 * sections and keeps the status order and version itself. A section stored under its own key is
 * used as it is. If that key is absent, a section is built from the older flat keys in a loose
 * dictionary, which reaches the settings when the caller passes it to the matching setter. Setters
 * merge into what is stored, so keys the caller did not touch survive, and the old flat keys are
 * left in place.
 */
#include "platform/Collection.h"
#include "settings/VorlixPrefs.h"
#include "support/SettingsFolder.h"

using platform::Collection;
using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

namespace {

// A nested section has to be wrapped in Variant by the caller, as in {"time", Variant(dict(...))}.
DictionaryRef dict(std::initializer_list<std::pair<const char*, Variant>> entries) {
    auto d = Dictionary::create();
    for (const auto& [k, v] : entries) d->setValue(k, v);
    return d;
}

}  // namespace

class VorlixPrefsTest : public SettingsFolder {};

// The order is stored as a collection and read back item by item as text; a value that is not a
// collection reads as an empty list.
TEST_F(VorlixPrefsTest, StatusOrderReadsTextsAndStoresANewList) {
    VorlixPrefs root;
    EXPECT_TRUE(root.statusOrder().isEmpty());
    root.setStatusOrder({"time", "clock"});
    EXPECT_EQ(root.statusOrder(), (QStringList{"time", "clock"}));
    const auto stored = root.getPrefs()->value("statusOrder").toCollection();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 2);

    // Each item keeps its place whatever its kind: nil becomes an empty text and the number 3
    // becomes "3", so three items go in and three come out.
    auto mixed = Collection::create();
    mixed->append("date");
    mixed->append(Variant());  // a dropped date item
    mixed->append(int64_t(3));
    EXPECT_EQ(VorlixPrefs(dict({{"statusOrder", Variant(mixed)}})).statusOrder(),
              (QStringList{"date", "", "3"}));
    // A single text is not taken as a list of one item.
    EXPECT_TRUE(VorlixPrefs(dict({{"statusOrder", "clock"}})).statusOrder().isEmpty());
    EXPECT_TRUE(VorlixPrefs(dict({{"statusOrder", Variant(Dictionary::create())}}))
                    .statusOrder()
                    .isEmpty());
}

TEST_F(VorlixPrefsTest, TimeIsCarriedOverFromOldKeys) {
    // One old key may feed several new ones: "menuOnRight" sets the side of both the icon and the
    // text. "secondHand" selects which hands the icon shows, and the colour and size go into the
    // nested font.
    VorlixPrefs old(dict({{"timeFormat", "HH:MM"},
                          {"timeString", true},
                          {"flashSeparators", true},
                          {"clockIcon", true},
                          {"menuOnRight", false},
                          {"secondHand", true},
                          {"clockIconStyle", int64_t(3)},
                          {"clockColour", "mauve"},
                          {"clockFontSize", int64_t(14)}}));
    const TimePrefs time = old.time();
    EXPECT_EQ(time.format(), "HH:MM");
    EXPECT_TRUE(time.showText());
    EXPECT_TRUE(time.flashSeparators());
    EXPECT_TRUE(time.showIcon());
    EXPECT_FALSE(time.iconRight());
    EXPECT_FALSE(time.textRight());
    EXPECT_EQ(time.iconShows(), "hoursMinutesAndSeconds");
    EXPECT_EQ(time.iconStyle(), 3);
    // Values are rewritten in the form the section's setters use, not copied: the 64-bit 3 arrives
    // as a 32-bit 3, and "mauve" as "Mauve" below.
    EXPECT_EQ(time.getPrefs()->value("iconStyle"), Variant(int32_t(3)));
    EXPECT_EQ(time.font().colour(), 0x9F79D9u);
    EXPECT_EQ(time.font().getPrefs()->value("colour").toString(), "Mauve");
    EXPECT_EQ(time.font().size(), 14);
    EXPECT_FALSE(old.getPrefs()->hasKey("time"));

    // The old style could also switch the icon off: "none" in any letter case hides it even though
    // "clockIcon" is true. Other unusable values, such as 7, 0 or "abc", keep the icon and give
    // style 1, while the text "2" counts as 2.
    struct Style {
        Variant stored;
        bool showIcon;
        int32_t style;
    } styles[] = {{"none", false, 1},    {"NONE", false, 1},    {int64_t(7), true, 1},
                  {int64_t(6), true, 6}, {int64_t(0), true, 1}, {"abc", true, 1},
                  {true, true, 1},       {"2", true, 2}};
    for (const Style& s : styles) {
        // The root view is a temporary that is gone after this statement, so the section it
        // returns must keep its own dictionary alive.
        const TimePrefs t =
            VorlixPrefs(dict({{"clockIcon", true}, {"clockIconStyle", s.stored}})).time();
        EXPECT_EQ(t.showIcon(), s.showIcon) << s.stored.toString().toStdString();
        EXPECT_EQ(t.iconStyle(), s.style) << s.stored.toString().toStdString();
    }
    EXPECT_EQ(VorlixPrefs(dict({{"secondHand", false}})).time().iconShows(), "hoursAndMinutes");

    // An empty old file still gets a font sub-dictionary, with every font default.
    const TimePrefs bare = VorlixPrefs().time();
    // This differs from a plain TimePrefs, whose dictionary stays empty when read; carrying over
    // puts a real font dictionary into the new section.
    EXPECT_TRUE(bare.getPrefs()->value("font").isDictionary());
    EXPECT_EQ(bare.font().size(), 11);
    EXPECT_EQ(bare.format(), "24:MM:SS");
}

TEST_F(VorlixPrefsTest, DateAndCalendarAreCarriedOverFromOldKeys) {
    // The weekday switch set to false makes the icon show month and date, and "#ff8000" shows that
    // a colour with a leading sign and small letters is understood.
    VorlixPrefs old(dict({{"dateFormat", "Weekday"},
                          {"dateString", true},
                          {"calendarIcon", true},
                          {"menuOnRight", false},
                          {"calendarIconShowsWeekday", false},
                          {"dateColour", "#ff8000"},
                          {"dateFontSize", int64_t(9)},
                          {"timeAndDateShareFont", false},
                          {"weekStartsOnMonday", true},
                          {"showCalendarWeeks", true},
                          {"calendarFloatsOnDesktop", true}}));
    const DatePrefs date = old.date();
    EXPECT_EQ(date.format(), "Weekday");
    EXPECT_TRUE(date.showText());
    EXPECT_TRUE(date.showIcon());
    EXPECT_FALSE(date.iconRight() || date.textRight());
    EXPECT_EQ(date.iconShows(), "monthAndDate");
    EXPECT_EQ(date.font().colour(), 0xFF8000u);
    EXPECT_EQ(date.font().size(), 9);
    EXPECT_FALSE(date.sameFontAsTime());

    const CalendarPrefs calendar = old.calendar();
    EXPECT_TRUE(calendar.weekBeginsOnMonday());
    EXPECT_TRUE(calendar.calendarWeeks());
    EXPECT_EQ(calendar.floatLevel(), Globals::onDesktop);
    EXPECT_EQ(calendar.getPrefs()->value("floatLevel").toString(), "onDesktop");
    // The dictionary is inspected because floatLevel() would give aboveWindows for an absent key
    // too; this proves that false was really written as a level.
    EXPECT_EQ(VorlixPrefs(dict({{"calendarFloatsOnDesktop", false}}))
                  .calendar()
                  .getPrefs()
                  ->value("floatLevel")
                  .toString(),
              "aboveWindows");

    // As with the clock, "None" overrules the icon switch, while a number such as 2 leaves it on.
    EXPECT_FALSE(VorlixPrefs(dict({{"calendarIcon", true}, {"calendarIconStyle", "None"}}))
                     .date()
                     .showIcon());
    EXPECT_TRUE(VorlixPrefs(dict({{"calendarIcon", true}, {"calendarIconStyle", int64_t(2)}}))
                    .date()
                    .showIcon());
}

TEST_F(VorlixPrefsTest, AStoredSectionWinsAndMigrationNeverStoresItself) {
    // Both forms are present and disagree; the stored section wins over the old "HH".
    VorlixPrefs root(dict({{"time", Variant(dict({{"format", "24:MM"}}))}, {"timeFormat", "HH"}}));
    EXPECT_EQ(root.time().format(), "24:MM");

    VorlixPrefs old(dict({{"timeFormat", "HH"}}));
    // Each call builds its own section, so changing a leaves b at "HH" and the root without a
    // "time" key. After setTime the stored section is found first, and the old key no longer
    // counts.
    TimePrefs a = old.time();
    TimePrefs b = old.time();
    a.setFormat("changed");
    EXPECT_EQ(b.format(), "HH");
    EXPECT_FALSE(old.getPrefs()->hasKey("time"));
    old.setTime(a);
    EXPECT_EQ(old.time().format(), "changed");
    EXPECT_EQ(old.getPrefs()->value("timeFormat").toString(), "HH");  // old keys stay

    // A section of the wrong kind: every default and no migration.
    VorlixPrefs broken(dict({{"date", "damaged"}, {"dateFormat", "Weekday"}}));
    // Whether the key exists decides, not whether its value is usable, so the old "Weekday" is not
    // consulted here.
    EXPECT_EQ(broken.date().format(), "DD/MM/YY");
    EXPECT_EQ(VorlixPrefs(dict({{"calendar", Variant(Collection::create())}}))
                  .calendar()
                  .calendarWeekRule(),
              2);
}

TEST_F(VorlixPrefsTest, SectionSetsMerge) {
    auto time = dict({{"separator", "."}, {"format", "HH"}});
    VorlixPrefs root(
        dict({{"time", Variant(time)}, {"statusOrder", Variant(Collection::create())}}));
    // The new section holds just the format, because defaults are not stored. The merge therefore
    // replaces "HH" and keeps the separator "." instead of resetting it to the default ":".
    TimePrefs fresh;
    fresh.setFormat("24:MM");
    root.setTime(fresh);
    EXPECT_EQ(root.time().separator(), ".");
    EXPECT_EQ(root.time().format(), "24:MM");

    MiscPrefs misc;
    misc.setMenuAlignRight(false);
    misc.setIgnoredUpdate("2.0");
    // The miscellaneous settings have no key of their own: they are merged into the root
    // dictionary, next to "time" and "statusOrder", which must come through unchanged.
    root.setMiscellaneous(misc);
    EXPECT_EQ(root.getPrefs()->value("ignoreVersion").toString(), "2.0");
    EXPECT_FALSE(root.miscellaneous().menuAlignRight());
    EXPECT_EQ(root.getPrefs()->value("time").toDictionary(), time);
    EXPECT_TRUE(root.getPrefs()->hasKey("statusOrder"));

    EXPECT_EQ(root.version(), "");
    root.setVersion("1.0.0");
    EXPECT_EQ(root.version(), "1.0.0");
}
