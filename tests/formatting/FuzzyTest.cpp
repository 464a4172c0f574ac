/*
 * Checks the wording of approximate clock times in the languages that have phrases of their own
 * and in some that borrow the English ones. A test first picks a word table through the fixture,
 * then hands expectPhrases rows of hour, minute and expected text; the English test relies on the
 * table that the fixture's reset puts in place. The table is process-wide and read when a phrase
 * is made, so the switch has to come before the rows it is meant for. Together the rows pin the
 * rounding to five minutes, the step to the next hour, and the names for noon and midnight.
 */
#include "LanguageFixture.h"
#include "formatting/Formatter.h"

using platform::Date;

namespace {

// One clock time on the 24-hour clock and the exact phrase expected for it, as UTF-8.
struct Phrase {
    int hour, minute;
    const char* text;
};

// Formats each row on one fixed date, so that only hour and minute vary. A wrong phrase does not
// stop the loop, and its message names language and time with the minute unpadded: 10:03 is
// reported as 10:3.
void expectPhrases(const char* language, std::initializer_list<Phrase> phrases) {
    for (const auto& p : phrases) {
        EXPECT_EQ(s(Formatter::getFuzzyTime(Date(2009, 3, 3, p.hour, p.minute))), p.text)
            << language << " " << p.hour << ":" << p.minute;
    }
}

}  // namespace

// Minutes go to the nearest multiple of five, so the rows sit on both sides of a border: 10:02
// goes down to ten o'clock, 10:03 up to five past, 10:57 down to five to eleven, and 10:58 up to
// the full hour of eleven.
TEST_F(LanguageTest, FuzzyEnglish) {
    // Noon and midnight are named only when the rounded time is the full hour. 12:02 is still
    // noon, 12:03 is five past twelve, and 0:15 is a quarter past twelve again. Other hours use
    // the 12-hour clock, so 13:00 reads as one.
    expectPhrases("English", {
                                 {10, 0, "ten o'clock"},
                                 {10, 2, "ten o'clock"},
                                 {10, 3, "five past ten"},
                                 {10, 8, "ten past ten"},
                                 {10, 13, "quarter past ten"},
                                 {10, 20, "twenty past ten"},
                                 {10, 25, "twenty-five past ten"},
                                 {10, 30, "half past ten"},
                                 {10, 35, "twenty-five to eleven"},
                                 {10, 40, "twenty to eleven"},
                                 {10, 45, "quarter to eleven"},
                                 {10, 50, "ten to eleven"},
                                 {10, 57, "five to eleven"},
                                 {10, 58, "eleven o'clock"},
                                 {11, 57, "five to twelve"},
                                 {11, 58, "twelve noon"},
                                 {12, 2, "twelve noon"},
                                 {12, 3, "five past twelve"},
                                 {12, 30, "half past twelve"},
                                 {12, 45, "quarter to one"},
                                 {13, 0, "one o'clock"},
                                 {23, 45, "quarter to twelve"},
                                 {23, 58, "midnight"},
                                 {0, 2, "midnight"},
                                 {0, 15, "quarter past twelve"},
                                 {0, 59, "one o'clock"},
                             });
}

// The hour comes first here and the minutes follow it. After the half hour the coming hour is
// named and the rest is taken off: 10:35 is 11 less 25, "onze heures moins vingt-cinq".
TEST_F(LanguageTest, FuzzyFrench) {
    useShipped("fr");
    // The full-hour names give way as soon as a minute phrase is needed: 12:02 is "midi", 12:03 is
    // "douze heures cinq", and 23:57 counts back from "douze heures", not from "minuit".
    expectPhrases("French", {
                                {10, 0, "dix heures"},
                                {10, 5, "dix heures cinq"},
                                {10, 10, "dix heures dix"},
                                {10, 15, "dix heures et quart"},
                                {10, 20, "dix heures vingt"},
                                {10, 25, "dix heures vingt-cinq"},
                                {10, 30, "dix heures et demi"},
                                {10, 35, "onze heures moins vingt-cinq"},
                                {10, 40, "onze heures moins vingt"},
                                {10, 45, "onze heures moins le quart"},
                                {10, 50, "onze heures moins dix"},
                                {10, 55, "onze heures moins cinq"},
                                {10, 2, "dix heures"},
                                {10, 3, "dix heures cinq"},
                                {10, 57, "onze heures moins cinq"},
                                {10, 58, "onze heures"},
                                {11, 58, "midi"},
                                {12, 0, "midi"},
                                {12, 2, "midi"},
                                {12, 3, "douze heures cinq"},
                                {23, 57, "douze heures moins cinq"},
                                {23, 58, "minuit"},
                                {0, 0, "minuit"},
                                {0, 30, "douze heures et demi"},
                                {0, 58, "une heures"},
                            });
}

// From 20 to 40 minutes the phrase counts from the half hour and already names the coming hour.
// 10:20 is ten before half eleven, 10:35 is five after it; at 10:45 the count goes back to the
// full hour.
TEST_F(LanguageTest, FuzzyGerman) {
    useShipped("de");
    // The hour after twelve wraps round, so 12:30 is "halb eins". The short row list still crosses
    // the rounding borders at 2, 3, 57 and 58 minutes.
    expectPhrases("German", {
                                {10, 0, "zehn uhr"},
                                {10, 5, "fünf nach zehn"},
                                {10, 10, "zehn nach zehn"},
                                {10, 15, "viertel nach zehn"},
                                {10, 20, "zehn vor halb elf"},
                                {10, 25, "fünf vor halb elf"},
                                {10, 30, "halb elf"},
                                {10, 35, "fünf nach halb elf"},
                                {10, 40, "zehn nach halb elf"},
                                {10, 45, "viertel vor elf"},
                                {10, 50, "zehn vor elf"},
                                {10, 55, "fünf vor elf"},
                                {10, 2, "zehn uhr"},
                                {10, 3, "fünf nach zehn"},
                                {10, 57, "fünf vor elf"},
                                {10, 58, "elf uhr"},
                                {11, 58, "mittag"},
                                {12, 0, "mittag"},
                                {12, 2, "mittag"},
                                {12, 30, "halb eins"},
                                {23, 58, "mitternacht"},
                                {0, 2, "mitternacht"},
                                {0, 3, "fünf nach zwölf"},
                            });
}

// Only 25, 30 and 35 minutes lean on the half hour in this language; 20 and 40 count from the full
// hour, unlike in German. A full hour is the bare number, noon is simply "tolv", and midnight
// alone has its own name.
TEST_F(LanguageTest, FuzzySwedish) {
    useShipped("sv");
    expectPhrases("Swedish", {
                                 {10, 0, "tio"},
                                 {10, 5, "fem över tio"},
                                 {10, 10, "tio över tio"},
                                 {10, 15, "kvart över tio"},
                                 {10, 20, "tjugo över tio"},
                                 {10, 25, "fem i halv elva"},
                                 {10, 30, "halv elva"},
                                 {10, 35, "fem över halv elva"},
                                 {10, 40, "tjugo i elva"},
                                 {10, 45, "kvart i elva"},
                                 {10, 50, "tio i elva"},
                                 {10, 55, "fem i elva"},
                                 {10, 2, "tio"},
                                 {10, 3, "fem över tio"},
                                 {10, 58, "elva"},
                                 {11, 58, "tolv"},
                                 {12, 0, "tolv"},
                                 {12, 2, "tolv"},
                                 {23, 58, "midnatt"},
                                 {0, 0, "midnatt"},
                                 {0, 30, "halv ett"},
                             });
    // Follows the path from a format text to the phrase: the pattern is preprocessed first, and
    // formatTime takes the result. The capitals of the pattern carry over to the phrase, and the Ö
    // shows that this works beyond ASCII.
    EXPECT_EQ(
        s(Formatter::formatTime(Date(2009, 3, 3, 10, 5), Formatter::preprocessTimeFormat("FUZZY"))),
        "FEM ÖVER TIO");
}

// Without phrases of its own a language keeps the English sentence and fills in number words from
// its table. For 10:25 the twenty and the five are joined by a hyphen, giving "venti-cinque past
// dieci".
TEST_F(LanguageTest, FuzzyOtherLanguagesUseEnglishPhrasesWithTheirNumbers) {
    useShipped("it");
    expectPhrases("Italian", {{10, 25, "venti-cinque past dieci"},
                              {12, 0, "twelve noon"},
                              {0, 0, "midnight"},
                              {10, 45, "quarter to undici"}});
    // Replaces the Italian table, so the rows above have to be checked before this call.
    useShipped("nl");
    expectPhrases("Dutch", {{9, 0, "negen o'clock"}});
    useShipped("pt_BR");
    expectPhrases("Brazilian Portuguese", {{10, 35, "vinte-cinco to onze"}});
    // The language name decides, whatever its case.
    useRulesOf("GERMAN", {{"Languages.kTen", "zehn"}, {"Languages.kEleven", "elf"}});
    // The table holds just the two number words, so "vor halb" must come from the rules picked by
    // the language name.
    expectPhrases("GERMAN", {{10, 20, "zehn vor halb elf"}});
}
