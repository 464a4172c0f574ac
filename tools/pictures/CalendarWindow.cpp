#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Pictures.h"

namespace pictures {

namespace {

constexpr int kWindow = 200;  // the calendar window is 200 x 200
constexpr int kMenuBar = 22;  // the preview's menu-bar strip
constexpr int kPanel = 192;   // the panel is centred, 4 pixels in from each edge
constexpr double kPanelRadius = 6.0;
constexpr int kHeaderBottom = 38;  // panel rows above the divider at window y 42

QPainterPath panelPath(double inset) {
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, kPanel - 2 * inset, kPanel - 2 * inset),
                        kPanelRadius - inset, kPanelRadius - inset);
    return path;
}

// White card with a soft grey header band behind the month name and the arrows.
QImage panelImage() {
    QImage img = newColour(kPanel, kPanel, qRgb(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(panelPath(0));
    QLinearGradient header(0, 0, 0, kHeaderBottom);
    header.setColorAt(0, QColor(0xFB, 0xFB, 0xFB));
    header.setColorAt(1, QColor(0xEE, 0xEF, 0xF1));
    p.fillRect(QRectF(0, 0, kPanel, kHeaderBottom), header);
    p.setClipping(false);
    p.setPen(QPen(QColor(0xBF, 0xC1, 0xC5), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(panelPath(0.5));
    p.end();
    return img;
}

QImage panelMask() {
    QImage img = newColour(kPanel, kPanel, qRgb(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(panelPath(0), Qt::black);
    p.end();
    return toGrey(img);
}

// The month arrow's shape, pointing right; the program fills it black and mirrors it for
// the left arrow. 8 x 13 from (23, 21) sits beside the 14-point month name.
QImage arrowMask() {
    constexpr int s = 4;
    QImage large = newColour(8 * s, 13 * s, qRgb(255, 255, 255));
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(1.0 * s, 1.5 * s);
    tri.lineTo(7.0 * s, 6.5 * s);
    tri.lineTo(1.0 * s, 11.5 * s);
    tri.closeSubpath();
    // Rounding the corners a little keeps the tip from looking like a needle.
    p.setPen(QPen(Qt::black, 1.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(tri);
    p.end();
    return toGrey(reduce(large, 8, 13));
}

// One row: the horizontal divider under the header. Its one row also serves, turned
// upright and squeezed, as every vertical divider, so the profile is symmetric and the
// sense of the turn does not matter. Opaque, made for the white panel.
QImage divider() {
    constexpr int w = 180;
    QImage img = newColour(w, 1, qRgb(255, 255, 255));
    for (int x = 0; x < w; ++x) {
        const double t = std::min(x + 0.5, w - x - 0.5) / (w * 0.18);  // 0 at ends, 1 inside
        const double f = std::clamp(t, 0.0, 1.0);
        const double ease = f * f * (3 - 2 * f);
        const int v = int(std::lround(255 - (255 - 0xD4) * ease));
        img.setPixel(x, 0, qRgb(v, v, v));
    }
    return img;
}

// The options icon, 13 x 13, shown through a circle: a grey-blue disc with a white "i".
QImage infoIcon() {
    constexpr int s = 4;
    QImage large = newColour(13 * s, 13 * s, qRgb(255, 255, 255));
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 13 * s);
    g.setColorAt(0, QColor(0x9A, 0xA4, 0xB0));
    g.setColorAt(1, QColor(0x6E, 0x79, 0x86));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(0.25 * s, 0.25 * s, 12.5 * s, 12.5 * s));
    p.end();
    QImage img = reduce(large, 13, 13);
    // The letter is set in whole pixels so it stays crisp.
    const QRgb white = qRgb(255, 255, 255);
    img.setPixel(6, 3, white);
    for (int y = 5; y <= 9; ++y) img.setPixel(6, y, white);
    img.setPixel(5, 5, white);
    img.setPixel(5, 9, white);
    img.setPixel(7, 9, white);
    return img;
}

// The window's shape under the preview's menu-bar strip: 22 opaque rows for the strip,
// then the 200 x 200 window with rounded lower corners, then one spare row (the program
// draws it with its last row one pixel below the window's bottom edge).
QImage windowShapeMask() {
    constexpr int s = 4;
    const int h = kMenuBar + kWindow + 1;
    QImage large = newColour(kWindow * s, h * s, qRgb(255, 255, 255));
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double r = 6.0 * s;
    const double w = kWindow * s, bottom = (kMenuBar + kWindow) * s;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, bottom - r);
    path.quadTo(w, bottom, w - r, bottom);
    path.lineTo(r, bottom);
    path.quadTo(0, bottom, 0, bottom - r);
    path.closeSubpath();
    p.fillPath(path, Qt::black);
    p.end();
    return toGrey(reduce(large, kWindow, h));
}

// A menu bar for the preview: light ground, the highlighted group at the left edge where
// the calendar hangs, showing a small clock and calendar page in white.
QImage menuStrip() {
    constexpr int s = 4;
    QImage large = newColour(kWindow * s, kMenuBar * s, qRgb(255, 255, 255));
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bar(0, 0, 0, kMenuBar * s);
    bar.setColorAt(0, QColor(0xF7, 0xF7, 0xF7));
    bar.setColorAt(1, QColor(0xE4, 0xE4, 0xE4));
    p.fillRect(QRectF(0, 0, kWindow * s, kMenuBar * s), bar);
    p.fillRect(QRectF(0, (kMenuBar - 1) * s, kWindow * s, s), QColor(0xB4, 0xB4, 0xB4));

    QLinearGradient hl(0, 0, 0, kMenuBar * s);
    hl.setColorAt(0, QColor(0x5A, 0x8F, 0xE0));
    hl.setColorAt(1, QColor(0x2F, 0x6B, 0xCF));
    p.fillRect(QRectF(0, 0, 48 * s, (kMenuBar - 1) * s), hl);

    // Clock: a ring with two hands.
    const QPointF c(13.5 * s, 10.5 * s);
    p.setPen(QPen(Qt::white, 1.5 * s));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.0 * s, 7.0 * s);
    p.setPen(QPen(Qt::white, 1.5 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -5.0 * s));
    p.drawLine(c, c + QPointF(3.5 * s, 1.5 * s));
    // Calendar page: header bar and a framed page.
    const QRectF page(27.0 * s, 3.5 * s, 15.0 * s, 14.0 * s);
    p.setPen(QPen(Qt::white, 1.5 * s));
    p.drawRoundedRect(page, 2.0 * s, 2.0 * s);
    p.fillRect(QRectF(page.left(), page.top(), page.width(), 4.0 * s), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            p.drawRect(QRectF(page.left() + (3.0 + 3.5 * i) * s, page.top() + (6.5 + 3.5 * j) * s,
                              2.0 * s, 2.0 * s));
    p.end();
    return reduce(large, kWindow, kMenuBar);
}

// A soft drop shadow for the 240 x 260 preview canvas; the preview (200 x 222) sits centred
// at (20, 19). Dark where the shadow falls (it is used as a mask over black).
QImage previewShadow() {
    constexpr int w = 240, h = 260;
    std::vector<double> a(size_t(w) * h, 0.0);
    // The preview's footprint, a little lower than the preview itself.
    for (int y = 19 + 4; y < 19 + 222 + 4; ++y)
        for (int x = 20 + 1; x < 20 + 200 - 1; ++x) a[size_t(y) * w + x] = 1.0;
    // Three box passes each way make a near-Gaussian blur.
    std::vector<double> tmp(a.size());
    const int r = 4;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -r; k <= r; ++k) sum += a[size_t(y) * w + std::clamp(x + k, 0, w - 1)];
                tmp[size_t(y) * w + x] = sum / (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -r; k <= r; ++k)
                    sum += tmp[size_t(std::clamp(y + k, 0, h - 1)) * w + x];
                a[size_t(y) * w + x] = sum / (2 * r + 1);
            }
    }
    QImage grey = newGrey(w, h, 255);
    const double strongest = 0.45;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grey.scanLine(y)[x] =
                uchar(std::lround(255.0 * (1.0 - strongest * a[size_t(y) * w + x])));
    return grey;
}

}  // namespace

std::vector<Output> calendarWindow() {
    return {
        {"panel.png(image).pct", panelImage(), {}},
        {"panel.png(mask).pct", panelMask(), {}},
        {"arrow.png(mask).pct", arrowMask(), {}},
        {"divider.png", divider(), {}},
        {"info.png", infoIcon(), {}},
        {"webcalmask.pct", windowShapeMask(), {}},
        {"webcalmon.png", menuStrip(), {}},
        {"shadow.png", previewShadow(), {}},
    };
}

}  // namespace pictures
