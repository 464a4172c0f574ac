#include "calendar/LegacyCalendar.h"

#include <QPainter>

#include "calendar/MonthImage.h"
#include "platform/Graphics.h"
#include "platform/PictureCache.h"

using platform::Picture;
using platform::PictureCache;

namespace {

// The options icon's own canvas. Presses go through it to the window, which tests them
// against the icon's place itself.
class IconCanvas : public QWidget {
  public:
    IconCanvas(QWidget* parent, const double* fade) : QWidget(parent), fade_(fade) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(CalendarWindowBase::kIconLeft, CalendarWindowBase::kIconTop, 13, 13);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const QImage& icon = MonthImage::optionsIconImage(*fade_);
        if (icon.isNull()) return;
        QPainter p(this);
        p.drawImage(0, 0, icon);
    }

  private:
    const double* fade_;
};

}  // namespace

LegacyCalendar::LegacyCalendar(bool weekBeginsOnMonday, bool showCalendarWeeks)
    : CalendarWindowBase(weekBeginsOnMonday, showCalendarWeeks) {
    cvsIcon = new IconCanvas(this, &iconFade);
    Event_Open();
}

void LegacyCalendar::updateCalendarImage() {
    MonthImage::updateCalendarImage(calendarImage, &d, startDay, showCalendarWeeks, true);
    monthImage = QImage();
}

void LegacyCalendar::fadeRepaint() {
    // Only the icon changes while it fades.
    cvsIcon->update();
}

QImage LegacyCalendar::month() {
    // Kept until the month is drawn again: the icon canvas repaints the ground under it at
    // every step of the fade.
    if (!monthImage.isNull()) return monthImage;
    Picture comp(width(), height());
    MonthImage::drawBackground(comp.graphics());
    if (calendarImage) comp.graphics().drawPicture(*calendarImage, 0, 0);
    monthImage = comp.toImage();
    drawCloseControl(monthImage);
    return monthImage;
}

QImage LegacyCalendar::composite() {
    QImage out = month();
    drawOptionsIcon(out);
    return out;
}

// The icon has a canvas of its own here, so the window paints the month alone.
void LegacyCalendar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, month());
}

QImage LegacyCalendar::getPreview() {
    // Only the strip is shaped; below it the mask stays as a new one is, opaque.
    return previewImage(true);
}
