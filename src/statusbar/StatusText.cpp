#include "statusbar/StatusText.h"

#include <cmath>

#include "settings/FontPrefs.h"

using platform::Graphics;

StatusText::StatusText() = default;

QStringList splitCharacters(const QString& s) {
    QStringList chars;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype n =
            (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
        chars << s.mid(i, n);
        i += n - 1;
    }
    return chars;
}

void StatusText::constructor(const FontPrefs& font) {
    setBold(font.bold());
    setItalic(font.italic());
    setCondensed(font.condensed());
    setColour(font.colour());
    setSize(font.size());
    setFontFace(font.font());
}

void StatusText::refresh() {
    text = Event_getText();
    const int h = getHeight();
    const Graphics& g = gs();
    baseLine =
        static_cast<int32_t>(std::ceil((h - g.stringHeight(text, 1000)) / 2.0 + g.textAscent()));
    imageWidth = static_cast<int32_t>(std::ceil(g.stringWidth(text)));
    if (textCondensed) imageWidth = getCondensedStringWidth(g, text);
    if (g.italic()) imageWidth += 1;
    if (g.bold()) imageWidth += 1;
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
