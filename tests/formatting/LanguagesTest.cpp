/*
 * Checks the words looked up for dates and numbers: month and weekday names, shortened months, the
 * endings of day numbers and spelled-out numbers. The results combine words from the current table
 * with rules chosen by the language name in that table. Tests therefore load either a shipped
 * table or a small one that holds little more than the name, which separates the rules from the
 * words.
 */
#include "LanguageFixture.h"
#include "formatting/Languages.h"

using namespace Languages;

// Months and weekdays count from 1, and a number out of range gives an empty text instead of an
// error.
TEST_F(LanguageTest, EnglishNamesAndRanges) {
    EXPECT_EQ(s(getMonth(1)), "January");
    EXPECT_EQ(s(getMonth(12)), "December");
    EXPECT_EQ(s(getMonth(0)), "");
    EXPECT_EQ(s(getMonth(13)), "");
    EXPECT_EQ(s(getWeekday(1)), "Sunday");
    EXPECT_EQ(s(getWeekday(7)), "Saturday");
    // Seven is taken off a day above 7: 8 becomes 1 and 14 becomes 7, while 15 becomes 8 and stays
    // out of range.
    EXPECT_EQ(s(getWeekday(8)), "Sunday");  // Monday weeks end with Sunday as 8
    EXPECT_EQ(s(getWeekday(14)), "Saturday");
    EXPECT_EQ(s(getWeekday(15)), "");  // reduced once only
    EXPECT_EQ(s(getWeekday(0)), "");
    EXPECT_EQ(s(getTruncatedMonth(9, 3)), "Sep");
    EXPECT_EQ(s(getTruncatedMonth(5, 3)), "May");
    EXPECT_EQ(s(getTruncatedMonth(5, 10)), "May");  // shorter name comes whole
    EXPECT_EQ(s(getTruncatedMonth(13, 3)), "");
}

// The English endings follow the last digit except for 11 to 13, which take "th". Names without a
// rule of their own, such as Swedish here, use the English endings, whereas Italian has none.
TEST_F(LanguageTest, OrdinalSuffixesByLanguage) {
    struct Case {
        const char* language;
        int day;
        const char* suffix;
    } cases[] = {
        {"English", 1, "st"},  {"English", 2, "nd"},  {"English", 3, "rd"},  {"English", 4, "th"},
        {"English", 11, "th"}, {"English", 12, "th"}, {"English", 13, "th"}, {"English", 21, "st"},
        {"English", 22, "nd"}, {"English", 23, "rd"}, {"English", 31, "st"}, {"English", 0, "th"},
        {"French", 1, "er"},   {"French", 2, "ème"},  {"French", 21, "ème"}, {"german", 3, "."},
        {"Italian", 1, ""},    {"Spanish", 1, "r"},   {"Spanish", 2, "do"},  {"Spanish", 13, "ro"},
        {"Spanish", 16, "to"}, {"Spanish", 20, "mo"}, {"Spanish", 19, "vo"}, {"Spanish", 29, "no"},
        {"Spanish", 31, "ro"}, {"Spanish", 32, ""},   {"Spanish", 0, ""},    {"Swedish", 1, "st"},
        {"Klingon", 2, "nd"},
    };
    for (const auto& c : cases) {
        // The table holds nothing but the name, so the ending can come only from the rules.
        useRulesOf(c.language);
        EXPECT_EQ(s(getDayUnit(c.day)), c.suffix) << c.language << " " << c.day;
    }
}

TEST_F(LanguageTest, ShortMonthExceptions) {
    useShipped("nl");
    // A plain cut of "maart" would give "maa". The exception holds for length three only; at four
    // the name is cut as usual.
    EXPECT_EQ(s(getTruncatedMonth(3, 3)), "mrt");
    EXPECT_EQ(s(getTruncatedMonth(3, 4)), "maar");
    EXPECT_EQ(s(getTruncatedMonth(5, 3)), "mei");
    useShipped("fr");
    // Cut to three characters, "juin" and "juillet" would both read "jui", so the exception keeps
    // them apart.
    EXPECT_EQ(s(getTruncatedMonth(6, 3)), "jun");
    EXPECT_EQ(s(getTruncatedMonth(7, 3)), "jul");
    EXPECT_EQ(s(getTruncatedMonth(7, 4)), "juil");
    EXPECT_EQ(s(getTruncatedMonth(2, 3)), "fév");  // characters, not bytes
    // The language name is matched without regard to case.
    useRulesOf("french", {{"Languages.kJuly", "juillet"}});
    EXPECT_EQ(s(getTruncatedMonth(7, 3)), "jul");
    // Other languages cut plainly, even where the name would tempt an exception.
    useRulesOf("German", {{"Languages.kMarch", "März"}});
    EXPECT_EQ(s(getTruncatedMonth(3, 3)), "Mär");
}

TEST_F(LanguageTest, MissingKeyFallsBackToEnglish) {
    // An empty word counts as missing, so Tuesday falls back just like a key that is not there.
    useRulesOf("French", {{"Languages.kMonday", "lundi"}, {"Languages.kTuesday", ""}});
    EXPECT_EQ(s(getWeekday(2)), "lundi");
    EXPECT_EQ(s(getWeekday(3)), "Tuesday");
    EXPECT_EQ(s(weekShortName()), "WK");
}

// With allowZero a zero gets its word, also as the leading digit: 5 becomes "zero-five". The joint
// depends on the language, as 21 shows. The tables have no words above twenty, so 35 in French
// mixes "thirty" with "cinq".
TEST_F(LanguageTest, NumberWords) {
    struct Case {
        const char* language;
        int n;
        bool allowZero;
        const char* text;
    } cases[] = {
        {"English", 0, false, ""},
        {"English", 0, true, "zero"},
        {"English", 5, true, "zero-five"},
        {"English", 5, false, "five"},
        {"English", 10, false, "ten"},
        {"English", 19, false, "nineteen"},
        {"English", 20, false, "twenty"},
        {"English", 21, false, "twenty-one"},
        {"English", 35, false, "thirty-five"},
        {"English", 90, false, "ninety"},
        {"English", 105, false, "five"},  // no word for the hundreds
        {"English", 110, false, ""},
        {"French", 21, false, "vingt et une"},
        {"French", 25, false, "vingt-cinq"},
        {"French", 35, false, "thirty-cinq"},
        {"French", 17, false, "dix-sept"},
        {"Swedish", 21, false, "tjugoett"},
        {"Swedish", 35, false, "thirtyfem"},
        {"German", 21, false, "zwanzig-eins"},
        {"German", 35, false, "thirty-fünf"},
    };
    // A language used in the cases needs an entry here, since value() returns a null pointer for
    // an unknown name.
    const QHash<QString, const char*> codes{
        {"English", "en"}, {"French", "fr"}, {"Swedish", "sv"}, {"German", "de"}};
    for (const auto& c : cases) {
        useShipped(codes.value(QString::fromLatin1(c.language)));
        EXPECT_EQ(s(getNumberText(c.n, c.allowZero)), c.text) << c.language << " " << c.n;
    }
}
