#include "calendar/SelectDateWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "calendar/CalendarWindow.h"
#include "platform/Date.h"

namespace {

QPointer<SelectDateWindow>& shared() {
    static QPointer<SelectDateWindow> window;
    return window;
}

QLineEdit* makeField(QWidget* parent, const QString& text, int digits, QRect geometry) {
    auto* field = new QLineEdit(text, parent);
    field->setGeometry(geometry);
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(digits);
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), field));
    return field;
}

// The sheet's ground: the light panel with a hairline frame, so it reads as part of the
// calendar it drops over.
class Ground : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xF4, 0xF6));
        p.setPen(QColor(0xB4, 0xB6, 0xBA));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

SelectDateWindow* SelectDateWindow::instance() {
    if (!shared()) shared() = new SelectDateWindow();
    return shared();
}

SelectDateWindow* SelectDateWindow::existing() {
    return shared();
}

// No window of its own: ShowWithin makes it a child of the calendar window it serves, so it
// moves, stacks, hides and closes with that window.
SelectDateWindow::SelectDateWindow() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(200, 72);
    auto* ground = new Ground(this);
    ground->setGeometry(0, 0, 200, 72);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(103, 37, 85, 22);
    btnOK->setFocusPolicy(Qt::NoFocus);
    btnOK->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Action(); });

    StaticText1 = new QLabel(QStringLiteral("Jump to the Date Below"), this);
    StaticText1->setGeometry(12, 9, 176, 20);
    StaticText1->setAlignment(Qt::AlignCenter);
    QFont f = StaticText1->font();
    f.setPixelSize(13);
    StaticText1->setFont(f);

    edtYear = makeField(this, QStringLiteral("2007"), 4, QRect(48, 37, 50, 22));
    edtMonth = makeField(this, QStringLiteral("07"), 2, QRect(13, 37, 30, 22));
    setTabOrder(edtYear, edtMonth);
    edtYear->installEventFilter(this);
    edtMonth->installEventFilter(this);
}

void SelectDateWindow::ShowWithin(const std::shared_ptr<CalendarWindow>& calendar,
                                  QWidget* calendarWidget) {
    target = calendar;
    // Handed to the window that asks: a sheet over its header, from its top edge. The calendar
    // window's own translucency covers the sheet too.
    if (calendarWidget && parentWidget() != calendarWidget) setParent(calendarWidget);
    move(0, 0);
    show();
    raise();
}

void SelectDateWindow::btnOK_Action() {
    execute();
}

bool SelectDateWindow::edtField_KeyDown(int key) {
    if (key == Qt::Key_Return) execute();
    if (key == Qt::Key_Escape) close();
    return false;
}

bool SelectDateWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edtYear || watched == edtMonth) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Tab goes between the two fields only; the calendar window around the sheet
            // takes the focus too and would otherwise be next.
            QLineEdit* other = watched == edtYear ? edtMonth : edtYear;
            other->setFocus(Qt::TabFocusReason);
            other->selectAll();
            return true;
        }
        return edtField_KeyDown(key);
    }
    return QWidget::eventFilter(watched, event);
}

// Keys end here: Escape or Return must not go on to the calendar window, where Escape would
// close the drop-down or the torn-off window the sheet belongs to.
void SelectDateWindow::keyPressEvent(QKeyEvent* e) {
    e->accept();
}

void SelectDateWindow::closeEvent(QCloseEvent* e) {
    // Closing ends the sheet's life; the calendar it pointed at is let go of now.
    target.reset();
    // The next request makes a fresh sheet, even before this one is gone.
    if (shared() == this) shared() = nullptr;
    e->accept();
}

void SelectDateWindow::execute() {
    QString year = edtYear->text();
    QString month = edtMonth->text();
    while (month.startsWith(QLatin1Char('0'))) month.remove(0, 1);
    bool ok = false;
    const int m = month.toInt(&ok);
    if (!ok) return;
    if (year.size() == 2) {
        // Two digits mean a year within forty years from now, else the century before.
        const int now = platform::Date::now().year();
        year.prepend(now + 40 < 2000 + year.toInt() ? QStringLiteral("19") : QStringLiteral("20"));
    }
    const int y = year.toInt(&ok);
    if (!ok) return;
    if (target) target->setDate(m, y);
    close();
}
