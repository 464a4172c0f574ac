/*
 * Builds one large preview picture from the finished outputs. The pictures are looked up by file
 * name and first combined into samples: tinted calendar icons, clocks with hands and a whole
 * drop-down window. Outputs and samples are then laid out as tiles in rows, and the sheet is
 * created once the layout has given its height. Masks share one convention throughout: dark means
 * opaque, white means transparent.
 */
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Pictures.h"

namespace pictures {

namespace {

// The reference points into the caller's list, so it is good only while that list stays unchanged.
// An unknown name gives a shared null image instead of an error.
const QImage& find(const std::vector<Output>& outputs, const QString& name) {
    static const QImage none;
    for (const Output& o : outputs)
        if (o.fileName == name) return o.image;
    return none;
}

// The mask is read at the picture's own coordinates, so it must be at least as large. The
// picture's earlier alpha is replaced, not combined.
QImage withMask(QImage colour, const QImage& mask) {
    colour = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb c = colour.pixel(x, y);
            // Black in the mask gives alpha 255, white gives 0, and a grey edge of 0x40 gives 191.
            const int a = 255 - qGray(mask.pixel(x, y));
            colour.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), a));
        }
    return colour;
}

// Blends from a at t = 0 to b at t = 1, cutting fractions off: 255 to 0 at 0.5 gives 127. The
// result is opaque.
QRgb mix(QRgb a, QRgb b, double t) {
    return qRgb(int(qRed(a) * (1 - t) + qRed(b) * t), int(qGreen(a) * (1 - t) + qGreen(b) * t),
                int(qBlue(a) * (1 - t) + qBlue(b) * t));
}

// Ink from a light-on-dark strip, as the calendar icon uses it.
void stamp(QImage& img, const QImage& strip, QRect src, QPoint to, QRgb colour) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // The strip's brightness is the ink coverage, so grey pixels blend and black ground
            // leaves the page untouched.
            const double t = qGray(strip.pixel(src.x() + x, src.y() + y)) / 255.0;
            const QPoint p = to + QPoint(x, y);
            if (t > 0) img.setPixel(p, mix(img.pixel(p), colour, t));
        }
}

// A calendar icon as the menu bar will show it: tinted page, weekday band, two digits.
QImage sampleCalendar(const std::vector<Output>& outs, int style, QRgb colour, int weekday,
                      int day) {
    // Style 1 is stored as PNG under its own name; the other styles follow the numbered pattern.
    const QString page = style == 1 ? "icon1.png" : QStringLiteral("icon%1.pct").arg(style);
    const QString mask =
        style == 1 ? "icon1-mask.png" : QStringLiteral("icon%1-mask.pct").arg(style);
    QImage img = find(outs, page).convertToFormat(QImage::Format_RGB32);
    // Style 4 keeps its own colours. In the others black becomes the icon colour and white stays:
    // a 0x40 grey with red 0x1E in the tint comes out at red 86.
    const bool tint = style != 4;
    if (tint)
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y,
                             mix(qRgb(255, 255, 255), colour, 1 - qGray(img.pixel(x, y)) / 255.0));
    const QRgb text = style == 1 ? qRgb(255, 255, 255) : style == 4 ? qRgb(0, 0, 0) : colour;
    const bool band = style <= 2;
    // The band fills rows 1 to 7 and the digits start at row 7. They don't collide, because the
    // top row of a digit cell is blank.
    const int top = band ? 7 : 5;
    if (band)
        stamp(img, find(outs, "daysEn.pct"), QRect(0, (weekday - 1) * 7, 14, 7), {1, 1}, text);
    const QImage& digits = find(outs, "numbers.pct");
    // Day 5 splits into 0 and 5 and shows as "05". A leading 1 is read from column 1 of its cell,
    // which moves it one pixel left.
    const int t = day / 10, u = day % 10;
    if (t == 1)
        stamp(img, digits, QRect(1, 9, 5, 9), {2, top}, text);
    else
        stamp(img, digits, QRect(0, t * 9, 6, 9), {2, top}, text);
    stamp(img, digits, QRect(0, u * 9, 6, 9), {8, top}, text);
    return withMask(img, find(outs, mask));
}

// The square clock face with hands, drawn at four times and reduced like the program does.
QImage sampleClock(const std::vector<Output>& outs, QRgb colour, int hour, int minute) {
    QImage face = find(outs, "clock6.pct").convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            face.setPixel(x, y,
                          mix(qRgb(255, 255, 255), colour, 1 - qGray(face.pixel(x, y)) / 255.0));
    // Plain scaling turns each pixel into a 4 x 4 block, so middle pixel 8 starts at 32 and has
    // its centre at 34, where the hands turn.
    QImage big = face.scaled(68, 68);
    QPainter p(&big);
    // Angles run clockwise from twelve. At 10:08 the hour hand stands at 304 degrees and the
    // minute hand at 48.
    const double ha = (hour + minute / 60.0) / 6 * 3.14159, ma = minute / 30.0 * 3.14159;
    p.fillRect(QRect(32, 32, 4, 4), QColor(colour));
    const double hl = (61 / 2.0 - 6) * 0.7, ml = 61 / 2.0 - 6;
    p.setPen(QPen(QColor(colour), 4, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(34, 34), QPointF(34 + hl * std::sin(ha), 34 - hl * std::cos(ha)));
    p.setPen(QPen(QColor(colour), 2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(34, 34), QPointF(34 + ml * std::sin(ma), 34 - ml * std::cos(ma)));
    p.end();
    const QImage small = big.scaled(17, 17, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The mask goes on after the reduction, at its own 17 x 17 size.
    return withMask(small, find(outs, "clockMask6.pct"));
}

// The drop-down calendar roughly as the window composes it, for judging the panel pieces.
QImage sampleWindow(const std::vector<Output>& outs) {
    QImage win(200, 222, QImage::Format_ARGB32);
    win.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&win);
    p.drawImage(0, 0, find(outs, "webcalmon.png"));
    // From here on y counts from below the top strip, including the info icon at the end.
    p.translate(0, 22);
    p.drawImage(4, 4,
                withMask(find(outs, "panel.png(image).pct"), find(outs, "panel.png(mask).pct")));
    QImage arrow(8, 13, QImage::Format_RGB32);
    arrow.fill(Qt::black);
    const QImage am = find(outs, "arrow.png(mask).pct");
    // The one arrow picture points both ways by mirroring; both arrows sit 23 pixels from their
    // edge.
    p.drawImage(23, 21, withMask(arrow, am.mirrored(true, false)));
    p.drawImage(200 - 8 - 23, 21, withMask(arrow, am));
    QFont f;
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 19, 200, 18), Qt::AlignHCenter | Qt::AlignBottom, "December 2025");
    const QImage& div = find(outs, "divider.png");
    p.drawImage((200 - div.width()) / 2, 42, div);
    // The horizontal divider is turned upright and stretched to 140 pixels. Its first line, at x
    // 40, falls between the cells at 18 to 38 and 42 to 62.
    const QImage upright = div.transformed(QTransform().rotate(90));
    for (int c = 0; c < 6; ++c)
        p.drawImage(QRect(24 * c + 40, 50, 1, 140), upright, QRect(0, 0, 1, upright.height()));
    f.setPixelSize(12);
    p.setFont(f);
    // Six weeks of seven cells, with day 1 in the first column. Cells 32 to 42 show the next
    // month's 1 to 11 in grey.
    for (int i = 0; i < 42; ++i) {
        const int c = i % 7, r = i / 7, day = i + 1;
        p.setPen(day > 31 ? QColor(0xCC, 0xCC, 0xCC) : QColor(Qt::black));
        // Day 18 lands in column 3, row 2. The white pen set here lasts for this number only, as
        // each turn sets the pen again.
        if (day == 18) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x48, 0x7D, 0xC7));
            p.drawRoundedRect(QRect(24 * c + 18, 18 * r + 72, 21, 15), 2, 2);
            p.setPen(Qt::white);
        }
        p.drawText(QRect(24 * c + 19, 18 * r + 72, 21, 15), Qt::AlignCenter,
                   QString::number(day > 31 ? day - 31 : day));
    }
    QImage icon = find(outs, "info.png").convertToFormat(QImage::Format_ARGB32);
    p.drawImage(180, 180, icon);
    p.end();
    QImage shaped = win;
    // The window's outline is cut last, so it also trims what was drawn up to the edges.
    const QImage& shape = find(outs, "webcalmask.pct");
    for (int y = 0; y < shaped.height(); ++y)
        for (int x = 0; x < shaped.width(); ++x) {
            const QRgb c = shaped.pixel(x, y);
            shaped.setPixel(x, y,
                            qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qGray(shape.pixel(x, y))));
        }
    QImage canvas(240, 260, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter q(&canvas);
    const QImage& shadow = find(outs, "shadow.png");
    QImage black(shadow.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    // The shadow's darkness becomes the alpha of plain black. The window then covers it, leaving
    // 20 pixels at the sides and 19 above and below.
    q.drawImage(0, 0, withMask(black, shadow));
    q.drawImage(20, 19, shaped);
    q.end();
    return canvas;
}

}  // namespace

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
    std::vector<Output> samples;
    const QRgb blue = qRgb(0x1E, 0x6F, 0xD9);
    // Style 2 shows day 14 for the narrow leading 1; the others show day 5 with its leading zero.
    for (int style = 1; style <= 4; ++style)
        for (QRgb c : {qRgb(0, 0, 0), blue})
            samples.push_back({QStringLiteral("sample: style %1").arg(style),
                               sampleCalendar(outputs, style, c, 4, style == 2 ? 14 : 5),
                               {}});
    samples.push_back({"sample: clock 10:08", sampleClock(outputs, qRgb(0, 0, 0), 10, 8), {}});
    samples.push_back({"sample: clock blue", sampleClock(outputs, blue, 3, 40), {}});
    samples.push_back({"sample: window", sampleWindow(outputs), {}});
    // Pointers into samples are taken only after its last push_back, since growing the vector
    // would leave them dangling.
    std::vector<const Output*> shown;
    for (const Output& o : outputs) shown.push_back(&o);
    for (const Output& o : samples) shown.push_back(&o);
    std::vector<Tile> tiles;
    int x = pad, y = pad, rowHeight = 0;
    for (const Output* op : shown) {
        const Output& o = *op;
        // Two enlarged copies and three gaps: a 16 pixel icon needs 164, raised to 180 to give the
        // caption room.
        const int w = std::max(2 * o.image.width() * zoom + 3 * pad, 180);
        const int h = o.image.height() * zoom + 2 * pad + label;
        // A tile too wide for the sheet stays on an empty row, as wrapping again would only add a
        // blank one.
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
        // ARGB keeps the transparency, so both grounds show through, and unsmoothed scaling keeps
        // single pixels visible as squares.
        const QImage scaled = img.convertToFormat(QImage::Format_ARGB32).scaled(big);
        const int top = t.rect.top() + label + pad;
        p.drawImage(t.rect.left() + (half - big.width()) / 2, top, scaled);
        p.drawImage(t.rect.left() + half + (t.rect.width() - half - big.width()) / 2, top, scaled);
    }
    p.end();
    return sheet;
}

}  // namespace pictures
