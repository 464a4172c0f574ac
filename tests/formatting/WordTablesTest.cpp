/*
 * Compares the language tables that ship with the program with the lists kept here. One test reads
 * each listed table file and checks its keys, another formats a date with each language's default
 * formats, and the last holds the English table against the words built into the code. Counts are
 * compared as well, so a new key or language has to be entered in kKeys or kShipped too.
 */
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "LanguageFixture.h"
#include "formatting/Formatter.h"
#include "formatting/Languages.h"
#include "platform/Resources.h"

using platform::Date;

namespace {

// Names without the "Languages." prefix that they carry in the tables. The list must be exact in
// both directions, as a missing key and an extra one both fail the test.
const char* const kKeys[] = {
    "kSunday",
    "kMonday",
    "kTuesday",
    "kWednesday",
    "kThursday",
    "kFriday",
    "kSaturday",
    "kJanuary",
    "kFebruary",
    "kMarch",
    "kApril",
    "kMay",
    "kJune",
    "kJuly",
    "kAugust",
    "kSeptember",
    "kOctober",
    "kNovember",
    "kDecember",
    "kOne",
    "kTwo",
    "kThree",
    "kFour",
    "kFive",
    "kSix",
    "kSeven",
    "kEight",
    "kNine",
    "kTen",
    "kEleven",
    "kTwelve",
    "kThirteen",
    "kFourteen",
    "kFifteen",
    "kSixteen",
    "kSeventeen",
    "kEighteen",
    "kNineteen",
    "kTwenty",
    "kLanguage",
    "kDefaultDateFormat",
    "kWeekBeginsOnMonday",
    "kDefaultTooltipDateFormat",
    "kWeekShortName",
};

// What is expected of one table. The week setting is kept as the text "true" or "false", the form
// in which the table returns it.
struct Shipped {
    const char* code;
    const char* language;
    const char* weekBeginsOnMonday;
    const char* dateText;     // the default date format on Tuesday 3 March 2009
    const char* tooltipText;  // the default tool-tip date format then
};

const Shipped kShipped[] = {
    {"en", "English", "false", "03/03/09", "Tuesday 03/03/09"},
    {"fr", "French", "true", "03/03/09", "mardi 3 mars 2009"},
    {"de", "German", "true", "03.03.09", "Dienstag, 3. März 2009"},
    {"it", "Italian", "true", "03/03/09", "martedì 3 marzo 2009"},
    {"es", "Spanish", "true", "03/03/09", "martes, 3 de marzo de 2009"},
    {"nl", "Dutch", "true", "03-03-09", "dinsdag 3 maart 2009"},
    {"nb", "Norwegian", "true", "03.03.09", "tirsdag 3. mars 2009"},
    {"da", "Danish", "true", "03.03.09", "tirsdag den 3. marts 2009"},
    {"pt_BR", "Brazilian Portuguese", "false", "03/03/09", "terça-feira, 3 de março de 2009"},
    {"sv", "Swedish", "true", "2009-03-03", "tisdag 3 mars 2009"},
};

// Gives the table's path in the current resource folder; "pt_BR" leads to languages/pt_BR.plist.
QString tableFile(const char* code) {
    return platform::Resources::path(QStringLiteral("languages/%1.plist").arg(code));
}

}  // namespace

TEST_F(LanguageTest, EveryShippedTableIsWellFormedAndComplete) {
    for (const auto& lang : kShipped) {
        const QString file = tableFile(lang.code);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(file);
        // The reader reports a fault only on reaching it, so the file is read to its end. A fault
        // also ends the loop, because atEnd() is then true.
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << lang.code << ": " << s(xml.errorString());

        const auto table = platform::Localization::loadTable(file);
        for (const char* key : kKeys) {
            const QString full = QStringLiteral("Languages.") + QLatin1String(key);
            // value() returns an empty text for an absent key, so this one check covers absent and
            // empty words.
            EXPECT_FALSE(table.value(full).isEmpty()) << lang.code << " lacks " << key;
        }
        // The loop has shown that the listed keys are present, so an equal count leaves no room
        // for others.
        EXPECT_EQ(table.size(), qsizetype(std::size(kKeys))) << lang.code << " has stray keys";
        EXPECT_EQ(s(table.value("Languages.kLanguage")), lang.language);
        EXPECT_EQ(s(table.value("Languages.kWeekBeginsOnMonday")), lang.weekBeginsOnMonday);
    }
    // No table is shipped that the list above does not know.
    const QStringList files = QDir(platform::Resources::path(QStringLiteral("languages")))
                                  .entryList({QStringLiteral("*.plist")}, QDir::Files);
    // Every listed file was opened above, so an equal count means that there is no further one.
    EXPECT_EQ(files.size(), qsizetype(std::size(kShipped)));
}

TEST_F(LanguageTest, ShippedDefaultFormatsReadAsIntended) {
    // The one-digit day and month show whether a format pads: "03.03.09" against "3. März 2009".
    const Date tuesday(2009, 3, 3, 14, 7);
    for (const auto& lang : kShipped) {
        useShipped(lang.code);
        EXPECT_EQ(s(Languages::languageName()), lang.language) << lang.code;
        // A table's format has to be preprocessed before formatDate can take it. Both defaults go
        // through the same two steps.
        const QString dateFormat = Formatter::preprocessDateFormat(Languages::defaultDateFormat());
        const QString tipFormat =
            Formatter::preprocessDateFormat(Languages::defaultTooltipDateFormat());
        EXPECT_EQ(s(Formatter::formatDate(tuesday, dateFormat)), lang.dateText) << lang.code;
        EXPECT_EQ(s(Formatter::formatDate(tuesday, tipFormat)), lang.tooltipText) << lang.code;
    }
}

TEST_F(LanguageTest, EnglishTableMatchesTheBuiltInDefaults) {
    const auto table = platform::Localization::loadTable(tableFile("en"));
    // Clears the words in force, so the calls below answer with their built-in defaults. The
    // loaded table is a separate value and stays as it was.
    platform::Localization::setTable({});
    EXPECT_EQ(table.value("Languages.kMonday"), Languages::monday());
    EXPECT_EQ(table.value("Languages.kDecember"), Languages::december());
    EXPECT_EQ(table.value("Languages.kTwenty"), Languages::twenty());
    EXPECT_EQ(table.value("Languages.kDefaultDateFormat"), Languages::defaultDateFormat());
    EXPECT_EQ(table.value("Languages.kDefaultTooltipDateFormat"),
              Languages::defaultTooltipDateFormat());
    EXPECT_EQ(table.value("Languages.kWeekShortName"), Languages::weekShortName());
}
