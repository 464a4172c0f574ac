/*
 * Stores the date settings by text key and interprets several of them only on reading. Format and
 * icon style are written as given, then pass through cutFormat and styleNumber when read; the icon
 * colour is converted to text on writing and back on reading. The font is a nested dictionary
 * wrapped in its own accessor.
 */
#include "settings/DatePrefs.h"

#include "formatting/Formatter.h"
#include "formatting/Languages.h"
#include "settings/ColourMap.h"

using platform::Dictionary;
using platform::Variant;

// Without a stored font the wrapper gets a new empty dictionary, so the FontPrefs getters supply
// their own defaults.
FontPrefs DatePrefs::font() const {
    return FontPrefs(
        getValue(QStringLiteral("font"), Variant(Dictionary::create())).toDictionary());
}
void DatePrefs::setFont(const FontPrefs& font) {
    setValue(QStringLiteral("font"), Variant(font.getPrefs()));
}

QString DatePrefs::format() const {
    // The cut applies to the language's default as well as to a stored format.
    return Formatter::cutFormat(
        getValue(QStringLiteral("format"), Languages::defaultDateFormat()).toString());
}
void DatePrefs::setFormat(const QString& format) {
    setValue(QStringLiteral("format"), format);
}

bool DatePrefs::showIcon() const {
    return getValue(QStringLiteral("showIcon"), true).toBool();
}
void DatePrefs::setShowIcon(bool show) {
    setValue(QStringLiteral("showIcon"), show);
}

bool DatePrefs::showText() const {
    return getValue(QStringLiteral("showText"), false).toBool();
}
void DatePrefs::setShowText(bool show) {
    setValue(QStringLiteral("showText"), show);
}

// The text is returned without a check against known words, so a caller must cope with an unknown
// one.
QString DatePrefs::iconShows() const {
    return getValue(QStringLiteral("iconShows"), "dayAndDate").toString();
}
void DatePrefs::setIconShows(const QString& shows) {
    setValue(QStringLiteral("iconShows"), shows);
}

// Only the flag is read here; font() does not consult it, so a caller has to combine the two.
bool DatePrefs::sameFontAsTime() const {
    return getValue(QStringLiteral("sameFontAsTime"), true).toBool();
}
void DatePrefs::setSameFontAsTime(bool same) {
    setValue(QStringLiteral("sameFontAsTime"), same);
}

uint32_t DatePrefs::iconColour() const {
    return ColourMap::parseColour(getValue(QStringLiteral("iconColour"), "black").toString());
}
void DatePrefs::setIconColour(uint32_t colour) {
    // A colour in the map is stored by name, another as digits: 0xFF0000 becomes "Red", 0x123456
    // becomes "123456".
    setValue(QStringLiteral("iconColour"), ColourMap::colourToString(colour));
}

int32_t DatePrefs::iconStyle() const {
    // The 1 is given twice, as the default for the key and as the default of the number
    // conversion, before styleNumber gets the result with the count of styles.
    return styleNumber(getValue(QStringLiteral("iconStyle"), int32_t(1)).toInt32(1), kIconStyles);
}
void DatePrefs::setIconStyle(int32_t number) {
    setValue(QStringLiteral("iconStyle"), number);
}

bool DatePrefs::iconRight() const {
    return getValue(QStringLiteral("iconRight"), true).toBool();
}
void DatePrefs::setIconRight(bool right) {
    setValue(QStringLiteral("iconRight"), right);
}

bool DatePrefs::textRight() const {
    return getValue(QStringLiteral("textRight"), true).toBool();
}
void DatePrefs::setTextRight(bool right) {
    setValue(QStringLiteral("textRight"), right);
}
