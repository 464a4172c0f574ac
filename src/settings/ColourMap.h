#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Dictionary.h"

// The six named colours and the text form of every colour in the settings: a map name, or six
// upper-case hexadecimal digits. A colour is 0xRRGGBB.
namespace ColourMap {

// A new dictionary of the six names to their colours (int32 values), in map order.
platform::DictionaryRef create();
// "Black", "Red", "Blue", "Green", "Mauve", "Grey": a new list each time.
QStringList names();
// The map name of the colour as the map spells it, else its six hexadecimal digits.
QString colourToString(uint32_t colour);
// A map name in any letter case, else up to six hexadecimal digits with an optional leading
// "#"; never fails (missing or non-hexadecimal digits read as 0).
uint32_t parseColour(const QString& text);

}  // namespace ColourMap
