#include "platform/Graphics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {
QColor qcolour(Colour c) {
    return QColor::fromRgb(0xFF000000u | c);
}

// One painter per operation: pictures are small, and a painter that stays open would block
// pixel access and copies of the plane between operations.
class PlanePainter : public QPainter {
  public:
    PlanePainter(QImage& plane, const QRect& origin, const QRect& bounds) : QPainter(&plane) {
        setClipRect(bounds);
        translate(origin.topLeft());
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, true);
    }
};

QStringList wrapLines(const QString& s, const QFontMetricsF& fm, int wrapWidth) {
    QStringList lines;
    for (const QString& paragraph : s.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > wrapWidth) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}
}  // namespace

Graphics::Graphics(Picture* target)
    : target_(target), clip_(0, 0, target->width(), target->height()), bounds_(clip_) {}

void Graphics::fillRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    PlanePainter p(target_->plane(), clip_, bounds_);
    p.fillRect(QRect(x, y, w, h), qcolour(foreColor_));
}

void Graphics::clearRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    PlanePainter p(target_->plane(), clip_, bounds_);
    p.fillRect(QRect(x, y, w, h), Qt::white);
}

void Graphics::drawRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || penWidth_ <= 0 || penHeight_ <= 0) return;
    PlanePainter p(target_->plane(), clip_, bounds_);
    const QColor c = qcolour(foreColor_);
    const int pw = std::min(penWidth_, w), ph = std::min(penHeight_, h);
    p.fillRect(QRect(x, y, w, ph), c);
    p.fillRect(QRect(x, y + h - ph, w, ph), c);
    p.fillRect(QRect(x, y, pw, h), c);
    p.fillRect(QRect(x + w - pw, y, pw, h), c);
}

// Ovals are rasterised here rather than by Qt, whose aliased ellipses sit half a pixel off:
// a pixel belongs to the oval when its centre lies inside the inscribed ellipse, so a 4 x 4
// oval is the block without its corners and an oval touches all four sides of its box.
void Graphics::fillOval(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const auto inside = [](double px, double py, double left, double top, double ow, double oh) {
        const double u = (px - left - ow / 2) / (ow / 2), v = (py - top - oh / 2) / (oh / 2);
        return u * u + v * v <= 1.0;
    };
    PlanePainter p(target_->plane(), clip_, bounds_);
    const QColor c = qcolour(foreColor_);
    // On a scaled picture the same rule is applied to every device pixel, so the curve is as
    // fine as the screen rather than stepped in logical pixels.
    const double s = target_->scale();
    const int rows = s == 1.0 ? h : target_->toDevice(h);
    const int cols = s == 1.0 ? w : target_->toDevice(w);
    for (int row = 0; row < rows; ++row) {
        int runStart = -1;
        for (int col = 0; col <= cols; ++col) {
            const double px = x + (col + 0.5) / s, py = y + (row + 0.5) / s;
            const bool on = col < cols && inside(px, py, x, y, w, h);
            if (on && runStart < 0) runStart = col;
            if (!on && runStart >= 0) {
                if (s == 1.0)
                    p.fillRect(QRect(x + runStart, y + row, col - runStart, 1), c);
                else
                    p.fillRect(QRectF(x + runStart / s, y + row / s, (col - runStart) / s, 1 / s),
                               c);
                runStart = -1;
            }
        }
    }
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    if (penWidth_ <= 0 || penHeight_ <= 0) return;
    PlanePainter p(target_->plane(), clip_, bounds_);
    const QColor c = qcolour(foreColor_);
    // Bresenham over the points of the line, stamping the pen block at each.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        p.fillRect(QRect(x, y, penWidth_, penHeight_), c);
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Graphics::drawPicture(const Picture& pic, int x, int y) {
    drawPicture(pic, x, y, pic.width(), pic.height(), 0, 0, pic.width(), pic.height());
}

void Graphics::drawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                           int sh) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    // Parts of the source rectangle beyond the picture are transparent.
    QImage source = pic.toImage().copy(
        QRect(pic.toDevice(sx), pic.toDevice(sy), pic.toDevice(sw), pic.toDevice(sh)));
    source.setDevicePixelRatio(pic.scale());
    if (source.deviceIndependentSize().toSize() != QSize(w, h)) {
        const bool reducing = w < sw || h < sh;
        source = source.scaled(pic.toDevice(w), pic.toDevice(h), Qt::IgnoreAspectRatio,
                               reducing ? Qt::SmoothTransformation : Qt::FastTransformation);
        source.setDevicePixelRatio(pic.scale());
    }
    PlanePainter p(target_->plane(), clip_, bounds_);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Enlarged by the painter without smoothing: each pixel edge lands on the nearest device
    // pixel, so at a whole scale every pixel becomes a whole block, and at a fractional one a
    // block one or two device pixels wide, never a blur.
    p.drawImage(QPoint(x, y), source);
}

QFont Graphics::font() const {
    QString family = textFont_;
    if (family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        family = QGuiApplication::font().family();
    QFont f(family);
    f.setPixelSize(textSize_ > 0 ? textSize_ : 12);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return f;
}

double Graphics::stringWidth(const QString& s) const {
    // The elements measure the same few texts at every redraw, and measuring shapes the text
    // anew each time; the widths are kept by font and text, a bounded number of them.
    static QHash<QString, double> widths;
    QString key = textFont_;
    key += QChar(0x1f);
    key += QChar(char16_t(textSize_ & 0x7fff));
    key += QChar(char16_t((bold_ ? 1 : 0) | (italic_ ? 2 : 0) | 4));
    // Metrics follow the resolution of the picture measured for.
    const QImage& plane = std::as_const(*target_).plane();
    key += QChar(char16_t(int(plane.devicePixelRatio() * 100) & 0x7fff));
    key += QChar(char16_t(plane.logicalDpiY() & 0x7fff));
    // "System" follows the desktop's font, which may change during the run.
    if (textFont_.isEmpty() || textFont_.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        key += QGuiApplication::font().family();
    key += QChar(0x1f);
    key += s;
    if (const auto it = widths.constFind(key); it != widths.cend()) return *it;
    const double w = QFontMetricsF(font(), &plane).horizontalAdvance(s);
    if (widths.size() >= 512) widths.clear();
    widths.insert(key, w);
    return w;
}

double Graphics::stringHeight(const QString& s, int wrapWidth) const {
    const QFontMetricsF fm(font(), &target_->plane());
    const qsizetype lines =
        wrapWidth > 0 ? wrapLines(s, fm, wrapWidth).size() : s.count(QLatin1Char('\n')) + 1;
    return fm.height() + (lines - 1) * fm.lineSpacing();
}

int Graphics::textAscent() const {
    return QFontMetrics(font(), &target_->plane()).ascent();
}

void Graphics::drawString(const QString& s, int x, int y, int wrapWidth, bool condense) {
    if (s.isEmpty()) return;
    QFont f = font();
    const QFontMetricsF fm(f, &target_->plane());
    PlanePainter p(target_->plane(), clip_, bounds_);
    p.setPen(qcolour(foreColor_));

    if (wrapWidth > 0 && condense) {
        double width = fm.horizontalAdvance(s);
        if (width > wrapWidth) {
            // Tighter spacing first, at most a pixel between characters ...
            const qsizetype gaps = s.size() - 1;
            if (gaps > 0) {
                const double squeeze = std::min(1.0, (width - wrapWidth) / double(gaps));
                f.setLetterSpacing(QFont::AbsoluteSpacing, -squeeze);
                width = QFontMetricsF(f, &target_->plane()).horizontalAdvance(s) + squeeze;
            }
            p.setFont(f);
            // ... then narrower glyphs for what still does not fit.
            if (width > wrapWidth) {
                p.translate(x, 0);
                p.scale(wrapWidth / width, 1.0);
                p.drawText(QPointF(0, y), s);
                return;
            }
        }
        p.setFont(f);
        p.drawText(QPointF(x, y), s);
        return;
    }

    p.setFont(f);
    if (wrapWidth > 0) {
        double baseline = y;
        for (const QString& line : wrapLines(s, fm, wrapWidth)) {
            p.drawText(QPointF(x, baseline), line);
            baseline += fm.lineSpacing();
        }
        return;
    }
    p.drawText(QPointF(x, y), s);
}

Graphics Graphics::clip(int x, int y, int w, int h) const {
    Graphics g(*this);
    g.clip_ = QRect(clip_.left() + x, clip_.top() + y, std::max(0, w), std::max(0, h));
    // The size is the one asked for, but drawing stays inside this graphics' own area too.
    g.bounds_ = g.clip_.intersected(bounds_);
    return g;
}

}  // namespace platform
