#pragma once

#include "calendar/CalendarWindowBase.h"

// The current rendering: the month composited over the menu ground in the rounded window
// shape, a mark on the day under the pointer, and a click on a day opens it in the desktop's
// calendar application.
class CurrentCalendar : public CalendarWindowBase {
  public:
    CurrentCalendar(bool weekBeginsOnMonday, bool showCalendarWeeks);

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
    // Draws the cell's hover mark into a picture whose top-left corner stands at origin.
    void drawHighlighting(platform::Picture& comp, int cell, QPoint origin);
    // The window without the hover mark and the options icon, kept until the month or the
    // torn-off state changes.
    const QImage& ground();
    // Where a cell's hover mark is drawn, with a pixel of its antialiased edge around it;
    // empty for no cell.
    static QRect markRect(int cell, bool weeks);
    // The ground under a cell's mark with the mark on it, kept until the ground changes.
    const QImage& mark(int cell);
    // Asks for the paint of the marks of the cell the window shows and of the one under the
    // pointer now, when they differ.
    void followPointer();

    QRegion shape;
    QImage groundImage;
    bool groundOutdated = true;
    QImage markImage;
    int markCell = -1;
    // The cell whose mark the window shows, or has been asked to paint.
    int shownCell = -1;
};
