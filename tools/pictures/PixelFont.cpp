#include "PixelFont.h"

#include <QHash>

namespace pictures::PixelFont {

namespace {

// Six rows each: row 0 holds accents, rows 1 to 5 the letter. An accented capital keeps a
// blank row under its accent and is drawn four rows high, so the mark stays readable
// instead of merging into the letter's top.
const QHash<QChar, QStringList>& capitals() {
    static const QHash<QChar, QStringList> table = {
        {u'A', {"...", ".#.", "#.#", "###", "#.#", "#.#"}},
        {u'B', {"...", "##.", "#.#", "##.", "#.#", "##."}},
        {u'C', {"...", ".##", "#..", "#..", "#..", ".##"}},
        {u'D', {"...", "##.", "#.#", "#.#", "#.#", "##."}},
        {u'E', {"...", "###", "#..", "##.", "#..", "###"}},
        {u'F', {"...", "###", "#..", "##.", "#..", "#.."}},
        {u'G', {"....", ".##.", "#...", "#.##", "#..#", ".##."}},
        {u'H', {"...", "#.#", "#.#", "###", "#.#", "#.#"}},
        {u'I', {".", "#", "#", "#", "#", "#"}},
        {u'J', {"...", "..#", "..#", "..#", "#.#", ".#."}},
        {u'K', {"...", "#.#", "#.#", "##.", "#.#", "#.#"}},
        {u'L', {"...", "#..", "#..", "#..", "#..", "###"}},
        {u'M', {".....", "#...#", "##.##", "#.#.#", "#...#", "#...#"}},
        {u'N', {"....", "#..#", "##.#", "#.##", "#..#", "#..#"}},
        {u'O', {"...", ".#.", "#.#", "#.#", "#.#", ".#."}},
        {u'P', {"...", "##.", "#.#", "##.", "#..", "#.."}},
        {u'Q', {"....", ".#..", "#.#.", "#.#.", "#.#.", ".#.#"}},
        {u'R', {"...", "##.", "#.#", "##.", "#.#", "#.#"}},
        {u'S', {"...", ".##", "#..", ".#.", "..#", "##."}},
        {u'T', {"...", "###", ".#.", ".#.", ".#.", ".#."}},
        {u'U', {"...", "#.#", "#.#", "#.#", "#.#", "###"}},
        {u'V', {"...", "#.#", "#.#", "#.#", "#.#", ".#."}},
        {u'W', {".....", "#...#", "#...#", "#.#.#", "##.##", "#...#"}},
        {u'X', {"...", "#.#", "#.#", ".#.", "#.#", "#.#"}},
        {u'Y', {"...", "#.#", "#.#", ".#.", ".#.", ".#."}},
        {u'Z', {"...", "###", "..#", ".#.", "#..", "###"}},
        // Accented capitals: mark in row 0, letter four rows high in rows 2 to 5.
        {u'\u00C1', {"..#", "...", ".#.", "#.#", "###", "#.#"}},  // Á
        {u'\u00C4', {"#.#", "...", ".#.", "#.#", "###", "#.#"}},  // Ä
        {u'\u00C5', {".#.", "...", ".#.", "#.#", "###", "#.#"}},  // Å
        {u'\u00C9', {"..#", "...", "###", "##.", "#..", "###"}},  // É
        {u'\u00D6', {"#.#", "...", ".#.", "#.#", "#.#", ".#."}},  // Ö
        {u'\u00DC', {"#.#", "...", "#.#", "#.#", "#.#", "###"}},  // Ü
        {u'\u00DB', {".#.", "...", "#.#", "#.#", "#.#", "###"}},  // Û
        {u'\u00C7', {"...", ".##", "#..", "#..", ".##", ".#."}},  // Ç, cedilla inside the cell
        // Ø needs no room above: the stroke crosses a four-wide O.
        {u'\u00D8', {"....", ".###", "#.##", "#..#", "##.#", "###."}},
    };
    return table;
}

const QStringList kDigits[10] = {
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

}  // namespace

QStringList capital(QChar c) {
    return capitals().value(c);
}

QStringList digit(int d) {
    return (d >= 0 && d <= 9) ? kDigits[d] : QStringList();
}

int wordWidth(const QString& word) {
    int width = 0;
    for (QChar c : word) {
        const QStringList glyph = capital(c);
        if (glyph.isEmpty()) return -1;
        width += (width > 0 ? 1 : 0) + int(glyph.first().size());
    }
    return width;
}

void drawGlyph(QImage& grey, const QStringList& glyph, int x, int y, int level) {
    for (int row = 0; row < glyph.size(); ++row) {
        const QString& line = glyph[row];
        for (int col = 0; col < line.size(); ++col) {
            const int px = x + col, py = y + row;
            if (line[col] != u'#' || px < 0 || py < 0 || px >= grey.width() || py >= grey.height())
                continue;
            grey.scanLine(py)[px] = uchar(level);
        }
    }
}

bool drawWord(QImage& grey, const QString& word, int x, int y, int width, int level) {
    const int w = wordWidth(word);
    if (w < 0 || w > width) return false;
    // Odd spare pixels go to the right: the band's left edge sits on the page border.
    int pen = x + (width - w) / 2;
    for (QChar c : word) {
        const QStringList glyph = capital(c);
        drawGlyph(grey, glyph, pen, y, level);
        pen += int(glyph.first().size()) + 1;
    }
    return true;
}

}  // namespace pictures::PixelFont
