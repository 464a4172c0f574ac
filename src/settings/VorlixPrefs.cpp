/*
 * Gives access to the root dictionary and its sections, and builds the sections that an older file
 * lacks. A section getter wraps the stored dictionary when its key exists and otherwise runs its
 * migrate method, which reads flat root keys into a separate dictionary and leaves the root
 * unchanged. The matching setter attaches that result; from then on the key exists and the getter
 * no longer consults the flat keys.
 */
#include "settings/VorlixPrefs.h"

#include "platform/Collection.h"
#include "settings/ColourMap.h"

using platform::Collection;
using platform::Dictionary;
using platform::Variant;

namespace {
bool isNone(const Variant& v) {
    return v.isString() && v.toString().compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}
}  // namespace

QStringList VorlixPrefs::statusOrder() const {
    QStringList order;
    const auto stored = getValue(QStringLiteral("statusOrder"), Variant(Collection::create()));
    // getValue treats dictionaries and lists as one kind, so a stored dictionary can get this far;
    // the check then leaves the order empty.
    if (const auto list = stored.toCollection())
        for (const Variant& item : list->items()) order.append(item.toString());
    return order;
}

void VorlixPrefs::setStatusOrder(const QStringList& order) {
    auto list = Collection::create();
    for (const QString& name : order) list->append(name);
    setValue(QStringLiteral("statusOrder"), Variant(list));
}

TimePrefs VorlixPrefs::time() const {
    // The test is for the key, not for a usable value: a "time" entry that is no dictionary gives
    // an empty section with defaults, not a migration.
    if (!hasValue(QStringLiteral("time"))) return migrateTime();
    return TimePrefs(
        getValue(QStringLiteral("time"), Variant(Dictionary::create())).toDictionary());
}
void VorlixPrefs::setTime(const TimePrefs& time) {
    // With no stored section, the view's own dictionary goes into the root and stays shared. With
    // one, the entries are copied over it and those the view lacks remain.
    mergeValues(QStringLiteral("time"), time.getPrefs());
}

DatePrefs VorlixPrefs::date() const {
    if (!hasValue(QStringLiteral("date"))) return migrateDate();
    return DatePrefs(
        getValue(QStringLiteral("date"), Variant(Dictionary::create())).toDictionary());
}
void VorlixPrefs::setDate(const DatePrefs& date) {
    mergeValues(QStringLiteral("date"), date.getPrefs());
}

CalendarPrefs VorlixPrefs::calendar() const {
    if (!hasValue(QStringLiteral("calendar"))) return migrateCalendar();
    return CalendarPrefs(
        getValue(QStringLiteral("calendar"), Variant(Dictionary::create())).toDictionary());
}
void VorlixPrefs::setCalendar(const CalendarPrefs& calendar) {
    mergeValues(QStringLiteral("calendar"), calendar.getPrefs());
}

MiscPrefs VorlixPrefs::miscellaneous() const {
    // The view wraps the root itself, so handing it back to setMiscellaneous copies the root's
    // entries onto themselves.
    return MiscPrefs(getPrefs());
}
void VorlixPrefs::setMiscellaneous(const MiscPrefs& misc) {
    mergeValues(misc.getPrefs());
}

QString VorlixPrefs::version() const {
    return getValue(QStringLiteral("version"), "").toString();
}
void VorlixPrefs::setVersion(const QString& version) {
    setValue(QStringLiteral("version"), version);
}

// Each old key is read with no default and converted; a key that is missing, or holds a value
// with no reading of the needed kind, leaves the new setting at its default.
TimePrefs VorlixPrefs::migrateTime() const {
    // A default-made view has a fresh dictionary of its own, so the setters below fill it without
    // touching the root.
    TimePrefs time;
    bool flag = false;
    QString text;
    int32_t number = 0;
    if (asText(getValue(QStringLiteral("timeFormat")), &text)) time.setFormat(text);
    if (asBool(getValue(QStringLiteral("timeString")), &flag)) time.setShowText(flag);
    if (asBool(getValue(QStringLiteral("flashSeparators")), &flag)) time.setFlashSeparators(flag);
    if (asBool(getValue(QStringLiteral("clockIcon")), &flag)) time.setShowIcon(flag);
    // One old switch feeds two settings, as icon and text now have a side each.
    if (asBool(getValue(QStringLiteral("menuOnRight")), &flag)) {
        time.setIconRight(flag);
        time.setTextRight(flag);
    }
    if (asBool(getValue(QStringLiteral("secondHand")), &flag))
        time.setIconShows(flag ? QStringLiteral("hoursMinutesAndSeconds")
                               : QStringLiteral("hoursAndMinutes"));
    const Variant style = getValue(QStringLiteral("clockIconStyle"));
    // Runs after the clockIcon step so that None wins: clockIcon true with style None ends with
    // the icon hidden. A number such as 9 is not carried over, which leaves style 1.
    if (isNone(style)) {
        time.setShowIcon(false);
    } else if (asInt32(style, &number) && number >= 1 && number <= TimePrefs::kIconStyles) {
        time.setIconStyle(number);
    }
    FontPrefs font;
    // Attached while still empty: section and font share one dictionary, so the colour and size
    // set next land in the section.
    time.setFont(font);
    if (asText(getValue(QStringLiteral("clockColour")), &text))
        font.setColour(ColourMap::parseColour(text));
    if (asInt32(getValue(QStringLiteral("clockFontSize")), &number)) font.setSize(number);
    return time;
}

DatePrefs VorlixPrefs::migrateDate() const {
    DatePrefs date;
    bool flag = false;
    QString text;
    int32_t number = 0;
    if (asText(getValue(QStringLiteral("dateFormat")), &text)) date.setFormat(text);
    if (asBool(getValue(QStringLiteral("dateString")), &flag)) date.setShowText(flag);
    if (asBool(getValue(QStringLiteral("calendarIcon")), &flag)) date.setShowIcon(flag);
    if (asBool(getValue(QStringLiteral("menuOnRight")), &flag)) {
        date.setIconRight(flag);
        date.setTextRight(flag);
    }
    // Must follow the calendarIcon step, whose value it overrides when the style is None.
    if (isNone(getValue(QStringLiteral("calendarIconStyle")))) date.setShowIcon(false);
    if (asBool(getValue(QStringLiteral("calendarIconShowsWeekday")), &flag))
        date.setIconShows(flag ? QStringLiteral("dayAndDate") : QStringLiteral("monthAndDate"));
    FontPrefs font;
    // Shared before it is filled, as in migrateTime.
    date.setFont(font);
    if (asText(getValue(QStringLiteral("dateColour")), &text))
        font.setColour(ColourMap::parseColour(text));
    if (asInt32(getValue(QStringLiteral("dateFontSize")), &number)) font.setSize(number);
    if (asBool(getValue(QStringLiteral("timeAndDateShareFont")), &flag))
        date.setSameFontAsTime(flag);
    return date;
}

CalendarPrefs VorlixPrefs::migrateCalendar() const {
    CalendarPrefs calendar;
    bool flag = false;
    if (asBool(getValue(QStringLiteral("weekStartsOnMonday")), &flag))
        calendar.setWeekBeginsOnMonday(flag);
    if (asBool(getValue(QStringLiteral("showCalendarWeeks")), &flag))
        calendar.setCalendarWeeks(flag);
    // A missing key keeps the default level, whereas a stored false explicitly selects
    // aboveWindows.
    if (asBool(getValue(QStringLiteral("calendarFloatsOnDesktop")), &flag))
        calendar.setFloatLevel(flag ? Globals::onDesktop : Globals::aboveWindows);
    return calendar;
}
