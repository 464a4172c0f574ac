/*
 * Keeps the calendar settings as values under text keys and passes a default with each stored
 * read. Settings with a fixed set of choices are kept as words: a getter walks a small table and
 * falls back to the one word the table leaves out, so that word and any unknown text read alike.
 * The version source is state shared by the whole process, not by one section, and has to be
 * installed before useLegacyCalendar can return true.
 */
#include "settings/CalendarPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "formatting/Languages.h"

using platform::Variant;

namespace {

// The static is built at the first call and handed out by reference, so the setter assigns the
// same object that useLegacyCalendar later calls.
std::function<QString()>& versionSource() {
    static std::function<QString()> source;
    return source;
}

struct Named {
    const char* text;
    int32_t value;
};

// In the order a stored text is matched.
constexpr std::array<Named, 4> kFloatLevels{{
    {"onDesktop", Globals::onDesktop},
    {"aboveDesktop", Globals::aboveDesktop},
    {"normal", Globals::normal},
    {"aboveEverything", Globals::aboveAll},
}};

// "firstThursday" is left out because it is the fallback of calendarWeekRule. The numbers here
// must agree with the positions in kTexts, or a rule would read back as another one.
constexpr std::array<Named, 2> kWeekRules{{
    {"firstFullWeek", 0},
    {"firstPartialWeek", 1},
}};

bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

void CalendarPrefs::setStoredVersionSource(std::function<QString()> source) {
    versionSource() = std::move(source);
}

bool CalendarPrefs::weekBeginsOnMonday() const {
    const bool fallback = Languages::weekBeginsOnMonday();
    return getValue(QStringLiteral("weekBeginsOnMonday"), fallback).toBool(fallback);
}
void CalendarPrefs::setWeekBeginsOnMonday(bool monday) {
    setValue(QStringLiteral("weekBeginsOnMonday"), monday);
}

bool CalendarPrefs::calendarWeeks() const {
    return getValue(QStringLiteral("calendarWeeks"), false).toBool();
}
void CalendarPrefs::setCalendarWeeks(bool show) {
    setValue(QStringLiteral("calendarWeeks"), show);
}

Globals::WindowFloatLevel CalendarPrefs::floatLevel() const {
    // The default word matches no table entry and so reaches the last return, as unknown text
    // does. "ABOVEEVERYTHING" matches in spite of its case and gives aboveAll.
    const QString stored = getValue(QStringLiteral("floatLevel"), "aboveWindows").toString();
    for (const Named& level : kFloatLevels)
        if (sameText(stored, level.text))
            return static_cast<Globals::WindowFloatLevel>(level.value);
    return Globals::aboveWindows;
}
void CalendarPrefs::setFloatLevel(int32_t level) {
    // Level 3 is not in the table, so it keeps this initial text, as does a number such as 9.
    const char* text = "aboveWindows";
    for (const Named& known : kFloatLevels)
        if (known.value == level) text = known.text;
    setValue(QStringLiteral("floatLevel"), text);
}

bool CalendarPrefs::useLegacyCalendar() const {
    // Calling an empty std::function throws, so the source is tested before it is called.
    const QString version = versionSource() ? versionSource()() : QString();
    if (version.isEmpty()) return false;
    return getValue(QStringLiteral("useLegacyCalendar"), false).toBool();
}
void CalendarPrefs::setUseLegacyCalendar(bool legacy) {
    setValue(QStringLiteral("useLegacyCalendar"), legacy);
}

QString CalendarPrefs::clickOnDateAction() const {
    return getValue(QStringLiteral("clickOnDateAction"), "nothing").toString();
}
void CalendarPrefs::setClickOnDateAction(const QString& action) {
    setValue(QStringLiteral("clickOnDateAction"), action);
}

QString CalendarPrefs::calendarStyle() const {
    return QString();
}
void CalendarPrefs::setCalendarStyle(const QString&) {}

int32_t CalendarPrefs::calendarWeekRule() const {
    const QString stored = getValue(QStringLiteral("calendarWeekRule"), "firstThursday").toString();
    for (const Named& rule : kWeekRules)
        if (sameText(stored, rule.text)) return rule.value;
    return 2;
}
void CalendarPrefs::setCalendarWeekRule(int32_t rule) {
    static constexpr const char* kTexts[] = {"firstFullWeek", "firstPartialWeek", "firstThursday"};
    // This test must come before the array is indexed: rule 3 would read past the last text.
    if (rule < 0 || rule > 2) return;
    setValue(QStringLiteral("calendarWeekRule"), kTexts[rule]);
}

int32_t CalendarPrefs::calendarWeekStartMonth() const {
    // A fractional month counts as the month it falls in (1.5 is January).
    double month = getValue(QStringLiteral("calendarWeekStartMonth"), int32_t(1)).toDouble(1.0);
    // NaN compares false with both bounds, so std::clamp would let it through, and converting it
    // to an integer is undefined.
    if (std::isnan(month)) month = 1.0;
    // Limiting comes before the cast so that a huge stored number cannot overflow int32_t: 1e12
    // gives 12, -3 gives 1 and 6.9 gives 6.
    return static_cast<int32_t>(std::trunc(std::clamp(month, 1.0, 12.0)));
}
// The number is stored unchecked, since the range is applied on reading: 15 is stored as 15 and
// read as 12.
void CalendarPrefs::setCalendarWeekStartMonth(int32_t month) {
    setValue(QStringLiteral("calendarWeekStartMonth"), month);
}
