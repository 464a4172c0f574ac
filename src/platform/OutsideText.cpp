/*
 * Prepares foreign text for display by separate passes over its UTF-16 units: balancing direction
 * isolates, flattening breaks to spaces and cutting to a length. Nothing is kept between calls.
 */
#include "platform/OutsideText.h"

#include <algorithm>

namespace platform::OutsideText {

namespace {
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
}  // namespace

QString isolated(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QChar(kFirstStrongIsolate);
    // Counts the isolates the text itself has open. A closing mark is dropped at zero, where it
    // would close our outer isolate instead.
    int open = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x2066 && u <= 0x2068) {
            ++open;
        } else if (u == kPopDirectionalIsolate) {
            if (open == 0) continue;
            --open;
        }
        out += c;
    }
    // An isolation the text opened and left open ends with it.
    for (; open > 0; --open) out += QChar(kPopDirectionalIsolate);
    out += QChar(kPopDirectionalIsolate);
    return out;
}

bool isLineBreakOrTab(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\t':
        case u'\v':
        case u'\f':
        case 0x0085:  // next line
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            return false;
    }
}

QString onOneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF is one line break, one space.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        // For a CR LF pair c is still the CR, so the pair adds its single space here.
        out += isLineBreakOrTab(c) ? QChar(QLatin1Char(' ')) : c;
    }
    return out;
}

QString cut(const QString& text, qsizetype characters) {
    if (text.size() <= characters) return text;
    qsizetype n = std::max<qsizetype>(0, characters);
    // The text is longer than n here, so at(n) exists. Cutting "a" plus an emoji (3 units) to 2
    // would split the pair, so only "a" is left.
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate()) --n;
    return text.left(n);
}

}  // namespace platform::OutsideText
