/*
 * Keeps a text element's font on the graphics of a one-pixel picture, so text can be measured
 * without the bar image. A refresh fetches the text, cuts it to the screen, fixes image width and
 * baseline, and only then has the base class redraw. Painting copies the font to the target with
 * applyFont first, then calls drawPart piece by piece, with x carrying the position along.
 */
#include "statusbar/StatusText.h"

#include <algorithm>
#include <cmath>

#include "platform/Screens.h"
#include "settings/FontPrefs.h"

using platform::Graphics;

StatusText::StatusText() = default;

QStringList splitCharacters(const QString& s) {
    QStringList chars;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An unpaired surrogate counts as a character of its own, so joining the pieces gives back
        // s unchanged.
        const qsizetype n =
            (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
        chars << s.mid(i, n);
        i += n - 1;
    }
    return chars;
}

void StatusText::applySettings(const FontPrefs& font) {
    setBold(font.bold());
    setItalic(font.italic());
    setCondensed(font.condensed());
    setColour(font.colour());
    setSize(font.size());
    setFontFace(font.font());
}

int StatusText::measure(const QString& s) const {
    const Graphics& g = gs();
    int width = textCondensed ? getCondensedStringWidth(g, s)
                              : static_cast<int>(std::ceil(g.stringWidth(s)));
    // With both styles set, a plain width of 40.2 becomes 41 + 2 = 43.
    if (g.italic()) width += 1;
    if (g.bold()) width += 1;
    return width;
}

void StatusText::refresh() {
    text = Event_getText();
    imageWidth = measure(text);
    // Text past the screen's edge is never seen, yet each tick would draw, pair and hand over
    // the whole picture. The highlighted picture is 8 pixels wider still.
    const int maxWidth = std::max(1, platform::Screens::current().Width() - 8);
    if (imageWidth > maxWidth) {
        const QStringList chars = splitCharacters(text);
        // The longest run of leading characters that fits.
        qsizetype fits = 0, over = chars.size();
        // Invariant: fits characters fit (0 is assumed to) and over characters do not. With 10
        // characters of which 6 fit, mid goes 5, 7, 6 and the loop ends at 6 and 7.
        while (over - fits > 1) {
            const qsizetype mid = (fits + over) / 2;
            if (measure(chars.mid(0, mid).join(QString())) <= maxWidth)
                fits = mid;
            else
                over = mid;
        }
        text = chars.mid(0, fits).join(QString());
        imageWidth = measure(text);
    }
    const int h = getHeight();
    const Graphics& g = gs();
    // The text is one line: a long one must not be wrapped into two for the measure.
    const int wrapWidth = std::max(1000, static_cast<int>(std::ceil(g.stringWidth(text))) + 1);
    // Centres the line: height 22, text height 17 and ascent 13 give 2.5 + 13, rounded up to 16.
    baseLine = static_cast<int32_t>(
        std::ceil((h - g.stringHeight(text, wrapWidth)) / 2.0 + g.textAscent()));
    // Must come last, since the slot may fetch the new image during this call, using imageWidth
    // and baseLine.
    StatusItem::refresh();
}

void StatusText::drawCondensedString(Graphics& g, const QString& s, int& x, int y) {
    for (const QString& ch : splitCharacters(s)) {
        g.drawString(ch, x, y);
        x += static_cast<int>(std::round(g.stringWidth(ch) - 1));
    }
}

int StatusText::getCondensedStringWidth(const Graphics& g, const QString& s) {
    int width = 0;
    // Rounds up where drawing rounds to nearest, so the measure never falls short of the pen's
    // advance: a 7.3 wide character counts 7 here and moves x by 6.
    for (const QString& ch : splitCharacters(s))
        width += static_cast<int>(std::ceil(g.stringWidth(ch) - 1));
    return width;
}

void StatusText::applyFont(Graphics& g, bool highlighted) const {
    const Graphics& f = image.graphics();
    g.setForeColor(highlighted ? 0xFFFFFF : f.foreColor());
    g.setTextSize(f.textSize());
    g.setTextFont(f.textFont());
    g.setBold(f.bold());
    g.setItalic(f.italic());
}

void StatusText::drawPart(Graphics& g, const QString& s, int& x) const {
    if (textCondensed) {
        drawCondensedString(g, s, x, baseLine);
    } else {
        g.drawString(s, x, baseLine);
        x += static_cast<int>(g.stringWidth(s));
    }
}
