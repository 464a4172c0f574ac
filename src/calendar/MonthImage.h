#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

#include "platform/Date.h"
#include "platform/Picture.h"

namespace platform {
class Graphics;
}

// Drawing of the month picture that both calendar windows show, in their two renderings, and
// the grid geometry that their mouse handling shares with it.
namespace MonthImage {

constexpr int kWidth = 200;
constexpr int kHeight = 200;
constexpr int kCells = 42;

// The constants of one grid layout: which rendering, and whether the week column shows.
struct Layout {
    bool legacy = false;
    bool weeks = false;
    int pitch = 24;            // column pitch
    int centreX0 = 29;         // centre x of column 0's initial and day numbers
    int initialsSize = 12;     // text size of the weekday initials
    int numbersSize = 12;      // text size of the day numbers
    int weekSize = 12;         // text size of the week column
    int headingBaseline = 63;  // baseline of the week column's heading
    int weekBaselineLift = 0;  // how far a week number stands above its row's baseline
    int dividers = 6;          // vertical dividers, at pitch * c + dividerX0
    int dividerX0 = 40;
    QRect box0;  // cell 0's box: today mark, hover mark, click target

    int centreX(int column) const { return pitch * column + centreX0; }
    static int baseline(int row) { return 18 * row + 84; }
    QRect box(int cell) const { return box0.translated(pitch * (cell % 7), 18 * (cell / 7)); }
};

const Layout& layoutFor(bool legacy, bool weeks);

// The date of grid cell 0: the month's 1st when it falls on startDay, else the last startDay
// before it. Keeps the date's time of day.
platform::Date getStartDayBeforeMonth(const platform::Date& date, int startDay);

// The cell (0..41) whose box holds the point, bounds included; -1 for none.
int cellAt(const Layout& layout, int x, int y);

// Renders the month of date into picture, creating it (and its panel mask) on first use.
void updateCalendarImage(std::shared_ptr<platform::Picture>& picture, const platform::Date* date,
                         int startDay, bool showWeeks, bool legacy);

// The light panel that stands for the menu background behind the month picture.
void drawBackground(platform::Graphics& g);

// A filled rectangle with corners of width and height 4, into the picture's colour plane.
void fillRoundRect(platform::Picture& picture, const QRect& box, platform::Colour colour);

// Draws s centred on x at the baseline y with the graphics' text settings.
void drawCentred(platform::Graphics& g, const QString& s, int x, int y);

// The options icon, showing through a circle whose opacity is given (0..1, clamped).
std::shared_ptr<platform::Picture> optionsIcon(double opacity);
// The same, as Qt draws it: made once for each of its 256 levels of opacity and kept; a null
// image when the icon's picture is missing.
const QImage& optionsIconImage(double opacity);
// The icon's drawn level for an opacity, 0 .. 255: two opacities with one level look the same.
int optionsIconLevel(double opacity);

}  // namespace MonthImage
