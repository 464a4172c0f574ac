/*
 * Turns numbers and dates into words of the current language. The plain accessors each fetch one
 * text through word(), and the tables below them hold pointers to those accessors rather than
 * finished strings, so a word is looked up only when a getter picks it. Where languages differ in
 * grammar and not just in vocabulary (short months, day endings, joined numbers), the getters
 * branch on currentLang(), which is itself derived from a looked-up text. Nothing is cached here.
 * Numbers that have no word mostly come back as an empty string.
 */
#include "formatting/Languages.h"

#include "platform/Localization.h"

namespace Languages {

namespace {
// The key is read as Latin-1 but the default as UTF-8, so only the default may hold characters
// beyond Latin-1.
QString word(const char* key, const char* english) {
    return platform::Localization::lookup(QLatin1String(key), QString::fromUtf8(english));
}
}  // namespace

QString sunday() {
    return word("Languages.kSunday", "Sunday");
}
QString monday() {
    return word("Languages.kMonday", "Monday");
}
QString tuesday() {
    return word("Languages.kTuesday", "Tuesday");
}
QString wednesday() {
    return word("Languages.kWednesday", "Wednesday");
}
QString thursday() {
    return word("Languages.kThursday", "Thursday");
}
QString friday() {
    return word("Languages.kFriday", "Friday");
}
QString saturday() {
    return word("Languages.kSaturday", "Saturday");
}
QString january() {
    return word("Languages.kJanuary", "January");
}
QString february() {
    return word("Languages.kFebruary", "February");
}
QString march() {
    return word("Languages.kMarch", "March");
}
QString april() {
    return word("Languages.kApril", "April");
}
QString may() {
    return word("Languages.kMay", "May");
}
QString june() {
    return word("Languages.kJune", "June");
}
QString july() {
    return word("Languages.kJuly", "July");
}
QString august() {
    return word("Languages.kAugust", "August");
}
QString september() {
    return word("Languages.kSeptember", "September");
}
QString october() {
    return word("Languages.kOctober", "October");
}
QString november() {
    return word("Languages.kNovember", "November");
}
QString december() {
    return word("Languages.kDecember", "December");
}
QString one() {
    return word("Languages.kOne", "one");
}
QString two() {
    return word("Languages.kTwo", "two");
}
QString three() {
    return word("Languages.kThree", "three");
}
QString four() {
    return word("Languages.kFour", "four");
}
QString five() {
    return word("Languages.kFive", "five");
}
QString six() {
    return word("Languages.kSix", "six");
}
QString seven() {
    return word("Languages.kSeven", "seven");
}
QString eight() {
    return word("Languages.kEight", "eight");
}
QString nine() {
    return word("Languages.kNine", "nine");
}
QString ten() {
    return word("Languages.kTen", "ten");
}
QString eleven() {
    return word("Languages.kEleven", "eleven");
}
QString twelve() {
    return word("Languages.kTwelve", "twelve");
}
QString thirteen() {
    return word("Languages.kThirteen", "thirteen");
}
QString fourteen() {
    return word("Languages.kFourteen", "fourteen");
}
QString fifteen() {
    return word("Languages.kFifteen", "fifteen");
}
QString sixteen() {
    return word("Languages.kSixteen", "sixteen");
}
QString seventeen() {
    return word("Languages.kSeventeen", "seventeen");
}
QString eighteen() {
    return word("Languages.kEighteen", "eighteen");
}
QString nineteen() {
    return word("Languages.kNineteen", "nineteen");
}
QString twenty() {
    return word("Languages.kTwenty", "twenty");
}
QString languageName() {
    return word("Languages.kLanguage", "English");
}
QString defaultDateFormat() {
    return word("Languages.kDefaultDateFormat", "DD/MM/YY");
}
// Only "false", in any letter case, means no; every other text, even an empty one, counts as yes.
bool weekBeginsOnMonday() {
    return word("Languages.kWeekBeginsOnMonday", "false")
               .compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}
QString defaultTooltipDateFormat() {
    return word("Languages.kDefaultTooltipDateFormat", "Weekday DD/MM/YY");
}
QString weekShortName() {
    return word("Languages.kWeekShortName", "WK");
}

namespace {

using Word = QString (*)();

// January sits at index 0, so callers subtract 1 from the month.
constexpr Word kMonths[] = {january, february, march,     april,   may,      june,
                            july,    august,   september, october, november, december};
// Sunday comes first: day 1 is Sunday and day 7 is Saturday.
constexpr Word kWeekdays[] = {sunday, monday, tuesday, wednesday, thursday, friday, saturday};
// Starts at one, not zero: the word for n is at n - 1.
constexpr Word kOnes[] = {one, two, three, four, five, six, seven, eight, nine};
// Starts at ten, so the last digit is the index: 10 is at 0 and 19 at 9.
constexpr Word kTeens[] = {ten,     eleven,  twelve,    thirteen, fourteen,
                           fifteen, sixteen, seventeen, eighteen, nineteen};
// Only twenty is localised; the fuzzy phrases never need the higher tens.
constexpr const char* kTens[] = {"thirty",  "forty",  "fifty", "sixty",
                                 "seventy", "eighty", "ninety"};

// The languages whose rules differ from English; anything unrecognised counts as English.
enum class Lang { English, French, German, Italian, Spanish, Dutch, Swedish };

// Compares the looked-up language name without regard to case. It runs at each call, so a changed
// name takes effect at the next text.
Lang currentLang() {
    const QString name = languageName();
    const auto is = [&](const char* n) {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    if (is("French")) return Lang::French;
    if (is("German")) return Lang::German;
    if (is("Italian")) return Lang::Italian;
    if (is("Spanish")) return Lang::Spanish;
    if (is("Dutch")) return Lang::Dutch;
    if (is("Swedish")) return Lang::Swedish;
    return Lang::English;
}

// The first n characters; a character outside the basic plane is never split.
QString leftChars(const QString& s, int32_t n) {
    qsizetype i = 0;
    for (int32_t k = 0; k < n && i < s.size(); ++k) {
        // A high surrogate takes the unit after it along and the two count as one character. The
        // size check keeps i within the string when the text ends in a lone high surrogate.
        const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size();
        i += pair ? 2 : 1;
    }
    return s.left(i);
}

// The ending depends on the whole day, not on its last digit: 1 gives "r" but 21 and 31 give "ro",
// and 2 gives "do" but 12 gives "mo". A day outside 1..31 gets no ending.
QString spanishSuffix(int32_t day) {
    switch (day) {
        case 1:
            return QStringLiteral("r");
        case 2:
        case 22:
            return QStringLiteral("do");
        case 3:
        case 13:
        case 21:
        case 23:
        case 31:
            return QStringLiteral("ro");
        case 4:
        case 5:
        case 6:
        case 14:
        case 15:
        case 16:
        case 24:
        case 25:
        case 26:
            return QStringLiteral("to");
        case 7:
        case 10:
        case 11:
        case 12:
        case 17:
        case 20:
        case 27:
        case 30:
            return QStringLiteral("mo");
        case 8:
        case 18:
        case 19:
        case 28:
            return QStringLiteral("vo");
        case 9:
        case 29:
            return QStringLiteral("no");
        default:
            return QString();
    }
}

// 11, 12 and 13 fall to the default and get "th", although 1, 2 and 3 have endings of their own.
// Listing the days is enough because none goes past 31.
QString englishSuffix(int32_t day) {
    switch (day) {
        case 1:
        case 21:
        case 31:
            return QStringLiteral("st");
        case 2:
        case 22:
            return QStringLiteral("nd");
        case 3:
        case 23:
            return QStringLiteral("rd");
        default:
            return QStringLiteral("th");
    }
}

}  // namespace

// Months count from 1; a number outside 1..12 gives an empty string instead of reading past the
// table.
QString getMonth(int32_t month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1]() : QString();
}

QString getWeekday(int32_t day) {
    // Weeks that begin on Monday ask for Sunday as day 8.
    if (day > 7) day -= 7;
    // Just one week was taken off, so 8 becomes 1 (Sunday) and 14 becomes 7, while 15 becomes 8
    // and gives an empty string, as do 0 and negative days.
    return day >= 1 && day <= 7 ? kWeekdays[day - 1]() : QString();
}

// The exceptions apply to length 3 alone; other lengths are cut from the full name, and a month
// outside 1..12 stays empty.
QString getTruncatedMonth(int32_t month, int32_t length) {
    if (length == 3) {
        // The customary short forms that a plain cut would get wrong.
        const Lang lang = currentLang();
        if (lang == Lang::Dutch && month == 3) return QStringLiteral("mrt");
        // A plain cut would turn both juin and juillet into "jui", leaving June and July alike.
        if (lang == Lang::French && month == 6) return QStringLiteral("jun");
        if (lang == Lang::French && month == 7) return QStringLiteral("jul");
    }
    return leftChars(getMonth(month), length);
}

// The ending that follows a day number, as in 1 and "st". It may be empty, as it is for Italian.
// Languages without a case of their own take the English endings.
QString getDayUnit(int32_t day) {
    switch (currentLang()) {
        case Lang::French:
            return day == 1 ? QStringLiteral("er") : QString::fromUtf8("ème");
        case Lang::German:
            return QStringLiteral(".");
        case Lang::Italian:
            return QString();
        case Lang::Spanish:
            return spanishSuffix(day);
        default:
            return englishSuffix(day);
    }
}

// Builds the words for 0..99 from a tens part, a joiner and a ones part: 42 gives "forty", "-" and
// "two". With allowZero a missing tens digit is spoken, so 7 becomes "zero-seven" and 0 becomes
// "zero"; without it they become "seven" and an empty string.
QString getNumberText(int32_t n, bool allowZero) {
    const int32_t tens = n / 10;
    const int32_t ones = n % 10;
    // 10..19 are single words, so they leave before any joining.
    if (tens == 1) return kTeens[ones]();

    QString text;
    if (tens == 0 && allowZero) text = QStringLiteral("zero");
    if (tens == 2) text = twenty();
    if (tens >= 3 && tens <= 9) text = QLatin1String(kTens[tens - 3]);
    // Round tens such as 30 end here, before a joiner could be left hanging at the end.
    if (ones == 0) return text;
    if (!text.isEmpty()) {
        switch (currentLang()) {
            case Lang::French:
                // French puts "et" before a one, as in vingt et un, and a hyphen before the other
                // digits.
                text += ones == 1 ? QStringLiteral(" et ") : QStringLiteral("-");
                break;
            // Swedish writes the parts as one word, so nothing goes between them.
            case Lang::Swedish:
                break;
            default:
                text += QLatin1Char('-');
                break;
        }
    }
    // The remainder of a negative number is negative, and the check keeps it from indexing before
    // the table.
    return ones > 0 ? text + kOnes[ones - 1]() : text;
}

}  // namespace Languages
