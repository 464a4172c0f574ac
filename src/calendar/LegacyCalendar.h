#pragma once

#include "calendar/CalendarWindowBase.h"

// The legacy rendering: the month picture over the plain menu ground, today's number in red,
// and the options icon in a small canvas of its own in the bottom-right corner.
class LegacyCalendar : public CalendarWindowBase {
  public:
    LegacyCalendar(bool weekBeginsOnMonday, bool showCalendarWeeks);

    QImage getPreview() override;

    // The window as it is painted now, the icon canvas included.
    QImage composite();

  protected:
    void updateCalendarImage() override;
    void fadeRepaint() override;
    void paintEvent(QPaintEvent* e) override;

  private:
    // Background and month picture, without the icon.
    QImage month();

    QWidget* cvsIcon = nullptr;
    QImage monthImage;
};
