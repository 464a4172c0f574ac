/*
 * Checks how a format becomes text in two steps: preprocessing turns its tokens into backslash
 * codes, then formatting replaces the codes with values and words of the current language. The
 * refresh tests read the same coded form to find how often a text changes. Tests on FormatterTest
 * start with pinned week hooks, while those on LanguageTest set none themselves and rely on the
 * language's own rules.
 */
#include "LanguageFixture.h"
#include "formatting/Dates.h"
#include "formatting/Formatter.h"

using platform::Date;

namespace {

// Reads the literal as UTF-8, so formats may hold text such as 年, and always codes it before
// formatting.
QString fmtTime(const Date& d, const char* format) {
    return Formatter::formatTime(d, Formatter::preprocessTimeFormat(QString::fromUtf8(format)));
}
QString fmtDate(const Date& d, const char* format) {
    return Formatter::formatDate(d, Formatter::preprocessDateFormat(QString::fromUtf8(format)));
}

// Pins Sunday weeks, the first-Thursday rule and a January start before each test, so a test may
// replace a hook without upsetting the next one here.
class FormatterTest : public LanguageTest {
  protected:
    void SetUp() override {
        LanguageTest::SetUp();
        auto& hooks = FormatterHooks::instance();
        hooks.weekBeginsOnMonday = [] { return false; };
        hooks.calendarWeekRule = [] { return int32_t(Dates::firstThursday); };
        hooks.calendarWeekStartMonth = [] { return int32_t(1); };
    }
    // Single-digit fields show whether a token pads: 14:07:05 gives 2 or 02 for the hour. The day
    // of the year is 31 + 28 + 3 = 62.
    const Date tuesday{2009, 3, 3, 14, 7, 5};
};

}  // namespace

// Tokens are matched inside words too, and what is left over stays as text: "12" is a plain 1
// followed by the token 2, hence "114", "Date" is Da and "te", and "YYY" is YY and a Y. A
// backslash keeps the next character as text, and one at the very end vanishes.
TEST_F(FormatterTest, TokenTable) {
    struct Case {
        const char* format;
        bool isTime;
        const char* text;
    } cases[] = {
        {"24:MM:SS", true, "14:07:05"},
        {"2:MM", true, "14:07"},
        {"HH:MM", true, "02:07"},
        {"H:MMam", true, "2:07pm"},
        {"H:MMpm", true, "2:07pm"},
        {"HH:MM:SS P.M.", true, "02:07:05 P.M."},
        {"H:MM a.m. AM", true, "2:07 p.m. PM"},
        {"Day 24:MM", true, "Tue 14:07"},
        {"Weekday : fuzzy", true, "Tuesday : five past two"},
        {"DAY - FUZZY", true, "TUE - FIVE PAST TWO"},
        {"Fuzzy", true, "Five Past Two"},
        {"weekday WEEKDAY day da Da DA", true, "tuesday TUESDAY tue tu Tu TU"},
        {"M S", true, "7 5"},
        {R"(HH\hMM)", true, "02h07"},
        {"12:MM", true, "114:07"},
        {"DD/MM/YY", false, "03/03/09"},
        {"Month Dth YYYY", false, "March 3rd 2009"},
        {"Weekday DD Mon YY", false, "Tuesday 03 Mar 09"},
        {"month MONTH mon MON", false, "march MARCH mar MAR"},
        {"weekday WEEKDAY day Day DAY da", false, "tuesday TUESDAY tue Tue TUE tu"},
        {"DA YYYY.MM.DD", false, "TU 2009.03.03"},
        {"YYYY年M月D日", false, "2009年3月3日"},
        {"ddd d dd", false, "062 62 6262"},
        {"YYY DDD MMM", false, "09Y 033 033"},
        {"WW/W", false, "10/10"},
        {"Date", false, "Tute"},
        {R"(\D\a\t\e: D)", false, "Date: 3"},
        {"Month the Dth", false, "March rde 3rd"},
        {"Th TH", false, "Rd RD"},
        {R"(D\\M)", false, R"(3\3)"},
        {R"(D\)", false, "3"},
        {"no tokens here", true, "no tokens here"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // The same letters can mean different things in the two kinds: M is the minute in a time
        // and the month in a date.
        const QString text = c.isTime ? fmtTime(tuesday, c.format) : fmtDate(tuesday, c.format);
        EXPECT_EQ(s(text), c.text) << c.format;
    }
}

// A code placed by one row must never be read as text by a later one: "weekday" becomes
// "\D", and without care the "Day", "DAY", "Da" and "DA" rows match across its letter.
TEST_F(FormatterTest, CodesAreNeverReadAgainAsText) {
    struct Case {
        const char* format;
        bool isTime;
        const char* text;
    } cases[] = {
        {"weekdayay", true, "tuesdayay"},
        {"weekdayAY", true, "tuesdayAY"},
        {"weekdaya", true, "tuesdaya"},
        {"weekdayA:MM", true, "tuesdayA:07"},
        {"WEEKDAYUZZY", true, "TUESDAYUZZY"},
        {R"(weekday\ay)", true, "tuesdayay"},
        {"weekdayay", false, "tuesdayay"},
        {"WEEKDAYAY", false, "TUESDAYAY"},
        {"Weekdaya", false, "Tuesdaya"},
        {"MonthM", false, "March3"},
        {"dddd", false, "06262"},
        {"DDDD", false, "0303"},
    };
    for (const auto& c : cases) {
        const QString text = c.isTime ? fmtTime(tuesday, c.format) : fmtDate(tuesday, c.format);
        EXPECT_EQ(s(text), c.text) << c.format;
    }
    // The coded text does contain "Day", but its D belongs to the code, and only "ay" is text.
    EXPECT_EQ(s(Formatter::preprocessTimeFormat("weekdayay")), R"(\Day)");
    EXPECT_EQ(s(Formatter::preprocessTimeFormat("weekdayA")), R"(\DA)");
}

TEST_F(FormatterTest, Escapes) {
    // Must be a variable, because stripEscapedChars changes it in place: each escape becomes a
    // double backslash as a placeholder, and the characters are returned in the same order for
    // restoring.
    QString format = QString::fromUtf8(R"(a\hb\\c\)");
    const QStringList chars = Formatter::stripEscapedChars(format);
    EXPECT_EQ(s(format), R"(a\\b\\c\\)");
    EXPECT_EQ(chars, (QStringList{"h", "\\", ""}));
    // An escaped backslash comes back as the code \0 rather than as itself, so it cannot join the
    // letter after it into a code. The empty entry of the lone final backslash adds nothing.
    EXPECT_EQ(s(Formatter::restoreEscapedChars(format, chars)), R"(ahb\0c)");

    // An escaped backslash right before a code letter must stay a backslash and a letter.
    EXPECT_EQ(s(fmtDate(tuesday, R"(\\\H)")), R"(\H)");
    EXPECT_EQ(s(fmtTime(tuesday, R"(\\\\MM)")), R"(\\07)");
    // The first code is the backslash, the second the two-digit minutes.
    EXPECT_EQ(s(Formatter::preprocessTimeFormat(R"(\\MM)")), R"(\0\9)");
    // Escaped text is put back after the rows, so it never forms a token.
    EXPECT_EQ(s(fmtTime(tuesday, R"(\2\4 \f\u\z\z\y)")), "24 fuzzy");
}

// Hour 0 and hour 12 both show as 12, and only the half-day mark tells them apart. The token 24
// pads the hour and 2 does not, so five o'clock gives "05 5".
TEST_F(FormatterTest, HoursAroundMidnightAndNoon) {
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 0, 30), "H:MM AM")), "12:30 AM");
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 12, 0), "H:MM AM")), "12:00 PM");
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 11, 59), "H:MM am")), "11:59 am");
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 23, 5, 9), "24 2 HH H S")), "23 23 11 11 9");
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 5, 0), "24 2")), "05 5");
    const int hours[][2] = {{0, 12}, {1, 1}, {11, 11}, {12, 12}, {13, 1}, {23, 11}};
    for (const auto& h : hours) EXPECT_EQ(Formatter::to12Hour(h[0]), h[1]) << h[0];
}

// Short years are padded to four digits, and YY takes the last two, so 2000 gives "00".
TEST_F(FormatterTest, YearsAndDayOfYear) {
    EXPECT_EQ(s(fmtDate(Date(987, 5, 4), "YYYY YY")), "0987 87");
    EXPECT_EQ(s(fmtDate(Date(2000, 1, 1), "YY ddd d")), "00 001 1");
    EXPECT_EQ(s(fmtDate(Date(2004, 12, 31), "ddd")), "366");
    EXPECT_EQ(s(fmtDate(Date(9999, 12, 31), "YYYY")), "9999");
}

TEST_F(FormatterTest, WeekCodesReadTheHooksAtEachSubstitution) {
    const Date sunday(2010, 1, 3);
    // Coded once and formatted under changing hooks: the week settings are not baked into the
    // coded text, so a change shows without coding again.
    const QString coded = Formatter::preprocessDateFormat("W");
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "1");
    FormatterHooks::instance().weekBeginsOnMonday = [] { return true; };
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "53");
    FormatterHooks::instance().calendarWeekRule = [] { return int32_t(Dates::firstPartialWeek); };
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "1");
    FormatterHooks::instance().calendarWeekRule = [] { return int32_t(Dates::firstFullWeek); };
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "52");
    // The hooks set above still hold, so this is Monday weeks with the full-week rule; 6 September
    // 2010 is the first Monday of that month and opens week 1.
    FormatterHooks::instance().calendarWeekStartMonth = [] { return int32_t(9); };
    EXPECT_EQ(s(Formatter::formatDate(Date(2010, 9, 6), coded)), "1");
}

TEST_F(LanguageTest, WeekHooksFallBackToTheLanguageDefaults) {
    const QString coded = Formatter::preprocessDateFormat("WW");
    const Date sunday(2010, 1, 3);  // Sunday weeks, first Thursday: 1; Monday weeks: 53
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "01");
    useRulesOf("German", {{"Languages.kWeekBeginsOnMonday", "true"}});
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "53");
    // The value is read without regard to this upper case: Sunday weeks are back.
    useRulesOf("German", {{"Languages.kWeekBeginsOnMonday", "FALSE"}});
    EXPECT_EQ(s(Formatter::formatDate(sunday, coded)), "01");
}

TEST_F(LanguageTest, WordsFollowTheLanguageAndCaseFormsAreUnicodeAware) {
    useShipped("fr");
    const Date d(2009, 2, 1, 10, 25);  // a Sunday
    EXPECT_EQ(s(fmtDate(d, "Weekday Dth Month")), "Dimanche 1er Février");
    EXPECT_EQ(s(fmtDate(Date(2009, 2, 2), "Dth DTH mon MON")), "2ème 2ÈME fév FÉV");
    EXPECT_EQ(s(fmtTime(d, "Fuzzy")), "Dix Heures Vingt-cinq");
    useShipped("de");
    EXPECT_EQ(s(fmtDate(Date(2009, 3, 3), "DAY, D. MONTH")), "DIE, 3. MÄRZ");
    // The first letter takes two UTF-16 units, yet the short forms still hold three and two whole
    // characters, so they are cut by character and not by unit.
    useRulesOf("English", {{"Languages.kTuesday", QString::fromUtf8("\U0001D517uesday")}});
    EXPECT_EQ(s(fmtDate(Date(2009, 3, 3), "Day da")), "\U0001D517ue \U0001D517u");
}

// A hyphen or an apostrophe starts no new word, so "five" and "clock" stay small.
TEST_F(LanguageTest, TitleFormSplitsWordsAtSpacesOnly) {
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 10, 25), "Fuzzy")), "Twenty-five Past Ten");
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 10, 0), "Fuzzy")), "Ten O'clock");
    EXPECT_EQ(s(fmtTime(Date(2009, 3, 3, 10, 0), "FUZZY")), "TEN O'CLOCK");
    // The title form also lowers the remaining letters and keeps both spaces.
    useRulesOf("English", {{"Languages.kMarch", "mARCH  tWO"}});
    EXPECT_EQ(s(fmtDate(Date(2009, 3, 3), "Month")), "March  Two");
}

// The result is the finer of the format's own unit and the ceiling: "H:MM" under an hourly ceiling
// gives a minute, but under a ceiling of a second gives a second. Escaped letters count as text,
// while in \\SS only the backslash is escaped and SS still asks for seconds.
TEST(FormatterRefresh, FinestUnitOfTheFormat) {
    struct Case {
        const char* format;
        Globals::RefreshPeriod ceiling;
        Globals::RefreshPeriod unit;
    } cases[] = {
        {"24:MM:SS", Globals::everyDay, Globals::everySecond},
        {"H:MM:S", Globals::everyDay, Globals::everySecond},
        {"H:MM", Globals::everyDay, Globals::everyMinute},
        {"M", Globals::everyDay, Globals::everyMinute},
        {"Fuzzy", Globals::everyDay, Globals::everyFiveMinutes},
        {"HH Day", Globals::everyDay, Globals::everyHour},
        {"24", Globals::everyDay, Globals::everyHour},
        {"A.M.", Globals::everyDay, Globals::everyHalfDay},
        {"Weekday", Globals::everyDay, Globals::everyDay},
        {"just text", Globals::everyDay, Globals::everyDay},
        {R"(\S\M)", Globals::everyDay, Globals::everyDay},
        {R"(\\SS)", Globals::everyDay, Globals::everySecond},
        {"Weekday", Globals::everyHour, Globals::everyHour},
        {"H:MM", Globals::everyHour, Globals::everyMinute},
        {"H:MM", Globals::everySecond, Globals::everySecond},
        {"am", Globals::everyFiveMinutes, Globals::everyFiveMinutes},
    };
    for (const auto& c : cases) {
        const QString coded = Formatter::preprocessTimeFormat(QString::fromUtf8(c.format));
        EXPECT_EQ(Formatter::getRefreshPeriod(coded, c.ceiling), c.unit) << c.format;
        // Leaving the ceiling out must equal passing a day.
        if (c.ceiling == Globals::everyDay) {
            EXPECT_EQ(Formatter::getRefreshPeriod(coded), c.unit) << c.format;
        }
    }
}

// However long the format, coding reads a bounded part of it and a redraw makes a bounded
// text; no cut leaves half of a pair of UTF-16 units.
TEST_F(FormatterTest, WorkIsBoundedWhateverTheFormatsLength) {
    const QString huge = QStringLiteral("FUZZY ").repeated(700'000);  // over 4 MiB
    const QString coded = Formatter::preprocessTimeFormat(huge);
    EXPECT_LE(coded.size(), Formatter::kMaxFormatLength);
    // The first thousand characters: 166 tokens and a cut one.
    EXPECT_EQ(Formatter::formatTime(tuesday, coded),
              QStringLiteral("FIVE PAST TWO ").repeated(166) + QStringLiteral("FUZZ"));

    // A coded text made by hand, longer than any coding gives, is cut all the same.
    EXPECT_EQ(Formatter::formatDate(tuesday, QStringLiteral("\\2 ").repeated(100'000)).size(),
              Formatter::kMaxOutputLength);

    // One character of two UTF-16 units. Both formats put an odd number of units before the pairs,
    // so a cut after an even number, such as 1000, would fall inside a pair.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const QString& format : {QStringLiteral("x") + pair.repeated(3000),
                                  QStringLiteral("Month") + pair.repeated(3000)}) {
        const QString out = Formatter::formatDate(tuesday, Formatter::preprocessDateFormat(format));
        // Has to stop the test here, since back() needs a text that is not empty.
        ASSERT_FALSE(out.isEmpty());
        EXPECT_FALSE(out.back().isHighSurrogate());
        EXPECT_LE(out.size(), Formatter::kMaxOutputLength);
    }
    // Three units would end on the first half of the pair, so the cut moves back to two. A limit
    // beyond the length changes nothing.
    EXPECT_EQ(Formatter::cutText(QStringLiteral("ab") + pair, 3), QStringLiteral("ab"));
    EXPECT_EQ(Formatter::cutText(QStringLiteral("abc"), 5), QStringLiteral("abc"));
}
