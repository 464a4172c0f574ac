// The pictures the menu-bar icons draw, made again for 2x and 3x screens ("name@2x.ext"). They
// are drawn at that size, not enlarged: round edges are smooth, and the words and digits are
// set in a font instead of the 1x pixel font, so they are as sharp as the text beside them.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Pictures.h"

namespace pictures {

namespace {

constexpr int kPageW = 16;
constexpr int kPageH = 17;
constexpr int kFace = 17;
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 7;
constexpr int kDigitCellWidth = 6;
constexpr int kDigitCellHeight = 9;
// Masks are drawn four times larger again than their scale and reduced, for soft edges.
constexpr int kSmooth = 4;

QString scaledName(const QString& name, int scale) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

// A rectangle in logical pixels filled on a picture drawn at the scale.
void fill(QImage& img, double x, double y, double w, double h, QRgb c, int s) {
    QPainter p(&img);
    p.fillRect(QRectF(x * s, y * s, w * s, h * s), QColor::fromRgb(c));
}

void disc(QImage& img, double cx, double cy, double diameter, QRgb c, int s) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(c));
    p.drawEllipse(QPointF(cx * s, cy * s), diameter * s / 2, diameter * s / 2);
}

// The square clock face of the 1x picture: dark rounded rim, white face, the quarters as
// short bars and the other hours as dots.
QImage squareClockFace(int s) {
    const int f = 4 * s;
    QImage large = newColour(kFace * f, kFace * f, qRgb(255, 255, 255));
    {
        QPainter p(&large);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x33, 0x33));
        p.drawRoundedRect(QRectF(0, 0, kFace * f, kFace * f), 3.5 * f, 3.5 * f);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(f, f, (kFace - 2) * f, (kFace - 2) * f), 2.5 * f, 2.5 * f);
    }
    QImage face = reduce(large, kFace * s, kFace * s);
    const QRgb ink = qRgb(0, 0, 0), dot = qRgb(0x55, 0x55, 0x55);
    fill(face, 8, 2, 1, 3, ink, s);   // 12
    fill(face, 12, 8, 3, 1, ink, s);  // 3
    fill(face, 8, 12, 1, 3, ink, s);  // 6
    fill(face, 2, 8, 3, 1, ink, s);   // 9
    const int a = 4;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            disc(face, 8.5 + sx * a, 8.5 + sy * 6, 1.1, dot, s);
            disc(face, 8.5 + sx * 6, 8.5 + sy * a, 1.1, dot, s);
        }
    return face;
}

// The four calendar pages, drawn as the 1x pages are, a logical pixel being s pixels.
void frame(QImage& img, QRgb c, int top, int s) {
    fill(img, 0, kPageH - 1, kPageW, 1, c, s);
    fill(img, 0, top, 1, kPageH - top, c, s);
    fill(img, kPageW - 1, top, 1, kPageH - top, c, s);
}

QImage classicPage(int s) {
    QImage img = newColour(kPageW * s, kPageH * s, qRgb(0, 0, 0));
    fill(img, 0, 0, kPageW, 1, qRgb(0x40, 0x40, 0x40), s);
    return img;
}

QImage invertedPage(int s) {
    QImage img = newColour(kPageW * s, kPageH * s, qRgb(255, 255, 255));
    fill(img, 0, 0, kPageW, 1, qRgb(0, 0, 0), s);
    frame(img, qRgb(0, 0, 0), 0, s);
    return img;
}

QImage tinyPage(int s) {
    QImage img = newColour(kPageW * s, kPageH * s, qRgb(255, 255, 255));
    fill(img, 0, 0, kPageW, 4, qRgb(0, 0, 0), s);
    disc(img, 4.5, 1.5, 1.2, qRgb(255, 255, 255), s);
    disc(img, 11.5, 1.5, 1.2, qRgb(255, 255, 255), s);
    frame(img, qRgb(0, 0, 0), 4, s);
    return img;
}

QImage redHeaderPage(int s) {
    QImage img = newColour(kPageW * s, kPageH * s, qRgb(255, 255, 255));
    // The 1x header's four rows, from light to dark, as a gradient over the finer rows.
    const QColor reds[4] = {QColor(0xF2, 0x6B, 0x63), QColor(0xE8, 0x4C, 0x43),
                            QColor(0xDE, 0x3B, 0x33), QColor(0xC9, 0x2F, 0x28)};
    for (int y = 0; y < 4 * s; ++y) {
        const double t = std::clamp((y + 0.5) / s - 0.5, 0.0, 3.0);
        const int i = std::min(2, int(t));
        const double u = t - i;
        auto mix = [&](int a, int b) { return int(std::lround(a + (b - a) * u)); };
        const QRgb c =
            qRgb(mix(reds[i].red(), reds[i + 1].red()), mix(reds[i].green(), reds[i + 1].green()),
                 mix(reds[i].blue(), reds[i + 1].blue()));
        for (int x = 0; x < kPageW * s; ++x) img.setPixel(x, y, c);
    }
    frame(img, qRgb(0xA8, 0xA8, 0xA8), 4, s);
    fill(img, 1, kPageH - 2, kPageW - 2, 1, qRgb(0xEC, 0xEC, 0xEC), s);
    return img;
}

// The font of the words and digits: a condensed bold sans, from the system's DejaVu when it
// is there, so that every build draws the same letters.
QFont lettering() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    QFont f(family);
    f.setBold(true);
    f.setStretch(QFont::Condensed);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Sets text in white on a black picture: its capitals (or digits) inkHeight high standing on
// the baseline, squeezed sideways to at most maxWidth and centred on centreX; all in pixels.
// Ink that would pass above top or below bottom (a descending J, a cedilla, an accent) moves the
// word up, or failing that makes it smaller, so nothing runs into the next cell.
void setText(QImage& img, const QString& text, double centreX, double baseline, double inkHeight,
             double maxWidth, double top, double bottom, bool digits) {
    QFont f = lettering();
    f.setPixelSize(100);
    const QRectF ink =
        QFontMetricsF(f).tightBoundingRect(digits ? QStringLiteral("0") : QStringLiteral("H"));
    double size = 100 * inkHeight / ink.height();
    f.setPixelSize(std::max(1, int(std::lround(size))));
    QRectF box = QFontMetricsF(f).tightBoundingRect(text);
    if (box.height() > bottom - top) {
        size *= (bottom - top) / box.height();
        f.setPixelSize(std::max(1, int(std::floor(size))));
        box = QFontMetricsF(f).tightBoundingRect(text);
    }
    if (baseline + box.bottom() > bottom) baseline = bottom - box.bottom();
    if (baseline + box.top() < top) baseline = top - box.top();
    const double squeeze = std::min(1.0, maxWidth / box.width());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    p.setFont(f);
    p.translate(centreX, baseline);
    p.scale(squeeze, 1.0);
    p.drawText(QPointF(-box.left() - box.width() / 2, 0), text);
}

bool hasAccent(const QString& word) {
    for (QChar c : word)
        if (c.decompositionTag() == QChar::Canonical || c == QChar(0x00C5)) return true;
    return false;
}

// A strip of 14 x 7 cells, one word a cell, stacked from the top: capitals five pixels high on
// the cell's sixth row as in the 1x strip, four where an accent needs the room above.
QImage strip(const QStringList& words, int s) {
    QImage img = newColour(kCellWidth * s, kCellHeight * s * int(words.size()), qRgb(0, 0, 0));
    for (int i = 0; i < words.size(); ++i) {
        const double cap = hasAccent(words[i]) ? 4.0 : 5.0;
        const double cell = i * kCellHeight * s;
        setText(img, words[i], kCellWidth * s / 2.0, cell + 6 * s, cap * s, (kCellWidth - 1) * s,
                cell + 0.2 * s, cell + 6.5 * s, false);
    }
    return toGrey(img);
}

// Digits 0 to 9 in 6 x 9 cells, seven pixels high on the cell's eighth row, in its left five
// columns as in the 1x strip.
QImage digitStrip(int s) {
    QImage img = newColour(kDigitCellWidth * s, kDigitCellHeight * 10 * s, qRgb(0, 0, 0));
    for (int d = 0; d < 10; ++d)
        setText(img, QString::number(d), 2.5 * s, (d * kDigitCellHeight + 8) * s, 7.0 * s, 5.0 * s,
                (d * kDigitCellHeight + 0.5) * s, (d * kDigitCellHeight + 8.5) * s, true);
    return toGrey(img);
}

}  // namespace

std::vector<Output> scaledPictures(const std::vector<LanguageWords>& languages) {
    std::vector<Output> out;
    for (int s : {2, 3}) {
        auto add = [&](const QString& name, const QImage& image) {
            out.push_back({scaledName(name, s), image, {}});
        };
        add("clock6.pct", squareClockFace(s));
        add("clockMask6.pct", roundedMask(kFace * s, kFace * s, 3.5 * s, kSmooth));
        const QImage pageMask = roundedMask(kPageW * s, kPageH * s, 2.5 * s, kSmooth);
        add("icon1.png", classicPage(s));
        add("icon1-mask.png", pageMask);
        add("icon2.pct", invertedPage(s));
        add("icon2-mask.pct", pageMask);
        add("icon3.pct", tinyPage(s));
        add("icon3-mask.pct", pageMask);
        add("icon4.pct", redHeaderPage(s));
        add("icon4-mask.pct", pageMask);
        for (const LanguageWords& lang : languages) {
            add("days" + lang.suffix + ".pct", strip(lang.days, s));
            add("months" + lang.suffix + ".pct", strip(lang.months, s));
        }
        add("numbers.pct", digitStrip(s));
    }
    return out;
}

}  // namespace pictures
