/*
 * Translates colours between numbers and text, with one constant table behind the dictionary, the
 * name list and both conversions. Names are tried before digits each way, so a colour equal to an
 * entry is written by name and reads back as the same number.
 */
#include "settings/ColourMap.h"

#include <array>
#include <utility>

namespace ColourMap {

namespace {

struct Entry {
    const char* name;
    uint32_t colour;
};

// Settings may hold these names instead of digits, so changing a number here changes the colour
// that an already stored name stands for.
constexpr std::array<Entry, 6> kEntries{{
    {"Black", 0x000000},
    {"Red", 0xFF0000},
    {"Blue", 0x155FFC},
    {"Green", 0x4B9A62},
    {"Mauve", 0x9F79D9},
    {"Grey", 0x777777},
}};

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// The leading hexadecimal digits of a pair of characters, as a number reads them: "F" is 15,
// "1G" is 1, "G1" is 0.
uint32_t readPair(const QString& text, int start) {
    uint32_t value = 0;
    for (int i = start; i < start + 2 && i < text.size(); ++i) {
        const int digit = hexValue(text.at(i));
        if (digit < 0) break;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

}  // namespace

platform::DictionaryRef create() {
    auto map = platform::Dictionary::create();
    for (const Entry& e : kEntries)
        map->setValue(QLatin1String(e.name), platform::Variant(static_cast<int32_t>(e.colour)));
    return map;
}

QStringList names() {
    QStringList out;
    for (const Entry& e : kEntries) out.append(QLatin1String(e.name));
    return out;
}

QString colourToString(uint32_t colour) {
    // Dropping the top byte lets 0xFF155FFC match "Blue" and keeps the digit form at six
    // characters.
    colour &= 0xFFFFFF;
    for (const Entry& e : kEntries)
        if (e.colour == colour) return QLatin1String(e.name);
    // The zero padding matters because parseColour reads pairs from the left: 0x00FF00 written as
    // "FF00" would come back as 0xFF0000.
    return QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper();
}

uint32_t parseColour(const QString& text) {
    for (const Entry& e : kEntries)
        if (text.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.colour;
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    // Short forms are not expanded: "#F00" gives the pairs "F0", "0" and nothing, hence 0xF00000.
    return (readPair(digits, 0) << 16) | (readPair(digits, 2) << 8) | readPair(digits, 4);
}

}  // namespace ColourMap
