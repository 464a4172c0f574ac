/*
 * Reads and writes the tool-tip settings straight in the wrapped dictionary; missing entries and
 * ones of a foreign kind read as the default, and formats are shortened on reading, not on
 * storing.
 */
#include "settings/TooltipPrefs.h"

#include "formatting/Formatter.h"
#include "formatting/Languages.h"

bool TooltipPrefs::showDate() const {
    return getValue(QStringLiteral("showDate"), false).toBool();
}
void TooltipPrefs::setShowDate(bool show) {
    setValue(QStringLiteral("showDate"), show);
}

bool TooltipPrefs::showTime() const {
    return getValue(QStringLiteral("showTime"), false).toBool();
}
void TooltipPrefs::setShowTime(bool show) {
    setValue(QStringLiteral("showTime"), show);
}

QString TooltipPrefs::dateFormat() const {
    // The language's default is asked for on each call, so without a stored format the result
    // follows whatever Languages gives at that moment; once setDateFormat has stored a text, that
    // one wins.
    return Formatter::cutFormat(
        getValue(QStringLiteral("dateFormat"), Languages::defaultTooltipDateFormat()).toString());
}
void TooltipPrefs::setDateFormat(const QString& format) {
    setValue(QStringLiteral("dateFormat"), format);
}

QString TooltipPrefs::timeFormat() const {
    return Formatter::cutFormat(getValue(QStringLiteral("timeFormat"), "HH:MM").toString());
}
void TooltipPrefs::setTimeFormat(const QString& format) {
    setValue(QStringLiteral("timeFormat"), format);
}

bool TooltipPrefs::timeFirst() const {
    return getValue(QStringLiteral("timeFirst"), false).toBool();
}
void TooltipPrefs::setTimeFirst(bool first) {
    setValue(QStringLiteral("timeFirst"), first);
}
