/*
 * Keeps the attributes of one font in a dictionary, each under its own key and with its own
 * default, so an empty dictionary describes a complete font. Colours pass through ColourMap both
 * ways, while the other values are stored as given.
 */
#include "settings/FontPrefs.h"

#include "settings/ColourMap.h"

using platform::Variant;

QString FontPrefs::font() const {
    return getValue(QStringLiteral("font"), "System").toString();
}
void FontPrefs::setFont(const QString& name) {
    setValue(QStringLiteral("font"), name);
}

int32_t FontPrefs::size() const {
    // No range is applied here or in setSize, so a caller that needs a usable size must limit it.
    return getValue(QStringLiteral("size"), int32_t(11)).toInt32(11);
}
void FontPrefs::setSize(int32_t size) {
    setValue(QStringLiteral("size"), size);
}

uint32_t FontPrefs::colour() const {
    // Lower-case "black" matches the map's "Black". Text that is neither a name nor digits, such
    // as "zz", also gives 0, which is black.
    return ColourMap::parseColour(getValue(QStringLiteral("colour"), "black").toString());
}
void FontPrefs::setColour(uint32_t colour) {
    setValue(QStringLiteral("colour"), ColourMap::colourToString(colour));
}

bool FontPrefs::bold() const {
    return getValue(QStringLiteral("bold"), false).toBool();
}
void FontPrefs::setBold(bool bold) {
    setValue(QStringLiteral("bold"), bold);
}

bool FontPrefs::italic() const {
    return getValue(QStringLiteral("italic"), false).toBool();
}
void FontPrefs::setItalic(bool italic) {
    setValue(QStringLiteral("italic"), italic);
}

bool FontPrefs::condensed() const {
    return getValue(QStringLiteral("condensed"), false).toBool();
}
void FontPrefs::setCondensed(bool condensed) {
    setValue(QStringLiteral("condensed"), condensed);
}
