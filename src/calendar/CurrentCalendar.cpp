#include "calendar/CurrentCalendar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "calendar/MonthImage.h"
#include "platform/Desktop.h"
#include "platform/Graphics.h"
#include "platform/PictureCache.h"

using platform::Date;
using platform::Picture;
using platform::PictureCache;

namespace {

constexpr int kStrip =
    CalendarWindowBase::kPreviewStrip;  // the strip above the window in the shape picture

// The window's outline: the shape picture's rows below the strip, opaque where it is darker
// than mid-grey. Without a compositor this is what cuts the rounded corners.
QRegion windowShape() {
    const auto shape = PictureCache::get(QStringLiteral("webcalmask.pct"));
    if (!shape) return QRegion(0, 0, MonthImage::kWidth, MonthImage::kHeight);
    QRegion region;
    for (int y = 0; y < MonthImage::kHeight; ++y) {
        int start = -1;
        for (int x = 0; x <= MonthImage::kWidth; ++x) {
            const bool opaque =
                x < MonthImage::kWidth && Picture::maskGreyOf(shape->pixel(x, y + kStrip)) < 128;
            if (opaque && start < 0) start = x;
            if (!opaque && start >= 0) {
                region += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return region;
}

}  // namespace

CurrentCalendar::CurrentCalendar(bool weekBeginsOnMonday, bool showCalendarWeeks)
    : CalendarWindowBase(weekBeginsOnMonday, showCalendarWeeks), shape(windowShape()) {
    applyOutline();
    Event_Open();
}

void CurrentCalendar::updateCalendarImage() {
    MonthImage::updateCalendarImage(calendarImage, &d, startDay, showCalendarWeeks, false);
    groundOutdated = true;
}

int CurrentCalendar::hoveredCell() const {
    const QPoint m = mousePosition();
    return MonthImage::cellAt(MonthImage::layoutFor(false, showCalendarWeeks), m.x(), m.y());
}

void CurrentCalendar::drawHighlighting(Picture& comp, int i, QPoint origin) {
    const MonthImage::Layout& l = MonthImage::layoutFor(false, showCalendarWeeks);
    if (i < 0) return;
    Date cell = MonthImage::getStartDayBeforeMonth(d, startDay);
    cell.addDays(i);
    const Date today = Date::now();
    const bool isToday =
        cell.year() == today.year() && cell.month() == today.month() && cell.day() == today.day();
    MonthImage::fillRoundRect(comp, l.box(i).translated(-origin), isToday ? 0x325A8F : 0xCCCCCC);
    platform::Graphics& g = comp.graphics();
    g.setTextSize(l.numbersSize);
    g.setBold(false);
    g.setForeColor(0xFFFFFF);
    MonthImage::drawCentred(g, QString::number(cell.day()), l.centreX(i % 7) - origin.x(),
                            MonthImage::Layout::baseline(i / 7) - origin.y());
}

const QImage& CurrentCalendar::ground() {
    if (!groundOutdated && groundImage.size() == size()) return groundImage;
    const int W = width(), H = height();
    Picture comp(W, H);
    comp.graphics().clearRect(0, 0, W, H);
    MonthImage::drawBackground(comp.graphics());
    if (const auto shape = PictureCache::get(QStringLiteral("webcalmask.pct")))
        comp.mask(true)->graphics().drawPicture(*shape, 0, H - shape->height() + 1);
    if (calendarImage) comp.graphics().drawPicture(*calendarImage, 0, 0);
    groundImage = comp.toImage();
    drawCloseControl(groundImage);
    groundOutdated = false;
    markCell = -1;
    return groundImage;
}

QRect CurrentCalendar::markRect(int cell, bool weeks) {
    if (cell < 0) return QRect();
    return MonthImage::layoutFor(false, weeks).box(cell).adjusted(-1, -1, 2, 2);
}

const QImage& CurrentCalendar::mark(int cell) {
    ground();
    if (cell == markCell && !markImage.isNull()) return markImage;
    // Only the piece under the mark is drawn: the window's pixels there (opaque, inside the
    // panel), then the mark over them, as over the whole window.
    const QRect r = markRect(cell, showCalendarWeeks);
    Picture piece(r.width(), r.height());
    {
        QPainter p(&piece.plane());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), groundImage, r);
    }
    drawHighlighting(piece, cell, r.topLeft());
    markImage = piece.toImage();
    markCell = cell;
    return markImage;
}

QImage CurrentCalendar::composite() {
    QImage out = ground();
    const int cell = hoveredCell();
    if (cell >= 0) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(markRect(cell, showCalendarWeeks).topLeft(), mark(cell));
    }
    drawOptionsIcon(out);
    return out;
}

void CurrentCalendar::followPointer() {
    const int cell = hoveredCell();
    if (cell == shownCell) return;
    update(markRect(shownCell, showCalendarWeeks));
    update(markRect(cell, showCalendarWeeks));
    shownCell = cell;
}

// Paints from the kept ground and the kept mark, so that a fade step, which repaints only the
// icon's square, costs the icon alone, and a move from cell to cell the two cells alone.
void CurrentCalendar::paintEvent(QPaintEvent* e) {
    // The pointer may have moved on without a move reaching this window (it was shown or
    // drawn again under a still pointer): the mark follows it in the next paint.
    followPointer();
    QPainter p(this);
    p.setClipRegion(e->region());
    p.drawImage(0, 0, ground());
    const QRect at = markRect(shownCell, showCalendarWeeks);
    if (shownCell >= 0 && e->region().intersects(at)) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(at.topLeft(), mark(shownCell));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (e->region().intersects(iconRect())) {
        const QImage& icon = MonthImage::optionsIconImage(iconFade);
        if (!icon.isNull()) p.drawImage(kIconLeft, kIconTop, icon);
    }
}

void CurrentCalendar::fadeRepaint() {
    update(iconRect());
}

void CurrentCalendar::mouseMoveEvent(QMouseEvent* e) {
    CalendarWindowBase::mouseMoveEvent(e);
    // The hover mark follows the pointer from cell to cell.
    followPointer();
}

void CurrentCalendar::leaveEvent(QEvent* e) {
    CalendarWindowBase::leaveEvent(e);
    followPointer();
}

QRegion CurrentCalendar::outline() const {
    return shape;
}

QImage CurrentCalendar::getPreview() {
    return previewImage(false);
}

bool CurrentCalendar::Event_MouseDown(int X, int Y, bool contextual) {
    x_ = X;
    y_ = Y;
    const int i = MonthImage::cellAt(MonthImage::layoutFor(false, showCalendarWeeks), X, Y);
    if (i >= 0) {
        Date cell = MonthImage::getStartDayBeforeMonth(d, startDay);
        cell.addDays(i);
        openDay(cell);
        // The press ends here: no drag, no release, no options menu.
        return false;
    }
    return CalendarWindowBase::Event_MouseDown(X, Y, contextual);
}

void CurrentCalendar::openDay(const Date& day) {
    // The date is ours, written as the calendar application reads it; nothing else reaches
    // its command line.
    const QString iso = QStringLiteral("%1-%2-%3")
                            .arg(day.year(), 4, 10, QLatin1Char('0'))
                            .arg(day.month(), 2, 10, QLatin1Char('0'))
                            .arg(day.day(), 2, 10, QLatin1Char('0'));
    platform::Desktop::current().runProgram(QStringLiteral("gnome-calendar"),
                                            {QStringLiteral("--date"), iso}, false);
}
