#include <QFont>
#include <QPainter>

#include "Pictures.h"

namespace pictures {

QImage newGrey(int width, int height, int level) {
    QImage img(width, height, QImage::Format_Grayscale8);
    img.fill(qRgb(level, level, level));
    return img;
}

QImage newColour(int width, int height, QRgb fill) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QImage reduce(const QImage& large, int width, int height) {
    // Qt's smooth reduction averages the covered area, which is what a 4x drawing needs.
    return large.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage toGrey(const QImage& image) {
    QImage grey(image.width(), image.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            grey.scanLine(y)[x] = uchar(qGray(image.pixel(x, y)));
    return grey;
}

std::vector<Output> all() {
    std::vector<Output> out;
    for (auto group : {languageStrips, iconFaces, calendarWindow, effects})
        for (Output& o : group()) out.push_back(std::move(o));
    return out;
}

QImage contactSheet(const std::vector<Output>& outputs) {
    constexpr int zoom = 4, pad = 12, label = 18, sheetWidth = 2400;
    QFont font;
    font.setPixelSize(12);
    // Lay the tiles out in rows, left to right; each tile holds the picture twice, on a
    // light and on a dark ground, with its name and size above.
    struct Tile {
        const Output* out;
        QRect rect;
    };
    std::vector<Tile> tiles;
    int x = pad, y = pad, rowHeight = 0;
    for (const Output& o : outputs) {
        const int w = std::max(2 * o.image.width() * zoom + 3 * pad, 180);
        const int h = o.image.height() * zoom + 2 * pad + label;
        if (x + w > sheetWidth && x > pad) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        tiles.push_back({&o, QRect(x, y, w, h)});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    QImage sheet(sheetWidth, y + rowHeight + pad, QImage::Format_RGB32);
    sheet.fill(QColor(0xC8, 0xC8, 0xC8));
    QPainter p(&sheet);
    p.setFont(font);
    for (const Tile& t : tiles) {
        const QImage& img = t.out->image;
        const QSize big = img.size() * zoom;
        const int half = t.rect.width() / 2;
        p.fillRect(QRect(t.rect.left(), t.rect.top(), half, t.rect.height()),
                   QColor(0xF2, 0xF2, 0xF2));
        p.fillRect(
            QRect(t.rect.left() + half, t.rect.top(), t.rect.width() - half, t.rect.height()),
            QColor(0x2B, 0x2B, 0x2E));
        p.setPen(Qt::black);
        p.drawText(
            t.rect.left() + 4, t.rect.top() + 13,
            QStringLiteral("%1  %2x%3").arg(t.out->fileName).arg(img.width()).arg(img.height()));
        const QImage scaled = img.convertToFormat(QImage::Format_ARGB32).scaled(big);
        const int top = t.rect.top() + label + pad;
        p.drawImage(t.rect.left() + (half - big.width()) / 2, top, scaled);
        p.drawImage(t.rect.left() + half + (t.rect.width() - half - big.width()) / 2, top, scaled);
    }
    p.end();
    return sheet;
}

}  // namespace pictures
