#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>

#include "Pictures.h"

namespace pictures {

namespace {

constexpr int kFrame = 40;  // each poof frame shows at 40 x 40
constexpr int kFrames = 5;  // stacked from the top; the top frame plays first

// A puff of smoke that bursts and thins out over five frames. Light grey with a darker
// rim, so it reads on a light menu bar and on a dark desktop alike.
QImage poofSprite() {
    constexpr int s = 4;
    QImage large(kFrame * s, kFrame * kFrames * s, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < kFrames; ++f) {
        const QPointF centre(kFrame * s / 2.0, (f * kFrame + kFrame / 2.0) * s);
        const double opacity = 1.0 - 0.19 * f;
        const double spread = (3.0 + 2.5 * f) * s;
        const double radius = (8.5 - 1.2 * f) * s;
        struct Puff {
            QPointF at;
            double r;
        };
        std::vector<Puff> puffs;
        if (f < 2) puffs.push_back({centre, radius * (1.15 - 0.25 * f)});
        for (int j = 0; j < 7; ++j) {
            const double a = j * 2 * M_PI / 7 + f * 0.35;
            const double wobble = 1.0 + 0.1 * std::sin(j * 2.3 + f);
            puffs.push_back({centre + QPointF(std::cos(a), std::sin(a)) * spread * wobble,
                             radius * (0.85 + 0.2 * std::cos(j * 1.7))});
        }
        // Each frame stays inside its own square.
        p.setClipRect(QRectF(0, f * kFrame * s, kFrame * s, kFrame * s));
        p.setOpacity(opacity);
        // Rims first, all puffs, so the cloud reads as one outline.
        p.setPen(Qt::NoPen);
        for (const Puff& puff : puffs) {
            p.setBrush(QColor(0x8C, 0x93, 0x9C, 200));
            p.drawEllipse(puff.at, puff.r + 0.9 * s, puff.r + 0.9 * s);
        }
        for (const Puff& puff : puffs) {
            QRadialGradient g(puff.at - QPointF(puff.r * 0.3, puff.r * 0.35), puff.r * 1.3);
            g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
            g.setColorAt(0.6, QColor(0xEE, 0xF0, 0xF3));
            g.setColorAt(1, QColor(0xC9, 0xCE, 0xD5));
            p.setBrush(g);
            p.drawEllipse(puff.at, puff.r, puff.r);
        }
    }
    p.end();
    return reduce(large, kFrame, kFrame * kFrames).convertToFormat(QImage::Format_ARGB32);
}

// The application's icon: a calendar page with a clock in front, on a blue tile.
QImage applicationIcon(int size) {
    constexpr int big = 1024;
    QImage img(big, big, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(big / 256.0, big / 256.0);

    QLinearGradient tile(0, 16, 0, 240);
    tile.setColorAt(0, QColor(0x63, 0xA4, 0xF0));
    tile.setColorAt(1, QColor(0x2A, 0x5F, 0xC2));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(16, 16, 224, 224), 50, 50);

    // Calendar page with a red header and a grid of days.
    const QRectF page(44, 50, 132, 136);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(page.translated(0, 4), 16, 16);
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 16, 16);
    QPainterPath header;
    header.addRoundedRect(page, 16, 16);
    QPainterPath cut;
    cut.addRect(QRectF(page.left(), page.top() + 34, page.width(), page.height()));
    header = header.subtracted(cut);
    QLinearGradient red(0, page.top(), 0, page.top() + 34);
    red.setColorAt(0, QColor(0xF2, 0x6B, 0x63));
    red.setColorAt(1, QColor(0xD4, 0x35, 0x2D));
    p.setBrush(red);
    p.drawPath(header);
    p.setBrush(QColor(0xB8, 0xBE, 0xC7));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            if (row == 3 && col > 1) continue;  // the clock covers the corner
            p.drawRoundedRect(
                QRectF(page.left() + 16 + col * 21, page.top() + 50 + row * 20, 14, 12), 3, 3);
        }
    // Binder rings across the header.
    for (double x : {page.left() + 38, page.right() - 38}) {
        p.setBrush(QColor(0x7A, 0x1E, 0x18));
        p.drawEllipse(QPointF(x, page.top() + 12), 6, 6);
        p.setBrush(QColor(0xE9, 0xEC, 0xF0));
        p.drawRoundedRect(QRectF(x - 3, page.top() - 10, 6, 24), 3, 3);
    }

    // Clock in front of the page's lower right corner.
    const QPointF c(176, 176);
    const double r = 52;
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(c + QPointF(0, 4), r, r);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r - 7, r - 7);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const QPointF d(std::sin(a), -std::cos(a));
        const bool quarter = i % 3 == 0;
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), quarter ? 5 : 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + d * (r - 13), c + d * (r - (quarter ? 22 : 18)));
    }
    auto hand = [&](double turns, double length, double width, QColor colour) {
        const double a = turns * 2 * M_PI;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c - QPointF(std::sin(a), -std::cos(a)) * 6,
                   c + QPointF(std::sin(a), -std::cos(a)) * length);
    };
    hand((10 + 10 / 60.0) / 12, 24, 7, QColor(0x22, 0x22, 0x22));
    hand(10 / 60.0, 34, 5, QColor(0x22, 0x22, 0x22));
    hand(38 / 60.0, 36, 2.5, QColor(0xE0, 0x2B, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x2B, 0x22));
    p.drawEllipse(c, 4.5, 4.5);
    p.end();
    return reduce(img, size, size).convertToFormat(QImage::Format_ARGB32);
}

QByteArray pngData(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void appendBigEndian(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// An icon family: "icns", its length, then one chunk per size, each a four-letter type,
// its length and PNG data (16, 32, 64, 128 and 256 pixels).
QByteArray iconFamily() {
    const std::pair<const char*, int> sizes[] = {
        {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic07", 128}, {"ic08", 256}};
    QByteArray chunks;
    for (const auto& [type, size] : sizes) {
        const QByteArray png = pngData(applicationIcon(size));
        chunks.append(type, 4);
        appendBigEndian(chunks, quint32(png.size() + 8));
        chunks.append(png);
    }
    QByteArray out("icns", 4);
    appendBigEndian(out, quint32(chunks.size() + 8));
    out.append(chunks);
    return out;
}

}  // namespace

std::vector<Output> themeIcons() {
    std::vector<Output> out;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out.push_back({QStringLiteral("%1x%1/apps/com.quelmont.vorlix.png").arg(size),
                       applicationIcon(size),
                       {}});
    return out;
}

std::vector<Output> effects() {
    return {
        {"poof.png", poofSprite(), {}},
        {"Vorlix.icns", applicationIcon(128), iconFamily()},
        {"Vorlix.png", applicationIcon(256), {}},
    };
}

}  // namespace pictures
