#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "formatting/RefreshPeriod.h"
#include "platform/Date.h"

// The format-token language of the time and date texts. A format is coded once, when it is
// set (every token becomes a backslash and one character); a redraw only substitutes codes.
namespace Formatter {

// No real format comes near this many characters; longer stored or typed text is cut here.
constexpr qsizetype kMaxFormatLength = 1000;
// A text longer than this is wider than any screen; formatting stops once it gets there.
constexpr qsizetype kMaxOutputLength = 4096;

// The first `length` UTF-16 units of text, one less where the cut would split a surrogate pair.
QString cutText(const QString& text, qsizetype length);
// A format as it may be used: at most kMaxFormatLength units.
inline QString cutFormat(const QString& format) {
    return cutText(format, kMaxFormatLength);
}

// Both take at most kMaxFormatLength units of the format.
QString preprocessTimeFormat(const QString& format);
QString preprocessDateFormat(const QString& format);

// At most kMaxOutputLength units, whatever the coded text.
QString formatTime(const platform::Date& date, const QString& coded);
QString formatDate(const platform::Date& date, const QString& coded);

// The finest refresh unit a coded time format shows, never coarser than the ceiling.
Globals::RefreshPeriod getRefreshPeriod(const QString& coded);
Globals::RefreshPeriod getRefreshPeriod(const QString& coded, Globals::RefreshPeriod ceiling);

// 0 -> 12, 13 -> 1, 12 -> 12.
int32_t to12Hour(int32_t hour);

// Takes every escape ("\x") out of the format, leaving the placeholder "\\" in its place, and
// returns the escaped characters in order ("" for a backslash that ends the format).
QStringList stripEscapedChars(QString& format);
// Puts the escaped characters back into the placeholders, an escaped backslash as "\0".
QString restoreEscapedChars(const QString& coded, const QStringList& chars);

// The time in words to the nearest five minutes, in lower case.
QString getFuzzyTime(const platform::Date& date);

}  // namespace Formatter
