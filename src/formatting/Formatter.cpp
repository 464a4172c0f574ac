#include "formatting/Formatter.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "formatting/Dates.h"
#include "formatting/FormatterHooks.h"
#include "formatting/Languages.h"
#include "platform/OutsideText.h"

namespace Formatter {

namespace {

constexpr QChar kBackslash = QLatin1Char('\\');

// Number of UTF-16 units that the first n characters take.
qsizetype unitsOfChars(const QString& s, qsizetype from, int n) {
    qsizetype i = from;
    for (int k = 0; k < n && i < s.size(); ++k) {
        i +=
            (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
    }
    return i - from;
}

QString firstChars(const QString& s, int n) {
    return s.left(unitsOfChars(s, 0, n));
}

// Title form: words are separated by spaces only, so "twenty-five" and "o'clock" stay one word.
QString titleForm(const QString& s) {
    QString out = s.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < out.size();) {
        if (out.at(i) == QLatin1Char(' ')) {
            wordStart = true;
            ++i;
            continue;
        }
        const qsizetype n = unitsOfChars(out, i, 1);
        if (wordStart) {
            // A letter's upper form may be longer than the letter itself (German sharp s).
            const QString upper = QStringView(out).sliced(i, n).toString().toUpper();
            out.replace(i, n, upper);
            i += upper.size();
        } else {
            i += n;
        }
        wordStart = false;
    }
    return out;
}

enum class Form { Lower, Title, Upper };

QString cased(const QString& s, Form form) {
    switch (form) {
        case Form::Lower:
            return s.toLower();
        case Form::Title:
            return titleForm(s);
        case Form::Upper:
            return s.toUpper();
    }
    return s;
}

QString number(int64_t n, int width) {
    QString digits = QString::number(n);
    if (digits.size() < width) digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return digits;
}

int32_t currentWeek(const platform::Date& date) {
    const FormatterHooks& hooks = FormatterHooks::instance();
    const bool monday =
        hooks.weekBeginsOnMonday ? hooks.weekBeginsOnMonday() : Languages::weekBeginsOnMonday();
    const int32_t rule = hooks.calendarWeekRule ? hooks.calendarWeekRule() : Dates::firstThursday;
    const int32_t startMonth = hooks.calendarWeekStartMonth ? hooks.calendarWeekStartMonth() : 1;
    return Dates::getCalendarWeek(date, static_cast<Dates::CalendarWeekRules>(rule), startMonth,
                                  monday ? 2 : 1);
}

// The moment a text is made for: its numbers, and its words looked up once per text.
class Moment {
  public:
    explicit Moment(const platform::Date& date) : date_(date) {}

    int hour() { return date_.hour(); }
    int hour12() { return to12Hour(date_.hour()); }
    int minute() { return date_.minute(); }
    int second() { return date_.second(); }
    int day() { return date_.day(); }
    int month() { return date_.month(); }
    int year() { return date_.year(); }
    int yearOfCentury() { return date_.year() % 100; }
    int dayOfYear() { return date_.dayOfYear(); }
    int week() { return currentWeek(date_); }
    bool afternoon() { return date_.hour() >= 12; }

    const QString& weekdayName() {
        return once(weekday_, [&] { return Languages::getWeekday(date_.dayOfWeek()); });
    }
    const QString& monthName() {
        return once(month_, [&] { return Languages::getMonth(date_.month()); });
    }
    const QString& shortMonthName() {
        return once(shortMonth_, [&] { return Languages::getTruncatedMonth(date_.month(), 3); });
    }
    const QString& dayUnit() {
        return once(dayUnit_, [&] { return Languages::getDayUnit(date_.day()); });
    }
    const QString& fuzzyTime() {
        return once(fuzzy_, [&] { return getFuzzyTime(date_); });
    }

  private:
    template <typename Make>
    static const QString& once(std::optional<QString>& slot, Make&& make) {
        if (!slot) slot = make();
        return *slot;
    }

    const platform::Date& date_;
    std::optional<QString> weekday_, month_, shortMonth_, dayUnit_, fuzzy_;
};

using Writer = void (*)(Moment&, QString&);

// A number of the moment, padded with zeros to at least `Width` digits.
template <int (Moment::*Field)(), int Width>
void digits(Moment& m, QString& out) {
    out += number((m.*Field)(), Width);
}

// A word of the moment in one case form, cut to its first `Chars` characters when not 0.
template <const QString& (Moment::*Word)(), Form F, int Chars = 0>
void word(Moment& m, QString& out) {
    const QString& w = (m.*Word)();
    out += cased(Chars ? firstChars(w, Chars) : w, F);
}

// "am"/"pm" in the spelling the user chose; the hour picks which of the two.
template <int Spelling>
void amPm(Moment& m, QString& out) {
    static constexpr const char* kSpellings[][2] = {
        {"am", "pm"}, {"AM", "PM"}, {"a.m.", "p.m."}, {"A.M.", "P.M."}};
    out += QLatin1String(kSpellings[Spelling][m.afternoon() ? 1 : 0]);
}

// One token of a dialect: the ways the user writes it, the letter of its code, what it shows
// and the refresh unit that output needs.
struct Token {
    std::initializer_list<const char*> spellings;
    char code;
    Writer write;
    Globals::RefreshPeriod unit;
};

using M = Moment;
using G = Globals::RefreshPeriod;
constexpr Form kLower = Form::Lower, kTitle = Form::Title, kUpper = Form::Upper;

// The time dialect, in the order its tokens are replaced: a longer token comes before the
// shorter ones it contains.
constexpr std::array<Token, 24> kTimeTokens{{
    {{"24"}, '1', digits<&M::hour, 2>, G::everyHour},
    {{"2"}, '2', digits<&M::hour, 0>, G::everyHour},
    {{"am", "pm"}, '3', amPm<0>, G::everyHalfDay},
    {{"AM", "PM"}, '4', amPm<1>, G::everyHalfDay},
    {{"a.m.", "p.m."}, '5', amPm<2>, G::everyHalfDay},
    {{"A.M.", "P.M."}, '6', amPm<3>, G::everyHalfDay},
    {{"HH"}, '7', digits<&M::hour12, 2>, G::everyHour},
    {{"H"}, '8', digits<&M::hour12, 0>, G::everyHour},
    {{"MM"}, '9', digits<&M::minute, 2>, G::everyMinute},
    {{"M"}, 'A', digits<&M::minute, 0>, G::everyMinute},
    {{"SS"}, 'B', digits<&M::second, 2>, G::everySecond},
    {{"S"}, 'C', digits<&M::second, 0>, G::everySecond},
    {{"weekday"}, 'D', word<&M::weekdayName, kLower>, G::everyDay},
    {{"Weekday"}, 'E', word<&M::weekdayName, kTitle>, G::everyDay},
    {{"WEEKDAY"}, 'F', word<&M::weekdayName, kUpper>, G::everyDay},
    {{"day"}, 'G', word<&M::weekdayName, kLower, 3>, G::everyDay},
    {{"Day"}, 'H', word<&M::weekdayName, kTitle, 3>, G::everyDay},
    {{"DAY"}, 'I', word<&M::weekdayName, kUpper, 3>, G::everyDay},
    {{"da"}, 'J', word<&M::weekdayName, kLower, 2>, G::everyDay},
    {{"Da"}, 'K', word<&M::weekdayName, kTitle, 2>, G::everyDay},
    {{"DA"}, 'L', word<&M::weekdayName, kUpper, 2>, G::everyDay},
    {{"fuzzy"}, 'M', word<&M::fuzzyTime, kLower>, G::everyFiveMinutes},
    {{"Fuzzy"}, 'N', word<&M::fuzzyTime, kTitle>, G::everyFiveMinutes},
    {{"FUZZY"}, 'O', word<&M::fuzzyTime, kUpper>, G::everyFiveMinutes},
}};

// The date dialect. Its texts are redrawn once a day, whatever they show. The code "\D" is
// left out so that the day tokens, all beginning with D, come after the weekday codes.
constexpr std::array<Token, 28> kDateTokens{{
    {{"month"}, '1', word<&M::monthName, kLower>, G::everyDay},
    {{"Month"}, '2', word<&M::monthName, kTitle>, G::everyDay},
    {{"MONTH"}, '3', word<&M::monthName, kUpper>, G::everyDay},
    {{"mon"}, '4', word<&M::shortMonthName, kLower>, G::everyDay},
    {{"Mon"}, '5', word<&M::shortMonthName, kTitle>, G::everyDay},
    {{"MON"}, '6', word<&M::shortMonthName, kUpper>, G::everyDay},
    {{"weekday"}, '7', word<&M::weekdayName, kLower>, G::everyDay},
    {{"Weekday"}, '8', word<&M::weekdayName, kTitle>, G::everyDay},
    {{"WEEKDAY"}, '9', word<&M::weekdayName, kUpper>, G::everyDay},
    {{"day"}, 'A', word<&M::weekdayName, kLower, 3>, G::everyDay},
    {{"Day"}, 'B', word<&M::weekdayName, kTitle, 3>, G::everyDay},
    {{"DAY"}, 'C', word<&M::weekdayName, kUpper, 3>, G::everyDay},
    {{"da"}, 'E', word<&M::weekdayName, kLower, 2>, G::everyDay},
    {{"Da"}, 'F', word<&M::weekdayName, kTitle, 2>, G::everyDay},
    {{"DA"}, 'G', word<&M::weekdayName, kUpper, 2>, G::everyDay},
    {{"DD"}, 'H', digits<&M::day, 2>, G::everyDay},
    {{"D"}, 'I', digits<&M::day, 0>, G::everyDay},
    {{"YYYY"}, 'J', digits<&M::year, 4>, G::everyDay},
    {{"YY"}, 'K', digits<&M::yearOfCentury, 2>, G::everyDay},
    {{"MM"}, 'L', digits<&M::month, 2>, G::everyDay},
    {{"M"}, 'M', digits<&M::month, 0>, G::everyDay},
    {{"th"}, 'N', word<&M::dayUnit, kLower>, G::everyDay},
    {{"Th"}, 'O', word<&M::dayUnit, kTitle>, G::everyDay},
    {{"TH"}, 'P', word<&M::dayUnit, kUpper>, G::everyDay},
    {{"WW"}, 'Q', digits<&M::week, 2>, G::everyDay},
    {{"W"}, 'R', digits<&M::week, 0>, G::everyDay},
    {{"ddd"}, 'S', digits<&M::dayOfYear, 3>, G::everyDay},
    {{"d"}, 'T', digits<&M::dayOfYear, 0>, G::everyDay},
}};

// The token of a code letter, or nullptr when the dialect has none.
template <std::size_t N>
const Token* tokenOfCode(const std::array<Token, N>& tokens, QChar letter) {
    for (const Token& t : tokens)
        if (letter == QLatin1Char(t.code)) return &t;
    return nullptr;
}

bool tokenAt(const QString& text, qsizetype i, const char* token) {
    const QLatin1StringView t(token);
    return text.size() - i >= t.size() && QStringView(text).sliced(i, t.size()) == t;
}

// Replaces every occurrence of the row's tokens by its code, left to right. A backslash begins
// a code or a placeholder that earlier rows left, and those two characters are passed over
// whole: otherwise "weekday" + "ay" would read as "\D" + "ay", and the "Day" row would match
// across the code's letter and break it.
QString applyRow(const QString& text, const Token& row) {
    QString out;
    out.reserve(text.size() + 4);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == kBackslash) {
            out += QStringView(text).sliced(i, std::min<qsizetype>(2, text.size() - i));
            i += 2;
            continue;
        }
        bool matched = false;
        for (const char* token : row.spellings) {
            if (tokenAt(text, i, token)) {
                out += kBackslash;
                out += QLatin1Char(row.code);
                i += qsizetype(qstrlen(token));
                matched = true;
                break;
            }
        }
        if (!matched) out += text.at(i++);
    }
    return out;
}

template <std::size_t N>
QString preprocess(const QString& format, const std::array<Token, N>& tokens) {
    QString text = cutFormat(format);
    const QStringList chars = stripEscapedChars(text);
    for (const Token& token : tokens) text = applyRow(text, token);
    return restoreEscapedChars(text, chars);
}

// Walks the coded text once; every code is replaced by its token's output, an escaped
// backslash "\0" by a plain one. A letter the dialect does not know stays as it is.
template <std::size_t N>
QString substitute(const platform::Date& date, const QString& coded,
                   const std::array<Token, N>& tokens) {
    Moment moment(date);
    QString out;
    out.reserve(std::min(coded.size() * 2, kMaxOutputLength + 64));
    qsizetype i = 0;
    // Every step adds a word at most, so the text stops a little past the bound and is cut.
    while (i < coded.size() && out.size() <= kMaxOutputLength) {
        const QChar c = coded.at(i);
        if (c != kBackslash || i + 1 >= coded.size()) {
            out += c;
            ++i;
            continue;
        }
        const QChar letter = coded.at(i + 1);
        if (letter == QLatin1Char('0')) {
            out += kBackslash;
        } else if (const Token* token = tokenOfCode(tokens, letter)) {
            token->write(moment, out);
        } else {
            out += QStringView(coded).sliced(i, 2);
        }
        i += 2;
    }
    return out.size() > kMaxOutputLength ? cutText(out, kMaxOutputLength) : out;
}

}  // namespace

QString cutText(const QString& text, qsizetype length) {
    return platform::OutsideText::cut(text, length);
}

QStringList stripEscapedChars(QString& format) {
    QStringList chars;
    QString out;
    out.reserve(format.size());
    qsizetype i = 0;
    while (i < format.size()) {
        if (format.at(i) != kBackslash) {
            out += format.at(i++);
            continue;
        }
        const qsizetype n = i + 1 < format.size() ? unitsOfChars(format, i + 1, 1) : 0;
        chars << format.mid(i + 1, n);
        out += kBackslash;
        out += kBackslash;
        i += 1 + n;
    }
    format = out;
    return chars;
}

QString restoreEscapedChars(const QString& coded, const QStringList& chars) {
    QString out;
    out.reserve(coded.size());
    qsizetype next = 0;
    qsizetype i = 0;
    while (i < coded.size()) {
        const bool pair =
            coded.at(i) == kBackslash && i + 1 < coded.size() && coded.at(i + 1) == kBackslash;
        if (pair && next < chars.size()) {
            const QString& ch = chars.at(next++);
            out += ch == QString(kBackslash) ? QStringLiteral("\\0") : ch;
            i += 2;
        } else if (coded.at(i) == kBackslash) {
            // A code: both characters stay together.
            out += QStringView(coded).sliced(i, std::min<qsizetype>(2, coded.size() - i));
            i += 2;
        } else {
            out += coded.at(i++);
        }
    }
    return out;
}

QString preprocessTimeFormat(const QString& format) {
    return preprocess(format, kTimeTokens);
}

QString preprocessDateFormat(const QString& format) {
    return preprocess(format, kDateTokens);
}

int32_t to12Hour(int32_t hour) {
    const int32_t h = hour % 12;
    return h == 0 ? 12 : h;
}

QString formatTime(const platform::Date& date, const QString& coded) {
    return substitute(date, coded, kTimeTokens);
}

QString formatDate(const platform::Date& date, const QString& coded) {
    return substitute(date, coded, kDateTokens);
}

Globals::RefreshPeriod getRefreshPeriod(const QString& coded) {
    return getRefreshPeriod(coded, Globals::everyDay);
}

Globals::RefreshPeriod getRefreshPeriod(const QString& coded, Globals::RefreshPeriod ceiling) {
    // Which units the format's codes need; a code is a backslash and the letter after it.
    bool needs[Globals::everyDay + 1] = {};
    for (qsizetype i = 0; i + 1 < coded.size(); ++i) {
        if (coded.at(i) != kBackslash) continue;
        if (const Token* token = tokenOfCode(kTimeTokens, coded.at(++i))) needs[token->unit] = true;
    }
    for (int u = Globals::everySecond; u <= Globals::everyHalfDay; ++u) {
        if (ceiling == u || needs[u]) return static_cast<Globals::RefreshPeriod>(u);
    }
    return Globals::everyDay;
}

QString getFuzzyTime(const platform::Date& date) {
    const int32_t hour = date.hour();
    int32_t h = to12Hour(hour);
    int32_t next = to12Hour((hour + 1) % 24);
    // Minute / 5 never ends in .5, so adding 2 before the division rounds to the nearest.
    int32_t m = (date.minute() + 2) / 5 * 5;
    if (m == 60) {
        h = next;
        next = to12Hour((next + 1) % 24);
        m = 0;
    }
    const bool noon = hour > 10 && hour < 14;
    const auto N = [](int32_t n) { return Languages::getNumberText(n, false); };
    const auto L = [](const char* s) { return QString::fromUtf8(s); };

    const QString lang = Languages::languageName();
    const auto is = [&](const char* n) {
        return lang.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };

    if (is("French")) {
        if (m == 0) return h == 12 ? L(noon ? "midi" : "minuit") : N(h) + L(" heures");
        if (m == 15) return N(h) + L(" heures et quart");
        if (m == 30) return N(h) + L(" heures et demi");
        if (m == 45) return N(next) + L(" heures moins le quart");
        if (m < 30) return N(h) + L(" heures ") + N(m);
        return N(next) + L(" heures moins ") + N(60 - m);
    }
    if (is("German")) {
        if (m == 0) return h == 12 ? L(noon ? "mittag" : "mitternacht") : N(h) + L(" uhr");
        if (m == 15) return L("viertel nach ") + N(h);
        if (m == 30) return L("halb ") + N(next);
        if (m == 45) return L("viertel vor ") + N(next);
        if (m < 15) return N(m) + L(" nach ") + N(h);
        if (m < 30) return N(30 - m) + L(" vor halb ") + N(next);
        if (m < 45) return N(m - 30) + L(" nach halb ") + N(next);
        return N(60 - m) + L(" vor ") + N(next);
    }
    if (is("Swedish")) {
        if (m == 0) return h == 12 && !noon ? L("midnatt") : N(h);
        if (m == 15) return L("kvart över ") + N(h);
        if (m == 25) return L("fem i halv ") + N(next);
        if (m == 30) return L("halv ") + N(next);
        if (m == 35) return L("fem över halv ") + N(next);
        if (m == 45) return L("kvart i ") + N(next);
        if (m < 30) return N(m) + L(" över ") + N(h);
        return N(60 - m) + L(" i ") + N(next);
    }
    if (m == 0) return h == 12 ? L(noon ? "twelve noon" : "midnight") : N(h) + L(" o'clock");
    if (m == 15) return L("quarter past ") + N(h);
    if (m == 30) return L("half past ") + N(h);
    if (m == 45) return L("quarter to ") + N(next);
    if (m < 30) return N(m) + L(" past ") + N(h);
    return N(60 - m) + L(" to ") + N(next);
}

}  // namespace Formatter
