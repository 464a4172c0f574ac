#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class CalendarWindow;
class QLabel;
class QLineEdit;
class QPushButton;

// The small sheet that asks for a month and a year and shows them in the calendar window it
// was opened from. One instance, made on first use and made anew after it was closed; it
// lives inside the calendar window it was last shown within.
class SelectDateWindow : public QWidget {
  public:
    // The shared instance, created when there is none.
    static SelectDateWindow* instance();
    // The instance if one exists, without creating it.
    static SelectDateWindow* existing();

    // Remembers the calendar as the target and shows the sheet over its header.
    void ShowWithin(const std::shared_ptr<CalendarWindow>& calendar, QWidget* calendarWidget);
    std::shared_ptr<CalendarWindow> getTarget() const { return target; }

    QLineEdit* edtMonth = nullptr;
    QLineEdit* edtYear = nullptr;
    QPushButton* btnOK = nullptr;
    QLabel* StaticText1 = nullptr;

    void btnOK_Action();
    // Return confirms, Escape closes; the key then goes on to the field as usual.
    bool edtField_KeyDown(int key);

  protected:
    SelectDateWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void execute();

    std::shared_ptr<CalendarWindow> target;
};
