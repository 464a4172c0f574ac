#include "formatting/Formatter.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "formatting/Dates.h"
#include "formatting/FormatterHooks.h"
#include "formatting/Languages.h"

namespace Formatter {

namespace {

struct Row {
    std::initializer_list<const char*> tokens;
    char code;
};

// Order matters: a longer token must come before the shorter ones it contains.
constexpr std::array<Row, 24> kTimeRows{{
    {{"24"}, '1'},           {{"2"}, '2'},
    {{"am", "pm"}, '3'},     {{"AM", "PM"}, '4'},
    {{"a.m.", "p.m."}, '5'}, {{"A.M.", "P.M."}, '6'},
    {{"HH"}, '7'},           {{"H"}, '8'},
    {{"MM"}, '9'},           {{"M"}, 'A'},
    {{"SS"}, 'B'},           {{"S"}, 'C'},
    {{"weekday"}, 'D'},      {{"Weekday"}, 'E'},
    {{"WEEKDAY"}, 'F'},      {{"day"}, 'G'},
    {{"Day"}, 'H'},          {{"DAY"}, 'I'},
    {{"da"}, 'J'},           {{"Da"}, 'K'},
    {{"DA"}, 'L'},           {{"fuzzy"}, 'M'},
    {{"Fuzzy"}, 'N'},        {{"FUZZY"}, 'O'},
}};

// "\D" is left out so that the day tokens, all beginning with D, come after the weekday codes.
constexpr std::array<Row, 28> kDateRows{{
    {{"month"}, '1'}, {{"Month"}, '2'},   {{"MONTH"}, '3'},   {{"mon"}, '4'},     {{"Mon"}, '5'},
    {{"MON"}, '6'},   {{"weekday"}, '7'}, {{"Weekday"}, '8'}, {{"WEEKDAY"}, '9'}, {{"day"}, 'A'},
    {{"Day"}, 'B'},   {{"DAY"}, 'C'},     {{"da"}, 'E'},      {{"Da"}, 'F'},      {{"DA"}, 'G'},
    {{"DD"}, 'H'},    {{"D"}, 'I'},       {{"YYYY"}, 'J'},    {{"YY"}, 'K'},      {{"MM"}, 'L'},
    {{"M"}, 'M'},     {{"th"}, 'N'},      {{"Th"}, 'O'},      {{"TH"}, 'P'},      {{"WW"}, 'Q'},
    {{"W"}, 'R'},     {{"ddd"}, 'S'},     {{"d"}, 'T'},
}};

constexpr QChar kBackslash = QLatin1Char('\\');

bool tokenAt(const QString& text, qsizetype i, const char* token) {
    const QLatin1StringView t(token);
    return text.size() - i >= t.size() && QStringView(text).sliced(i, t.size()) == t;
}

// Replaces every occurrence of the row's tokens by its code, left to right. A backslash begins
// a code or a placeholder that earlier rows left, and those two characters are passed over
// whole: otherwise "weekday" + "ay" would read as "\D" + "ay", and the "Day" row would match
// across the code's letter and break it.
QString applyRow(const QString& text, const Row& row) {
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
        for (const char* token : row.tokens) {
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
QString preprocess(const QString& format, const std::array<Row, N>& rows) {
    QString text = cutFormat(format);
    const QStringList chars = stripEscapedChars(text);
    for (const Row& row : rows) text = applyRow(text, row);
    return restoreEscapedChars(text, chars);
}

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

// Walks the coded text once; every code is replaced by what `output` gives for its letter, an
// escaped backslash "\0" by a plain one. A letter the dialect does not know stays as it is.
template <typename Output>
QString substitute(const QString& coded, Output&& output) {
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
        const char letter = coded.at(i + 1).toLatin1();
        if (letter == '0') {
            out += kBackslash;
        } else if (!output(letter, out)) {
            out += QStringView(coded).sliced(i, 2);
        }
        i += 2;
    }
    return out.size() > kMaxOutputLength ? cutText(out, kMaxOutputLength) : out;
}

QString amPm(int hour, const char* am, const char* pm) {
    return QLatin1String(hour < 12 ? am : pm);
}

int32_t currentWeek(const platform::Date& date) {
    const FormatterHooks& hooks = FormatterHooks::instance();
    const bool monday = hooks.weekBeginsOnMonday
                            ? hooks.weekBeginsOnMonday()
                            : Languages::kWeekBeginsOnMonday().compare(QLatin1String("false"),
                                                                       Qt::CaseInsensitive) != 0;
    const int32_t rule = hooks.calendarWeekRule ? hooks.calendarWeekRule() : Dates::firstThursday;
    const int32_t startMonth = hooks.calendarWeekStartMonth ? hooks.calendarWeekStartMonth() : 1;
    return Dates::getCalendarWeek(date, static_cast<Dates::CalendarWeekRules>(rule), startMonth,
                                  monday ? 2 : 1);
}

}  // namespace

QString cutText(const QString& text, qsizetype length) {
    if (text.size() <= length) return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(std::max<qsizetype>(length, 0));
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
    return preprocess(format, kTimeRows);
}

QString preprocessDateFormat(const QString& format) {
    return preprocess(format, kDateRows);
}

int32_t to12Hour(int32_t hour) {
    const int32_t h = hour % 12;
    return h == 0 ? 12 : h;
}

QString formatTime(const platform::Date& date, const QString& coded) {
    QString weekday;
    bool haveWeekday = false;
    const auto wd = [&]() -> const QString& {
        if (!haveWeekday) {
            weekday = Languages::getWeekday(date.dayOfWeek());
            haveWeekday = true;
        }
        return weekday;
    };
    QString fuzzy;
    bool haveFuzzy = false;
    const auto fz = [&]() -> const QString& {
        if (!haveFuzzy) {
            fuzzy = getFuzzyTime(date);
            haveFuzzy = true;
        }
        return fuzzy;
    };
    const int hour = date.hour();
    return substitute(coded, [&](char letter, QString& out) {
        switch (letter) {
            case '1':
                out += number(hour, 2);
                break;
            case '2':
                out += number(hour, 0);
                break;
            case '3':
                out += amPm(hour, "am", "pm");
                break;
            case '4':
                out += amPm(hour, "AM", "PM");
                break;
            case '5':
                out += amPm(hour, "a.m.", "p.m.");
                break;
            case '6':
                out += amPm(hour, "A.M.", "P.M.");
                break;
            case '7':
                out += number(to12Hour(hour), 2);
                break;
            case '8':
                out += number(to12Hour(hour), 0);
                break;
            case '9':
                out += number(date.minute(), 2);
                break;
            case 'A':
                out += number(date.minute(), 0);
                break;
            case 'B':
                out += number(date.second(), 2);
                break;
            case 'C':
                out += number(date.second(), 0);
                break;
            case 'D':
                out += cased(wd(), Form::Lower);
                break;
            case 'E':
                out += cased(wd(), Form::Title);
                break;
            case 'F':
                out += cased(wd(), Form::Upper);
                break;
            case 'G':
                out += cased(firstChars(wd(), 3), Form::Lower);
                break;
            case 'H':
                out += cased(firstChars(wd(), 3), Form::Title);
                break;
            case 'I':
                out += cased(firstChars(wd(), 3), Form::Upper);
                break;
            case 'J':
                out += cased(firstChars(wd(), 2), Form::Lower);
                break;
            case 'K':
                out += cased(firstChars(wd(), 2), Form::Title);
                break;
            case 'L':
                out += cased(firstChars(wd(), 2), Form::Upper);
                break;
            case 'M':
                out += cased(fz(), Form::Lower);
                break;
            case 'N':
                out += cased(fz(), Form::Title);
                break;
            case 'O':
                out += cased(fz(), Form::Upper);
                break;
            default:
                return false;
        }
        return true;
    });
}

QString formatDate(const platform::Date& date, const QString& coded) {
    QString month, shortMonth, weekday;
    bool haveMonth = false, haveShort = false, haveWeekday = false;
    const auto mo = [&]() -> const QString& {
        if (!haveMonth) month = Languages::getMonth(date.month()), haveMonth = true;
        return month;
    };
    const auto sm = [&]() -> const QString& {
        if (!haveShort)
            shortMonth = Languages::getTruncatedMonth(date.month(), 3), haveShort = true;
        return shortMonth;
    };
    const auto wd = [&]() -> const QString& {
        if (!haveWeekday) weekday = Languages::getWeekday(date.dayOfWeek()), haveWeekday = true;
        return weekday;
    };
    return substitute(coded, [&](char letter, QString& out) {
        switch (letter) {
            case '1':
                out += cased(mo(), Form::Lower);
                break;
            case '2':
                out += cased(mo(), Form::Title);
                break;
            case '3':
                out += cased(mo(), Form::Upper);
                break;
            case '4':
                out += cased(sm(), Form::Lower);
                break;
            case '5':
                out += cased(sm(), Form::Title);
                break;
            case '6':
                out += cased(sm(), Form::Upper);
                break;
            case '7':
                out += cased(wd(), Form::Lower);
                break;
            case '8':
                out += cased(wd(), Form::Title);
                break;
            case '9':
                out += cased(wd(), Form::Upper);
                break;
            case 'A':
                out += cased(firstChars(wd(), 3), Form::Lower);
                break;
            case 'B':
                out += cased(firstChars(wd(), 3), Form::Title);
                break;
            case 'C':
                out += cased(firstChars(wd(), 3), Form::Upper);
                break;
            case 'E':
                out += cased(firstChars(wd(), 2), Form::Lower);
                break;
            case 'F':
                out += cased(firstChars(wd(), 2), Form::Title);
                break;
            case 'G':
                out += cased(firstChars(wd(), 2), Form::Upper);
                break;
            case 'H':
                out += number(date.day(), 2);
                break;
            case 'I':
                out += number(date.day(), 0);
                break;
            case 'J':
                out += number(date.year(), 4);
                break;
            case 'K':
                out += number(date.year() % 100, 2);
                break;
            case 'L':
                out += number(date.month(), 2);
                break;
            case 'M':
                out += number(date.month(), 0);
                break;
            case 'N':
                out += cased(Languages::getDayUnit(date.day()), Form::Lower);
                break;
            case 'O':
                out += cased(Languages::getDayUnit(date.day()), Form::Title);
                break;
            case 'P':
                out += cased(Languages::getDayUnit(date.day()), Form::Upper);
                break;
            case 'Q':
                out += number(currentWeek(date), 2);
                break;
            case 'R':
                out += number(currentWeek(date), 0);
                break;
            case 'S':
                out += number(date.dayOfYear(), 3);
                break;
            case 'T':
                out += number(date.dayOfYear(), 0);
                break;
            default:
                return false;
        }
        return true;
    });
}

Globals::RefreshPeriod getRefreshPeriod(const QString& coded) {
    return getRefreshPeriod(coded, Globals::everyDay);
}

Globals::RefreshPeriod getRefreshPeriod(const QString& coded, Globals::RefreshPeriod ceiling) {
    // Which units the format's codes need; a code is a backslash and the letter after it.
    bool needs[5] = {};
    for (qsizetype i = 0; i + 1 < coded.size(); ++i) {
        if (coded.at(i) != kBackslash) continue;
        switch (coded.at(++i).toLatin1()) {
            case 'B':
            case 'C':
                needs[Globals::everySecond] = true;
                break;
            case '9':
            case 'A':
                needs[Globals::everyMinute] = true;
                break;
            case 'M':
            case 'N':
            case 'O':
                needs[Globals::everyFiveMinutes] = true;
                break;
            case '7':
            case '8':
            case '1':
            case '2':
                needs[Globals::everyHour] = true;
                break;
            case '3':
            case '4':
            case '5':
            case '6':
                needs[Globals::everyHalfDay] = true;
                break;
            default:
                break;
        }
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

    const QString lang = Languages::kLanguage();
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
