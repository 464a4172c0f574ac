#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace pictures {

// Hand-set pixel type for the tiny strips: capitals five pixels high (row 1 to 5 of a
// seven-row cell) with room for an accent in row 0, and digits five by seven. Drawn pixel
// by pixel so that nothing is blurred at menu-bar size.
namespace PixelFont {

// Rows of '#' (ink) and '.' (ground); every row of a glyph has the same width.
QStringList capital(QChar c);
QStringList digit(int d);

// Width in pixels of a word set in capitals with one pixel between letters.
int wordWidth(const QString& word);

// Draws a word in capitals, centred in the cell (x, y, width, 7), in the given grey level.
// Returns false when the word is wider than the cell or has a letter the type lacks.
bool drawWord(QImage& grey, const QString& word, int x, int y, int width, int level);

// Draws one glyph with its top-left corner at (x, y).
void drawGlyph(QImage& grey, const QStringList& glyph, int x, int y, int level);

}  // namespace PixelFont

}  // namespace pictures
