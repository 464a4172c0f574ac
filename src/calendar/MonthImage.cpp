/*
 * Draws the month grid that both calendar renderings show, along with the pieces they paint around
 * it. updateCalendarImage draws a month into a picture the caller keeps: panel and header first,
 * then weekday initials and dividers, then the day numbers and, if asked, week numbers. Positions
 * come from layoutFor, and cellAt reads the same layout to turn a pointer position back into a day
 * cell, so drawing and hit testing agree. Missing cached pictures are skipped rather than treated
 * as errors. The options icon is made separately, one image per opacity level.
 */
#include "calendar/MonthImage.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "calendar/CalendarHost.h"
#include "formatting/Dates.h"
#include "formatting/Languages.h"
#include "platform/Graphics.h"
#include "platform/PictureCache.h"

using platform::Colour;
using platform::Date;
using platform::Graphics;
using platform::Picture;
using platform::PictureCache;

namespace MonthImage {

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kInitials = 0xABABAB;
constexpr Colour kWeeks = 0x1762FC;
constexpr Colour kOtherMonth = 0xCCCCCC;
constexpr Colour kTodayMark = 0x487DC7;
constexpr Colour kTodayLegacy = 0xFF0000;
constexpr Colour kWhite = 0xFFFFFF;

Layout makeLayout(bool legacy, bool weeks) {
    Layout l;
    l.legacy = legacy;
    l.weeks = weeks;
    if (weeks) {
        // Narrower columns leave room for an eighth, for the week numbers. The seventh divider
        // stands at 34 + 6 * 22 = 166, between the last day column and the week numbers drawn at
        // 178.
        l.pitch = 22;
        l.centreX0 = 24;
        l.dividers = 7;
        l.dividerX0 = 34;
        l.box0 = QRect(14, 73, 19, 14);
        l.initialsSize = l.numbersSize = legacy ? 12 : 11;
        l.weekSize = legacy ? 9 : 11;
        l.headingBaseline = legacy ? 62 : 63;
        l.weekBaselineLift = legacy ? 1 : 0;
    } else {
        // Six dividers separate seven columns, the last at 40 + 5 * 24 = 160. The week fields keep
        // their defaults here, since updateCalendarImage reads them only when weeks are shown.
        l.pitch = 24;
        l.centreX0 = legacy ? 28 : 29;
        l.dividers = 6;
        l.dividerX0 = 40;
        l.box0 = QRect(18, 72, 21, 15);
        l.initialsSize = legacy ? 14 : 12;
        l.numbersSize = legacy ? 13 : 12;
    }
    return l;
}

bool sameDay(const Date& a, const Date& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// Takes a one-pixel-wide column of the upright divider and stretches its full height to 140
// pixels, from y 50 down.
void drawDivider(Graphics& g, const Picture& upright, int x) {
    g.drawPicture(upright, x, 50, 1, 140, 0, 0, 1, upright.height());
}

// The first render makes the picture and gives it the panel's shape, once for its life.
void makePicture(std::shared_ptr<Picture>& picture, const Picture* panel) {
    picture = std::make_shared<Picture>(kWidth, kHeight);
    Picture* mask = picture->mask(true);
    mask->graphics().setForeColor(kWhite);
    mask->graphics().fillRect(0, 0, kWidth, kHeight);
    const auto panelMask = PictureCache::get(QStringLiteral("panel.png(mask).pct"));
    // The mask is offset by the panel's size, not its own, so that it lines up with the panel
    // drawHeader draws. Without these pictures the mask stays white, which is transparent.
    if (panel && panelMask)
        mask->graphics().drawPicture(*panelMask, (kWidth - panel->width()) / 2,
                                     (kHeight - panel->height()) / 2);
}

void drawHeader(Picture& picture, const Date& date) {
    Graphics& g = picture.graphics();
    // The picture is reused from month to month, so the panel has to come first: it covers the
    // previous month's text.
    if (const auto panel = PictureCache::get(QStringLiteral("panel.png(image).pct")))
        g.drawPicture(*panel, (kWidth - panel->width()) / 2, (kHeight - panel->height()) / 2);
    if (const auto arrowMask = PictureCache::get(QStringLiteral("arrow.png(mask).pct"))) {
        Picture arrow(arrowMask->width(), arrowMask->height());
        arrow.graphics().setForeColor(kBlack);
        arrow.graphics().fillRect(0, 0, arrow.width(), arrow.height());
        // One arrow mask serves both sides: mirrored on the left, as it is on the right, each 23
        // pixels in from its edge.
        const auto mirrored = arrowMask->hMirror();
        arrow.setMask(mirrored.get());
        g.drawPicture(arrow, 23, 21);
        arrow.setMask(arrowMask.get());
        g.drawPicture(arrow, kWidth - arrow.width() - 23, 21);
    }
    g.setTextSize(14);
    g.setForeColor(kBlack);
    g.setBold(false);
    drawCentred(g,
                Languages::getMonth(date.month()) + QLatin1Char(' ') + QString::number(date.year()),
                kWidth / 2, 33);
    if (const auto divider = PictureCache::get(QStringLiteral("divider.png")))
        g.drawPicture(*divider, (kWidth - divider->width()) / 2, 42);
}

}  // namespace

// The four layouts are built on the first call and never change, so callers may keep the
// reference.
const Layout& layoutFor(bool legacy, bool weeks) {
    static const Layout layouts[2][2] = {
        {makeLayout(false, false), makeLayout(false, true)},
        {makeLayout(true, false), makeLayout(true, true)},
    };
    return layouts[legacy ? 1 : 0][weeks ? 1 : 0];
}

// Finds the first cell of the grid by walking back a day at a time. startDay must be a value
// dayOfWeek can return, or the walk would not end. With startDay 1, a month whose 1st falls on
// that weekday starts the grid on the 1st itself; otherwise the grid starts in the month before.
Date getStartDayBeforeMonth(const Date& date, int startDay) {
    Date cell = date;
    while (cell.dayOfWeek() != startDay ||
           (cell.month() == date.month() && cell.year() == date.year() && cell.day() > startDay))
        cell.addDays(-1);
    return cell;
}

int cellAt(const Layout& layout, int x, int y) {
    for (int i = 0; i < kCells; ++i) {
        // A box 21 wide at x 18 takes 18 through 39, one more than QRect::right() would give.
        // Points in no box, such as those in the header, give -1.
        const QRect b = layout.box(i);
        // Both edges count: a point on the right or bottom edge still belongs to the cell.
        if (b.left() <= x && x <= b.left() + b.width() && b.top() <= y && y <= b.top() + b.height())
            return i;
    }
    return -1;
}

// The width is measured with the current font, so text size and bold must be set before the call.
// y is the text's baseline.
void drawCentred(Graphics& g, const QString& s, int x, int y) {
    g.drawString(s, int(x - g.stringWidth(s) / 2), y);
}

void fillRoundRect(Picture& picture, const QRect& box, Colour colour) {
    QPainter p(&picture.plane());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(colour));
    p.drawRoundedRect(QRectF(box), 2.0, 2.0);
}

// A null date stands for today. The caller owns the picture, which is created on the first call
// and drawn over on later ones.
void updateCalendarImage(std::shared_ptr<Picture>& picture, const Date* date, int startDay,
                         bool showWeeks, bool legacy) {
    const Date shown = date ? *date : Date::now();
    const auto panel = PictureCache::get(QStringLiteral("panel.png(image).pct"));
    if (!picture) makePicture(picture, panel.get());
    drawHeader(*picture, shown);

    std::shared_ptr<Picture> upright;
    if (const auto divider = PictureCache::get(QStringLiteral("divider.png")))
        upright = divider->rotate90();

    const Layout& l = layoutFor(legacy, showWeeks);
    Graphics& g = picture->graphics();
    g.setBold(false);
    g.setTextSize(l.initialsSize);
    g.setForeColor(kInitials);
    for (int i = 0; i < 7; ++i) {
        // The weekday number is not wrapped here: with startDay 2 the last column asks for weekday
        // 8.
        drawCentred(g, Languages::getWeekday(startDay + i).left(1), l.centreX(i), 63);
        if (upright && i < l.dividers) drawDivider(g, *upright, l.pitch * i + l.dividerX0);
    }
    if (showWeeks) {
        g.setTextSize(l.weekSize);
        g.setForeColor(kWeeks);
        g.setBold(true);
        drawCentred(g, Languages::weekShortName(), 178, l.headingBaseline);
        g.setBold(false);
    }
    g.setTextSize(l.numbersSize);

    // Without a host the week numbers fall back to rule 2 and a year starting in month 1.
    CalendarHost* app = CalendarHost::instance();
    const auto rule = Dates::CalendarWeekRules(app ? app->getCalendarWeekRule() : 2);
    const int startMonth = app ? app->getCalendarWeekStartMonth() : 1;
    const Date today = Date::now();
    Date cell = getStartDayBeforeMonth(shown, startDay);
    for (int i = 0; i < kCells; ++i) {
        const int c = i % 7, r = i / 7;
        const QString text = QString::number(cell.day());
        // Tested before the month, so today is marked even in a cell that belongs to a
        // neighbouring month.
        if (sameDay(cell, today)) {
            if (legacy) {
                g.setForeColor(kTodayLegacy);
            } else {
                // The mark is filled before the number is drawn, or it would cover it.
                fillRoundRect(*picture, l.box(i), kTodayMark);
                g.setForeColor(kWhite);
            }
        } else {
            g.setForeColor(cell.month() != shown.month() ? kOtherMonth : kBlack);
        }
        drawCentred(g, text, l.centreX(c), Layout::baseline(r));
        // The week is worked out from the row's last day, before cell moves on. The text size must
        // be put back for the next row; the colour need not be, as each cell sets its own.
        if (showWeeks && c == 6) {
            g.setTextSize(l.weekSize);
            const int week = Dates::getCalendarWeek(cell, rule, startMonth, startDay);
            g.setForeColor(kWeeks);
            drawCentred(g, QString::number(week), 178, Layout::baseline(r) - l.weekBaselineLift);
            g.setTextSize(l.numbersSize);
        }
        cell.addDays(1);
    }
}

void drawBackground(Graphics& g) {
    // A light, slightly cool panel with a soft fall-off, in place of the system menu's ground.
    const int h = g.height();
    for (int y = 0; y < h; ++y) {
        // A height of 1 would divide by zero, so it takes the top shade. Halfway down, 247 - 5.5 =
        // 241.5 rounds to 242, and blue gets 2 more: 0xF2F2F4.
        const double t = h > 1 ? double(y) / (h - 1) : 0.0;
        const int v = int(std::lround(0xF7 - t * (0xF7 - 0xEC)));
        g.setForeColor(Colour((v << 16) | (v << 8) | std::min(255, v + 2)));
        g.fillRect(0, y, g.width(), 1);
    }
}

namespace {
// The mask's grey for an opacity: 255 transparent, 0 opaque.
int iconGrey(double opacity) {
    // Clamping keeps the result within 0 to 255, which optionsIconImage relies on for its array
    // index. An opacity of 0.5 gives 127.5, cut to 127.
    return int(255 - std::clamp(opacity, 0.0, 1.0) * 255);
}
}  // namespace

std::shared_ptr<Picture> optionsIcon(double opacity) {
    const auto info = PictureCache::get(QStringLiteral("info.png"));
    if (!info) return nullptr;
    auto icon = std::make_shared<Picture>(info->width(), info->height());
    icon->graphics().drawPicture(*info, 0, 0);
    Picture* mask = icon->mask(true);
    // White first makes the whole icon transparent; the oval then sets the opacity inside it, so
    // the corners stay clear at every level. Gives null when the icon's picture is missing.
    mask->graphics().setForeColor(kWhite);
    mask->graphics().fillRect(0, 0, icon->width(), icon->height());
    const int v = iconGrey(opacity);
    mask->graphics().setForeColor(Colour((v << 16) | (v << 8) | v));
    mask->graphics().fillOval(0, 0, icon->width(), icon->height());
    return icon;
}

// Opacities with equal levels share one image in optionsIconImage, so moving between them changes
// nothing on screen. 0.5 gives 255 - 127 = 128.
int optionsIconLevel(double opacity) {
    return 255 - iconGrey(opacity);
}

const QImage& optionsIconImage(double opacity) {
    // A fade passes through the same levels again at every hover. They are made from the
    // icon's picture as the cache has it now, and made again should it change.
    static QImage levels[256];
    static std::shared_ptr<Picture> madeFrom;
    static const QImage none;
    const auto info = PictureCache::get(QStringLiteral("info.png"));
    if (!info) return none;
    // Comparing pointers is enough because madeFrom keeps the old picture alive, so a new one
    // cannot turn up at the same address.
    if (info != madeFrom) {
        for (QImage& level : levels) level = QImage();
        madeFrom = info;
    }
    const int v = iconGrey(opacity);
    if (levels[v].isNull()) levels[v] = optionsIcon(opacity)->toImage();
    return levels[v];
}

}  // namespace MonthImage
