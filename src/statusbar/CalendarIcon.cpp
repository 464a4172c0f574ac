/*
 * Draws the calendar-page icon and puts the day of the month on it, under a weekday or month word,
 * as picture digits alone or as Arial text. getImage picks a plain, tinted or selected face, then
 * draws the date on the picture scaled from it. At scale 1 the faces are members filled by
 * adoptPage, on first use for a numbered style; at other scales facesAt keeps one set per scale,
 * built from drawPage. Words and picture digits work as stencils: a sheet filled with the text
 * colour gets an inverted strip as its mask. Positions are the same unscaled page units at every
 * scale.
 */
#include "statusbar/CalendarIcon.h"

#include <cmath>

#include "formatting/Languages.h"
#include "platform/Date.h"
#include "platform/Graphics.h"
#include "platform/PictureCache.h"
#include "statusbar/IconTint.h"

using platform::Colour;
using platform::Graphics;
using platform::Picture;

namespace {
constexpr int kPageWidth = 16;
constexpr int kPageHeight = 17;
constexpr int kCellWidth = 14;  // a weekday or month cell of the strips
constexpr int kCellHeight = 7;
constexpr int kDigitWidth = 6;  // a digit cell of "numbers.pct"
constexpr int kDigitHeight = 9;

struct PageFiles {
    const char* page;
    const char* mask;
};
// Indexed by style minus 1, so the order of the rows is the style numbering.
constexpr PageFiles kPages[] = {
    {"icon1.png", "icon1-mask.png"},
    {"icon2.pct", "icon2-mask.pct"},
    {"icon3.pct", "icon3-mask.pct"},
    {"icon4.pct", "icon4-mask.pct"},
};
}  // namespace

CalendarIcon::CalendarIcon(const QString& name, std::shared_ptr<Picture> picture, Colour colour,
                           bool tintable, bool showMonthOrDay, bool textInverted)
    : showMonthOrDay(showMonthOrDay),
      defaultColour(colour),
      name(name),
      tintable(tintable),
      textInverted(textInverted) {
    // Called from the body because adoptPage reads tintable, which must be set by then.
    adoptPage(std::move(picture));
}

// A style's page is always icon-sized, so the style knows its size before the page exists; the
// page is drawn when it is first shown, and only the styles in use are ever drawn.
CalendarIcon::CalendarIcon(const QString& name, int32_t style)
    : showMonthOrDay(style != 3 && style != 4),
      name(name),
      width(kPageWidth),
      height(kPageHeight),
      tintable(style != 4),
      textInverted(style == 1),
      style(style) {}

CalendarIcon::~CalendarIcon() = default;

// Replaces all three faces together, and the size follows the picture given. A null picture
// becomes a blank 16 by 17 page, so image is set after any call.
void CalendarIcon::adoptPage(std::shared_ptr<Picture> picture) {
    if (!picture) picture = std::make_shared<Picture>(kPageWidth, kPageHeight);
    IconTint::Faces faces = IconTint::derive(std::move(picture), tintable, 1.0);
    image = std::move(faces.image);
    tintedImage = std::move(faces.tinted);
    selectedImage = std::move(faces.selected);
    width = image->width();
    height = image->height();
}

// A style outside 1 to 4 gives an empty page of the usual size rather than null.
std::shared_ptr<Picture> CalendarIcon::drawPage(int32_t style, double scale) {
    auto page = std::make_shared<Picture>(kPageWidth, kPageHeight, 32, scale);
    if (style >= 1 && style <= 4) {
        const PageFiles& files = kPages[style - 1];
        // A missing file leaves its plane as it is, so the style still draws its date.
        if (auto p = platform::PictureCache::get(QLatin1String(files.page), scale))
            page->graphics().drawPicture(*p, 0, 0);
        if (auto m = platform::PictureCache::get(QLatin1String(files.mask), scale))
            page->mask()->graphics().drawPicture(*m, 0, 0);
    }
    return page;
}

void CalendarIcon::setTintedImage(Colour colour) {
    // Repaints only on a change of colour. Without a tinted face it returns before recording the
    // colour, so a later call with that colour still paints.
    if (colour == tintedColour || !tintedImage) return;
    tintedColour = colour;
    ++tintRenders;
    IconTint::paint(*tintedImage, *image, colour);
}

// Only one-digit days use textWidth. With a width of 7 the centre is (16 - 7) / 2 = 4.5: day 1
// rounds down to 4, days 2 to 9 round up to 5.
CalendarIcon::DayText CalendarIcon::dayTextPlacement(int day, double textWidth) {
    if (day >= 20) return {2, 12, true};
    if (day >= 10) return {1, 12, true};
    const double centred = (kPageWidth - textWidth) / 2;
    if (day == 1) return {static_cast<int>(std::floor(centred)), 0, false};
    return {static_cast<int>(std::ceil(centred)), 0, false};
}

IconTint::Faces& CalendarIcon::facesAt(double scale) {
    for (IconTint::Faces& f : scaledFaces)
        if (f.scale == scale) return f;
    scaledFaces.push_back(IconTint::derive(drawPage(style, scale), tintable, scale));
    return scaledFaces.back();
}

std::shared_ptr<Picture> CalendarIcon::getImage(const platform::Date& now, bool month, bool day,
                                                Colour colour, bool highlighted, double scale) {
    std::shared_ptr<Picture> result;
    // Style 0 has no page files to redraw from, so it uses its adopted picture at every scale; a
    // scale of zero or less also takes the scale 1 path.
    if (scale > 0 && scale != 1.0 && style != 0) {
        IconTint::Faces& f = facesAt(scale);
        if (highlighted) {
            result = f.selected->scaleImageAndMask(width, height, false);
        } else if (tintable) {
            IconTint::tint(f, colour);
            result = f.tinted->scaleImageAndMask(width, height, false);
        } else {
            result = f.image->scaleImageAndMask(width, height, false);
        }
    } else {
        if (!image) adoptPage(drawPage(style));
        if (highlighted) {
            result = selectedImage->scaleImageAndMask(width, height, false);
        } else if (tintable) {
            setTintedImage(colour);
            result = tintedImage->scaleImageAndMask(width, height, false);
        } else {
            result = image->scaleImageAndMask(width, height, false);
        }
    }
    // On a highlighted icon the date goes into the mask, so it changes the page's coverage and not
    // its colours.
    Graphics& g = highlighted ? result->mask()->graphics() : result->graphics();
    // Inverted text is white whatever the other settings; an untintable page gets black, and the
    // rest take the caller's colour.
    const Colour text = textInverted ? 0xFFFFFF : (!isTintable() ? 0 : colour);

    // When both flags are set the weekday wins, since only day is passed on. The digits start at 7
    // to leave room for the word; without one they start at 5.
    if (showMonthOrDay && (day || month)) {
        drawMonthOrDay(g, now, day, text);
        drawDate(g, now, text, 7);
    } else if (showMonthOrDay) {
        g.setTextFont(QStringLiteral("Arial"));
        g.setForeColor(text);
        g.setTextSize(12);
        const QString s = QString::number(now.day());
        // Measured after the font and size are set, as the centring depends on the width.
        const DayText at = dayTextPlacement(now.day(), g.stringWidth(s));
        g.drawString(s, at.x, 13, at.wrapWidth, at.condense);
    } else {
        drawDate(g, now, text, 5);
    }
    return result;
}

void CalendarIcon::drawMonthOrDay(Graphics& g, const platform::Date& now, bool day, Colour colour) {
    // The strips and the band are made for the scale of the page drawn into.
    const double scale = g.scale();
    const auto strip =
        scale == 1.0 ? (day ? Languages::getDaysImage() : Languages::getMonthsImage())
                     : (day ? Languages::getDaysImage(scale) : Languages::getMonthsImage(scale));
    if (!strip) return;  // no words for this language: the page shows the digits alone
    const int n = day ? now.dayOfWeek() : now.month();
    // The strip is one column of cells counted from 1: March (3) starts at row 14.
    const int r = (n - 1) * kCellHeight;
    Picture band(kCellWidth, kCellHeight, 32, scale);
    band.graphics().setForeColor(colour);
    band.graphics().fillRect(0, 0, kCellWidth, kCellHeight);
    Graphics& mg = band.mask()->graphics();
    // Where a short strip has no row the band stays clear rather than a solid block.
    mg.clearRect(0, 0, kCellWidth, kCellHeight);
    // The inverted cell is still addressed by its place in the strip, hence r again as the source
    // row.
    mg.drawPicture(*strip->invert(0, r, kCellWidth, kCellHeight), 0, 0, kCellWidth, kCellHeight, 0,
                   r, kCellWidth, kCellHeight);
    g.drawPicture(band, 1, 1);
}

void CalendarIcon::drawDate(Graphics& g, const platform::Date& now, Colour colour, int32_t top) {
    const double scale = g.scale();
    const auto numbers = platform::PictureCache::get(QStringLiteral("numbers.pct"), scale);
    if (!numbers) return;
    Picture digits(numbers->width(), numbers->height(), 32, scale);
    digits.graphics().setForeColor(colour);
    digits.graphics().fillRect(0, 0, digits.width(), digits.height());
    Graphics& mg = digits.mask()->graphics();
    mg.clearRect(0, 0, digits.width(), digits.height());
    mg.drawPicture(*numbers->invert(0, 0, numbers->width(), numbers->height()), 0, 0);

    // Digit cells are stacked from 0 down, 9 rows each: day 25 takes rows 18 and 45. A day below
    // 10 draws the 0 cell first, so 7 shows as 07.
    const int d = now.day(), tens = d / 10, ones = d % 10;
    if (tens == 1)  // the 1 without its left column, so that 10 to 19 sit closer
        g.drawPicture(digits, 2, top, 5, kDigitHeight, 1, kDigitHeight, 5, kDigitHeight);
    else
        g.drawPicture(digits, 2, top, kDigitWidth, kDigitHeight, 0, tens * kDigitHeight,
                      kDigitWidth, kDigitHeight);
    g.drawPicture(digits, 8, top, kDigitWidth, kDigitHeight, 0, ones * kDigitHeight, kDigitWidth,
                  kDigitHeight);
}
