#pragma once

#include "calendar/CalendarWindowBase.h"

// The current rendering: the month composited over the menu ground in the rounded window
// shape, a mark on the day under the pointer, and a click on a day opens it in the desktop's
// calendar application.
class NewCalendar : public CalendarWindowBase {
  public:
    NewCalendar(bool weekBeginsOnMonday, bool showCalendarWeeks);

    QImage getPreview() override;
    bool Event_MouseDown(int X, int Y, bool contextual) override;

    // The whole window as it is painted now, with the hover mark and the options icon.
    QImage composite();

    // Opens the desktop's calendar application at the day; nothing when none is installed.
    static void openDay(const platform::Date& day);

  protected:
    void updateCalendarImage() override;
    void fadeRepaint() override;
    QRegion outline() const override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    // The day cell under the pointer, or -1.
    int hoveredCell() const;
    void drawHighlighting(platform::Picture& comp, int cell);
    // The window without the options icon, kept until the month, the hover mark or the
    // torn-off state changes.
    const QImage& ground();

    QRegion shape;
    QImage groundImage;
    int groundCell = -1;
    bool groundOutdated = true;
};
