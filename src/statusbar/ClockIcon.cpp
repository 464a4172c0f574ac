#include "statusbar/ClockIcon.h"

#include <cmath>

#include "platform/Date.h"
#include "platform/Graphics.h"
#include "platform/PictureCache.h"
#include "statusbar/IconTint.h"

using platform::Colour;
using platform::Graphics;
using platform::Picture;

namespace {
// The hands and marks are laid out with this value, not the full-precision pi, so that they
// land on the same pixels as they always have.
constexpr double kPi = 3.14159;
constexpr double kTwelfth = 0.5235983333333333;  // kPi / 6
constexpr int kFaceSize = 17;

int truncToInt(double v) {
    return static_cast<int>(v);
}

double handLength(int w) {
    return (w - 7) / 2.0 - 6;
}

// The minute and second hands share their geometry; only the angle's source differs.
QLine longHand(int value, int w) {
    const double a = value / 30.0 * kPi;
    const double l = handLength(w);
    const int c = w / 2 - 1;
    return QLine(c, c, truncToInt(c + l * std::sin(a)), truncToInt(c - l * std::cos(a)));
}
}  // namespace

ClockIcon::ClockIcon(const QString& name, std::shared_ptr<Picture> picture, Colour colour,
                     bool tintable)
    : defaultColour(colour), name(name), tintable(tintable) {
    adoptFace(std::move(picture));
}

// A drawn face is always icon-sized, so the style knows its size before the face exists; the
// face is drawn when it is first shown, and only the styles in use are ever drawn.
ClockIcon::ClockIcon(const QString& name, int32_t style)
    : name(name), tintable(true), width(kFaceSize), height(kFaceSize), style(style) {}

void ClockIcon::adoptFace(std::shared_ptr<Picture> picture) {
    // A face that could not be made still gives a style that draws its hands.
    if (!picture) picture = std::make_shared<Picture>(kFaceSize, kFaceSize);
    IconTint::Faces faces = IconTint::derive(std::move(picture), tintable, 1.0);
    image = std::move(faces.image);
    tintedImage = std::move(faces.tinted);
    selectedImage = std::move(faces.selected);
    width = image->width();
    height = image->height();
}

ClockIcon::~ClockIcon() = default;

QLine ClockIcon::hourHandLine(int hour, int minute, int w) {
    const double a = (hour + minute / 60.0) / 6 * kPi;
    const double l = handLength(w) * 0.7;
    const int c = w / 2;
    return QLine(c - 2, c - 2, truncToInt(c - 1 + l * std::sin(a) - 1),
                 truncToInt(c - 1 - l * std::cos(a) - 1));
}

QLine ClockIcon::minuteHandLine(int minute, int w) {
    return longHand(minute, w);
}

QLine ClockIcon::secondHandLine(int second, int w) {
    return longHand(second, w);
}

QRect ClockIcon::dotRect(int i) {
    const double d = i * kTwelfth, cx = 68 / 2, cy = 68 / 2;
    return QRect(truncToInt(cx + 22 * std::cos(d) - 2), truncToInt(cy + 22 * std::sin(d) - 2), 4,
                 4);
}

QLine ClockIcon::tickLine(int style, int i) {
    const double d = i * kTwelfth, cx = 68 / 2, cy = 68 / 2;
    const double inner = style == 5 ? 26 : 22;
    return QLine(truncToInt(cx + 34 * std::cos(d) - 2), truncToInt(cy + 34 * std::sin(d) - 2),
                 truncToInt(cx + inner * std::cos(d) - 2),
                 truncToInt(cy + inner * std::sin(d) - 2));
}

void ClockIcon::drawHourHand(const platform::Date& now, Graphics& g) {
    g.setPenWidth(4);
    g.setPenHeight(4);
    const QLine l = hourHandLine(now.hour(), now.minute(), g.width());
    g.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
}

void ClockIcon::drawMinuteHand(const platform::Date& now, Graphics& g) {
    g.setPenWidth(2);
    g.setPenHeight(2);
    const QLine l = minuteHandLine(now.minute(), g.width());
    g.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
}

void ClockIcon::drawSecondHand(const platform::Date& now, Graphics& g) {
    g.setPenWidth(2);
    g.setPenHeight(2);
    const QLine l = secondHandLine(now.second(), g.width());
    g.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
}

std::shared_ptr<Picture> ClockIcon::drawClockFace(int32_t style, double scale) {
    if (style == 6) {
        auto face = std::make_shared<Picture>(kFaceSize, kFaceSize, 32, scale);
        // A missing file leaves its plane as it is: a blank face, or an opaque one.
        if (auto p = platform::PictureCache::get(QStringLiteral("clock6.pct"), scale))
            face->graphics().drawPicture(*p, 0, 0);
        Graphics& mg = face->mask()->graphics();
        if (auto m = platform::PictureCache::get(QStringLiteral("clockMask6.pct"), scale))
            mg.drawPicture(*m, 0, 0);
        return face;
    }

    // At a scale above 1 the same drawing is made on that many more pixels, so the rim, the
    // dots and the ticks are as fine as the screen.
    const int W = 68, H = 68;
    Picture big(W, H, 32, scale);
    Graphics& g = big.graphics();
    g.setForeColor(0x333333);
    g.fillRect(0, 0, W, H);
    g.setForeColor(0xFFFFFF);
    switch (style) {
        case 1:
            g.fillOval(7, 7, W - 14, H - 14);
            break;
        case 2:
        case 3:
        case 4:
            g.fillOval(4, 4, W - 8, H - 8);
            break;
        case 5:
            g.fillRect(0, 0, W, H);
            break;
        default:
            break;
    }
    if (style >= 3 && style <= 5) {
        g.setForeColor(0);
        g.setPenWidth(4);
        g.setPenHeight(4);
        for (int i = 0; i <= 11; ++i) {
            if (style == 3) {
                const QRect r = dotRect(i);
                g.fillOval(r.x(), r.y(), r.width(), r.height());
            } else {
                const QLine l = tickLine(style, i);
                g.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
            }
        }
    }
    Graphics& mg = big.mask()->graphics();
    mg.setForeColor(0xFFFFFF);
    mg.fillRect(0, 0, mg.width(), mg.height());
    mg.setForeColor(0);
    mg.fillOval(1, 1, mg.width() - 2, mg.height() - 2);
    return big.scaleImageAndMask(kFaceSize, kFaceSize, true);
}

void ClockIcon::setTintedImage(Colour colour) {
    if (colour == tintedColour || !tintedImage) return;
    tintedColour = colour;
    ++tintRenders;
    IconTint::paint(*tintedImage, *image, colour);
}

IconTint::Faces& ClockIcon::facesAt(double scale) {
    for (IconTint::Faces& f : scaledFaces)
        if (f.scale == scale) return f;
    // A screen moves between a few scales at most; keep one set for each.
    scaledFaces.push_back(IconTint::derive(drawClockFace(style, scale), tintable, scale));
    return scaledFaces.back();
}

std::shared_ptr<Picture> ClockIcon::getImage(const platform::Date& now, bool seconds, bool minutes,
                                             Colour colour, bool highlighted, double scale) {
    std::shared_ptr<Picture> base;
    Colour handColour = 0;
    if (scale > 0 && scale != 1.0 && style != 0) {
        // The hands are drawn on the enlargement of a face made for this scale: in logical
        // units they run exactly as at 1x, on a grid as many times finer as the screen.
        IconTint::Faces& f = facesAt(scale);
        if (highlighted) {
            base = f.selected;
        } else if (tintable) {
            IconTint::tint(f, colour);
            base = f.tinted;
            handColour = colour;
        } else {
            base = f.image;
        }
    } else {
        if (!image) adoptFace(drawClockFace(style));
        if (highlighted) {
            base = selectedImage;
        } else if (tintable) {
            setTintedImage(colour);
            base = tintedImage;
            handColour = colour;
        } else {
            base = image;
        }
    }
    auto big = base->scaleImageAndMask(4 * width, 4 * height, false);
    Graphics& g = highlighted ? big->mask()->graphics() : big->graphics();
    g.setForeColor(handColour);
    drawHourHand(now, g);
    if (minutes) drawMinuteHand(now, g);
    g.setForeColor(0xFF0000);
    if (seconds) drawSecondHand(now, g);
    return big;
}
