#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Pictures.h"
#include "PixelFont.h"

namespace pictures {

namespace {

constexpr int kScale = 4;  // faces are drawn four times larger and reduced, for smooth edges

// The square clock face: a dark rim, a white face and twelve ticks, the four quarters
// longer. Dark means "takes the icon colour" (and "opaque" in the highlighted silhouette),
// so the rim uses the same dark grey as the drawn round faces.
QImage squareClockFace() {
    const int s = 17 * kScale;  // 68, the face's enlargement; pixel 8 spans 32..36
    QImage large = newColour(s, s, qRgb(255, 255, 255));
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRoundedRect(QRectF(0, 0, s, s), 14, 14);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 4, s - 8, s - 8), 10, 10);

    p.end();
    QImage face = reduce(large, 17, 17);
    // Ticks are set in whole pixels: at 17 pixels a smoothed tick is only a smudge. The
    // quarters are three pixels long, the hours between them one darker dot near the rim.
    const QRgb ink = qRgb(0, 0, 0), dot = qRgb(0x55, 0x55, 0x55);
    for (int i = 2; i <= 4; ++i) {
        face.setPixel(8, i, ink);       // 12
        face.setPixel(16 - i, 8, ink);  // 3
        face.setPixel(8, 16 - i, ink);  // 6
        face.setPixel(i, 8, ink);       // 9
    }
    const int a = 4;  // how far from the middle the hour dots sit along the rim
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            face.setPixel(8 + sx * a, 8 + sy * 6, dot);
            face.setPixel(8 + sx * 6, 8 + sy * a, dot);
        }
    return face;
}

// Calendar pages, 16 x 17. The program puts a band of 14 x 7 at (1, 1) and two digits of
// 6 x 9 at top 7 (styles with a band) or top 5 (the others), x 2 and 8. Tintable pages are
// grey: black takes the icon colour, white stays white.
constexpr int kPageW = 16;
constexpr int kPageH = 17;

void setPixel(QImage& img, int x, int y, QRgb c) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, c);
}

void frame(QImage& img, QRgb c, int top) {
    for (int x = 0; x < kPageW; ++x) setPixel(img, x, kPageH - 1, c);
    for (int y = top; y < kPageH; ++y) {
        setPixel(img, 0, y, c);
        setPixel(img, kPageW - 1, y, c);
    }
}

// Style 1: a solid page in the icon colour; band and digits are cut out in white.
QImage classicPage() {
    QImage img = newColour(kPageW, kPageH, qRgb(0, 0, 0));
    // A slightly lighter top row gives the page a top edge without a second colour.
    for (int x = 0; x < kPageW; ++x) setPixel(img, x, 0, qRgb(0x40, 0x40, 0x40));
    return img;
}

// Style 2: a white page with a border in the icon colour; text in the icon colour.
QImage invertedPage() {
    QImage img = newColour(kPageW, kPageH, qRgb(255, 255, 255));
    for (int x = 0; x < kPageW; ++x) setPixel(img, x, 0, qRgb(0, 0, 0));
    frame(img, qRgb(0, 0, 0), 0);
    return img;
}

// Style 3: a header bar with two binder holes over a framed white page.
QImage tinyPage() {
    QImage img = newColour(kPageW, kPageH, qRgb(255, 255, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kPageW; ++x) setPixel(img, x, y, qRgb(0, 0, 0));
    setPixel(img, 4, 1, qRgb(255, 255, 255));
    setPixel(img, 11, 1, qRgb(255, 255, 255));
    frame(img, qRgb(0, 0, 0), 4);
    return img;
}

// Style 4, not tinted: a red header over a white page with a light grey frame.
QImage redHeaderPage() {
    QImage img = newColour(kPageW, kPageH, qRgb(255, 255, 255));
    const QRgb reds[4] = {qRgb(0xF2, 0x6B, 0x63), qRgb(0xE8, 0x4C, 0x43), qRgb(0xDE, 0x3B, 0x33),
                          qRgb(0xC9, 0x2F, 0x28)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kPageW; ++x) setPixel(img, x, y, reds[y]);
    frame(img, qRgb(0xA8, 0xA8, 0xA8), 4);
    // A softer bottom edge reads as the page's thickness.
    for (int x = 1; x < kPageW - 1; ++x) setPixel(img, x, kPageH - 2, qRgb(0xEC, 0xEC, 0xEC));
    return img;
}

}  // namespace

QImage roundedMask(int width, int height, double radius, int scale) {
    QImage large = newColour(width * scale, height * scale, qRgb(255, 255, 255));
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(0, 0, width * scale, height * scale), radius * scale, radius * scale);
    p.end();
    return toGrey(reduce(large, width, height));
}

std::vector<Output> iconFaces() {
    std::vector<Output> out;
    out.push_back({"clock6.pct", squareClockFace(), {}});
    out.push_back({"clockMask6.pct", roundedMask(17, 17, 3.5, kScale), {}});
    const QImage pageMask = roundedMask(kPageW, kPageH, 2.5, kScale);
    out.push_back({"icon1.png", classicPage(), {}});
    out.push_back({"icon1-mask.png", pageMask, {}});
    out.push_back({"icon2.pct", invertedPage(), {}});
    out.push_back({"icon2-mask.pct", pageMask, {}});
    out.push_back({"icon3.pct", tinyPage(), {}});
    out.push_back({"icon3-mask.pct", pageMask, {}});
    out.push_back({"icon4.pct", redHeaderPage(), {}});
    out.push_back({"icon4-mask.pct", pageMask, {}});
    return out;
}

}  // namespace pictures
