/*
 * Maps the time section's settings to keys of the wrapped dictionary. Getters pass a default that
 * also fixes the accepted kind, then convert or limit the value; setters store what they are given
 * unchecked, so limits hold on reading only. Nothing is cached here, so a getter reflects a change
 * made through another view of the same dictionary.
 */
#include "settings/TimePrefs.h"

#include "formatting/Formatter.h"
#include "settings/ColourMap.h"

using platform::Dictionary;
using platform::Variant;

FontPrefs TimePrefs::font() const {
    // The empty dictionary is both default and kind check: a stored text or number under "font"
    // also yields a fresh one.
    return FontPrefs(
        getValue(QStringLiteral("font"), Variant(Dictionary::create())).toDictionary());
}
void TimePrefs::setFont(const FontPrefs& font) {
    setValue(QStringLiteral("font"), Variant(font.getPrefs()));
}

QString TimePrefs::format() const {
    // The cut comes after the lookup, so an overlong stored format is shortened for the caller but
    // stays whole in the dictionary.
    return Formatter::cutFormat(getValue(QStringLiteral("format"), "24:MM:SS").toString());
}
void TimePrefs::setFormat(const QString& format) {
    setValue(QStringLiteral("format"), format);
}

bool TimePrefs::showText() const {
    return getValue(QStringLiteral("showText"), false).toBool();
}
void TimePrefs::setShowText(bool show) {
    setValue(QStringLiteral("showText"), show);
}

bool TimePrefs::showIcon() const {
    return getValue(QStringLiteral("showIcon"), false).toBool();
}
void TimePrefs::setShowIcon(bool show) {
    setValue(QStringLiteral("showIcon"), show);
}

bool TimePrefs::flashSeparators() const {
    return getValue(QStringLiteral("flashSeparators"), false).toBool();
}
void TimePrefs::setFlashSeparators(bool flash) {
    setValue(QStringLiteral("flashSeparators"), flash);
}

QString TimePrefs::separator() const {
    return getValue(QStringLiteral("separator"), ":").toString();
}
void TimePrefs::setSeparator(const QString& separator) {
    setValue(QStringLiteral("separator"), separator);
}

uint32_t TimePrefs::iconColour() const {
    return ColourMap::parseColour(getValue(QStringLiteral("iconColour"), "black").toString());
}
void TimePrefs::setIconColour(uint32_t colour) {
    // Colours are kept as text, which iconColour parses back into a number on each read.
    setValue(QStringLiteral("iconColour"), ColourMap::colourToString(colour));
}

int32_t TimePrefs::iconStyle() const {
    // A stored 0 or 7 falls outside 1 to 6 and reads as 1, while the dictionary keeps the number
    // as it was.
    return styleNumber(getValue(QStringLiteral("iconStyle"), int32_t(1)).toInt32(1), kIconStyles);
}
void TimePrefs::setIconStyle(int32_t number) {
    setValue(QStringLiteral("iconStyle"), number);
}

QString TimePrefs::iconShows() const {
    return getValue(QStringLiteral("iconShows"), "hoursAndMinutes").toString();
}
void TimePrefs::setIconShows(const QString& shows) {
    setValue(QStringLiteral("iconShows"), shows);
}

bool TimePrefs::iconRight() const {
    return getValue(QStringLiteral("iconRight"), true).toBool();
}
void TimePrefs::setIconRight(bool right) {
    setValue(QStringLiteral("iconRight"), right);
}

bool TimePrefs::textRight() const {
    return getValue(QStringLiteral("textRight"), true).toBool();
}
void TimePrefs::setTextRight(bool right) {
    setValue(QStringLiteral("textRight"), right);
}
