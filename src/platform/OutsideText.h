#pragma once

#include <QString>

// Text that comes from outside the program (a server's reply, a format in the settings file)
// on its way to the screen.
namespace platform::OutsideText {

// The text isolated between U+2068 and U+2069, for setting it into a sentence of our own: no
// direction mark in it can reorder the words around it. A closing U+2069 in the text that
// would end the isolation early is left out, and one the text leaves open is closed.
QString isolated(const QString& text);

// A line break (CR, LF, VT, FF, NEL, LS, PS) or a tab.
bool isLineBreakOrTab(QChar c);

// Every line break and tab becomes one space (a CR LF pair one space too), for places that
// draw a single line.
QString onOneLine(const QString& text);

// At most `characters` UTF-16 units of the text, never ending inside a surrogate pair.
QString cut(const QString& text, qsizetype characters);

}  // namespace platform::OutsideText
