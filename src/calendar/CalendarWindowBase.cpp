#include "calendar/CalendarWindowBase.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "calendar/CalendarHost.h"
#include "calendar/MonthImage.h"
#include "calendar/OptionsMenu.h"
#include "calendar/SelectDateWindow.h"
#include "formatting/Languages.h"
#include "platform/Graphics.h"
#include "platform/Mouse.h"
#include "platform/PictureCache.h"
#include "platform/QuietMove.h"
#include "platform/Screens.h"
#include "platform/X11.h"
#include "statusbar/StatusBar.h"

using platform::Date;

namespace {

QElapsedTimer& systemCounter() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer;
}

std::function<double()>& counter() {
    static std::function<double()> c;
    return c;
}

double microseconds() {
    if (counter()) return counter()();
    return double(systemCounter().nsecsElapsed()) / 1000.0;
}

std::function<QString(const QStringList&, QPoint)>& menuRunner() {
    static std::function<QString(const QStringList&, QPoint)> r;
    return r;
}

}  // namespace

// Marks the window as inside one of its handlers for the handler's duration.
struct CalendarWindowBase::Busy {
    explicit Busy(CalendarWindowBase* w) : w(w) { ++w->busy; }
    ~Busy() { --w->busy; }
    CalendarWindowBase* w;
};

void CalendarWindowBase::setMicrosecondCounter(std::function<double()> c) {
    counter() = std::move(c);
}

void CalendarWindowBase::setMenuRunner(std::function<QString(const QStringList&, QPoint)> r) {
    menuRunner() = std::move(r);
}

// The drop-down is a drop-down menu to the desktop: a window the window manager leaves alone, so
// it is no task, no pager entry and nothing the desktop can minimise; the type tells
// compositors what it is. It still takes the keyboard when it drops down.
CalendarWindowBase::CalendarWindowBase(bool weekBeginsOnMonday, bool weeks)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint) {
    startDay = weekBeginsOnMonday ? 2 : 1;
    showCalendarWeeks = weeks;
    setWindowTitle(QStringLiteral("Vorlix"));
    setFixedSize(kSize, kSize);
    // Off the screen's left side until a menu-bar element shows it under itself.
    move(-300, 0);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    // A period of 0 would step the fade as often as the loop turns, a whole core for a second
    // at every hover; each step adds the measured time, so the pace leaves the length alone.
    tmrFade.setInterval(kFadeStepMs);
    tmrFade.setTimerType(Qt::PreciseTimer);
    tmrShow.setInterval(0);
    tmrShow.setSingleShot(true);
    tmrRepeat.setInterval(kRepeatPeriod);
    connect(&tmrFade, &QTimer::timeout, this, [this] {
        Busy b(this);
        tmrFade_Action();
        // Back to the fade's own pace after a wait stretched by a motion.
        if (tmrFade.isActive() && tmrFade.interval() != fadePace) tmrFade.start(fadePace);
    });
    // Motions anywhere may carry the fade's steps; see eventFilter.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    connect(&tmrShow, &QTimer::timeout, this, [this] {
        Busy b(this);
        tmrShow_Action();
    });
    connect(&tmrRepeat, &QTimer::timeout, this, [this] {
        Busy b(this);
        tmrRepeat_Action();
    });
}

CalendarWindowBase::~CalendarWindowBase() {
    // The shared chooser may still point at this window; it goes with it.
    closeChooser();
}

void CalendarWindowBase::closeChooser() {
    SelectDateWindow* chooser = SelectDateWindow::existing();
    if (!chooser) return;
    if (chooser->parentWidget() == this ||
        chooser->getTarget().get() == static_cast<CalendarWindow*>(this))
        chooser->close();
}

void CalendarWindowBase::Event_Open() {
    d = Date::now();
    d.setDay(1);
    setWindowOpacity(0.95);
    refresh();
}

void CalendarWindowBase::refresh() {
    shownIconLevel = -1;
    updateCalendarImage();
    updateTitle();
    update();
}

// A torn-off window may be a task of the desktop: named by the month it shows, so that two of
// them can be told apart in a task list.
void CalendarWindowBase::updateTitle() {
    setWindowTitle(detached ? Languages::getMonth(d.month()) + QLatin1Char(' ') +
                                  QString::number(d.year())
                            : QStringLiteral("Vorlix"));
}

void CalendarWindowBase::setDate(int32_t month, int32_t year) {
    // The drop-down is given the current month each time the selection looks for its window;
    // the month picture is drawn again only when that changes the month it shows.
    if (calendarImage && d.year() == year && d.month() == month) return;
    d.setYear(year);
    d.setMonth(month);
    refresh();
}

void CalendarWindowBase::setWeekBeginsOnMonday(bool monday) {
    startDay = monday ? 2 : 1;
    refresh();
}

void CalendarWindowBase::setShowCalendarWeeks(bool show) {
    showCalendarWeeks = show;
    refresh();
}

void CalendarWindowBase::setCalendarWeekSettings(int32_t, int32_t) {
    // The rendering reads the rule and the start month from App each time.
    refresh();
}

void CalendarWindowBase::show(int32_t top, int32_t left) {
    unpark();
    placeUnderStrip(top, left);
    mapAgain();
    raise();
    takeKeyboard();
}

void CalendarWindowBase::asyncShow(int32_t top, int32_t left) {
    // A parked window is still mapped: it shows again at once.
    unpark();
    placeUnderStrip(top, left);
    tmrShow.start();
}

void CalendarWindowBase::placeUnderStrip(int32_t top, int32_t left) {
    // The drop-down is placed in main coordinates, which start at the strip's corner; the
    // window stands among all monitors, where that corner need not be (0, 0).
    const QPoint at = platform::Screens::current().toGlobal(QPoint(left, top));
    snapX = at.x();
    snapY = at.y();
    move(at);
}

void CalendarWindowBase::tmrShow_Action() {
    unpark();
    mapAgain();
    raise();
    takeKeyboard();
}

void CalendarWindowBase::takeKeyboard() {
    // Parked, the drop-down kept the keyboard: asking for it again costs a round trip.
    if (!isActiveWindow()) activateWindow();
}

// Shows the window, also when someone else unmapped or minimised it behind Qt's back (a window
// manager, a tool): Qt still takes such a window for shown, and showing it again would change
// nothing.
void CalendarWindowBase::mapAgain() {
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    xcb_connection_t* c = platform::X11::connection();
    // A window that only stood out of sight stayed mapped unless the server said otherwise;
    // Qt hears of an unmapping, so the server need not be asked.
    const bool stayedMapped =
        std::exchange(mappedWhileParked, false) && windowHandle() && windowHandle()->isExposed();
    if (c && QWidget::isVisible() && !stayedMapped &&
        !platform::X11::isViewable(c, xcb_window_t(winId())))
        QWidget::hide();
    if (!detached && !QWidget::isVisible()) {
        markAsDropDown();
        if (c) focusBefore = platform::X11::inputFocus(c);
    }
    QWidget::show();
}

// The drop-down takes the keyboard as it drops down, with no window manager to hand it back
// when it goes: it hands it back itself, to the window that had it, unless the keyboard has
// moved on meanwhile (a click into another program).
void CalendarWindowBase::giveFocusBack() {
    const uint32_t before = std::exchange(focusBefore, 0);
    xcb_connection_t* c = platform::X11::connection();
    if (!c || detached || before == 0 || !QWidget::isVisible()) return;
    if (platform::X11::inputFocus(c) == xcb_window_t(winId()))
        platform::X11::setInputFocus(c, before);
}

// The drop-down menu's type, and no task and no pager entry for a window manager that should
// take the window on all the same. Set on the window before it is mapped; Qt keeps states it
// did not set itself, and sets the type only when it makes the window.
void CalendarWindowBase::markAsDropDown() {
    xcb_connection_t* c = platform::X11::connection();
    if (!c || QWidget::isVisible()) return;
    const auto w = xcb_window_t(winId());
    platform::X11::setWindowType(c, w, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    platform::X11::addNetWmStates(c, w, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void CalendarWindowBase::hide() {
    tmrShow.stop();
    // While the selection stays open (the pointer over the space between the groups) the
    // drop-down goes out of sight but stays mapped: unmapping the program's active window
    // would make the desktop hand the keyboard elsewhere and tell us the user had left.
    if (!detached && QWidget::isVisible() && StatusBar::isSelected()) {
        park();
        return;
    }
    closeChooser();
    giveFocusBack();
    QWidget::hide();
    unpark();
    mappedWhileParked = false;
}

// Out of sight by its place, off every screen, where no click reaches it. A window only cut to
// nothing by its shape still shows under a compositor, which keeps the picture and the shadow
// it had; one that moves away takes both along. No window manager holds the drop-down on the
// screen. The next show puts it back under the strip.
//
// The move is the server's alone: Qt keeps the window's place under the strip, where it comes
// back to, and is spared the questions it asks the server after every move, twice per park.
void CalendarWindowBase::park() {
    if (parked) return;
    parked = true;
    mappedWhileParked = true;
    const QScreen* s = screen();
    const QRect all = s ? s->virtualGeometry() : QRect();
    const QPoint away(all.left() - width() - kParkMargin, all.top() - height() - kParkMargin);
    QPoint here;
    if (platform::QuietMove::qtPlace(this, here)) {
        const int scale = s ? int(s->devicePixelRatio()) : 1;
        const QPoint native = all.topLeft() - (all.topLeft() - away) * scale;
        if (platform::QuietMove::instance().moveTo(this, native)) {
            parkedQuietly = true;
            return;
        }
    }
    move(away);
}

void CalendarWindowBase::unpark() {
    if (std::exchange(parkedQuietly, false)) platform::QuietMove::instance().moveBack(this);
    parked = false;
}

void CalendarWindowBase::applyOutline() {
    const QRegion shape = outline();
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
}

void CalendarWindowBase::clone(CalendarWindow& other) {
    QWidget::hide();
    detached = other.isDetached();
    // A replaced torn-off window is an ordinary window too.
    if (detached) makeOrdinary();
    updateTitle();
    move(other.getLeft(), other.getTop());
    if (other.isVisible()) QWidget::show();
}

void CalendarWindowBase::close() {
    // App has already let go of the window (or is letting go of all of them): closing must
    // not reach back into its list.
    ownerClose = true;
    QWidget::close();
    ownerClose = false;
}

void CalendarWindowBase::Event_Close() {
    iconFade = 0;
    shownIconLevel = -1;
    tmrFade.stop();
    tmrRepeat.stop();
    tmrRepeat.setInterval(kRepeatPeriod);
    tmrShow.stop();
    unpark();
    // The chooser is a sheet of this window and holds it; it goes first.
    closeChooser();
    if (detached && !ownerClose) {
        if (CalendarHost* app = CalendarHost::instance()) app->removeCalendar(this);
    }
}

// --- options icon fade ---

void CalendarWindowBase::beginFade(bool fadeOut) {
    const bool in = !fadeOut;
    if (tmrFade.isActive()) {
        // A fade that runs this way already goes on as it is; one the other way turns on the
        // spot, from where it has got to.
        if (fadeIconIn == in) return;
        fadeIconIn = in;
        fadeTime = microseconds();
        return;
    }
    fadeIconIn = in;
    // An icon already at the end of this fade has nothing to step.
    if (in ? iconFade >= 1 : iconFade <= 0) return;
    // The display's pace: a slower screen gets fewer steps, none gets more than 60.
    const QScreen* s = screen();
    const double rate = s ? s->refreshRate() : 0;
    fadePace = rate > 0 ? std::max(kFadeStepMs, int(std::ceil(1000.0 / rate))) : kFadeStepMs;
    tmrFade.setInterval(fadePace);
    tmrFade.start();
    fadeTime = microseconds();
}

void CalendarWindowBase::tmrFade_Action() {
    const double now = microseconds();
    const double elapsed = (now - fadeTime) / 1000000.0;
    fadeTime = microseconds();
    if (fadeIconIn) {
        if (iconFade < 1) {
            iconFade += elapsed;
        } else {
            iconFade = 1;
            tmrFade.stop();
        }
    } else {
        if (iconFade > 0) {
            iconFade -= elapsed;
        } else {
            iconFade = 0;
            tmrFade.stop();
        }
    }
    // A step too small to change the drawn level, as the one that only settles the bound, shows
    // nothing new.
    const int level = MonthImage::optionsIconLevel(iconFade);
    if (level == shownIconLevel) return;
    shownIconLevel = level;
    fadeRepaint();
}

// While the pointer moves it wakes the program anyway: a fade step that is due is taken in the
// same pass, and the fade's own timer waits until after the next motion, which usually comes
// first. The steps still add the time that has passed, so the fade keeps its length.
bool CalendarWindowBase::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove && tmrFade.isActive()) {
        if (microseconds() - fadeTime >= fadePace * 1000.0) {
            Busy b(this);
            tmrFade_Action();
        }
        if (tmrFade.isActive()) tmrFade.start(fadePace * kFadeWaitAfterMotion / 2);
    }
    return QWidget::eventFilter(watched, e);
}

void CalendarWindowBase::Event_MouseEnter() {
    if (active) beginFade(false);
}

void CalendarWindowBase::Event_MouseExit() {
    beginFade(true);
}

QPoint CalendarWindowBase::mousePosition() const {
    // The mouse is read in main coordinates, the window stands among all monitors.
    return platform::Screens::current().toGlobal(platform::Mouse::current().position()) - pos();
}

void CalendarWindowBase::Event_Activate() {
    active = true;
    const QPoint m = mousePosition();
    if (m.x() >= 0 && m.x() <= width() && m.y() >= 0 && m.y() <= height()) beginFade(false);
}

void CalendarWindowBase::Event_Deactivate() {
    active = false;
    iconFade = 0;
    shownIconLevel = -1;
    tmrFade.stop();
    tmrRepeat.stop();
    tmrRepeat.setInterval(kRepeatPeriod);
}

// --- mouse handling ---

bool CalendarWindowBase::Event_MouseDown(int X, int Y, bool contextual) {
    x_ = X;
    y_ = Y;
    clickedOnControl = true;
    const int W = width();
    const bool inBand = 18 < Y && Y < 42;
    if (detached && !contextual && closeRect().adjusted(-3, -3, 3, 3).contains(X, Y)) {
        // Its own close control: the press ends here, the window goes.
        clickedOnControl = false;
        QWidget::close();
        return false;
    }
    if (contextual || (kIconLeft < X && X < kIconLeft + 20 && kIconTop < Y && Y < kIconTop + 20)) {
        clickedOnControl = false;
        openOptions(pos() + QPoint(X, Y));
        return false;
    }
    if (inBand && 42 < X && X < W / 2.0 - 8) {
        openChooser(false);
    } else if (inBand && W / 2.0 + 8 < X && X < W - 42) {
        openChooser(true);
    } else if (inBand && 18 < X && X < 42) {
        stepMonth(-1);
    } else if (inBand && W - 42 < X && X < W - 18) {
        stepMonth(+1);
    } else {
        clickedOnControl = false;
    }
    beingDragged = true;
    return true;
}

void CalendarWindowBase::openOptions(QPoint at) {
    const QStringList rows = OptionsMenu::rows();
    const QString chosen = menuRunner() ? menuRunner()(rows, at) : OptionsMenu::run(rows, at);
    // A dismissed menu chooses nothing and leaves the drop-down open.
    if (!chosen.isEmpty()) mnuOptions_Action(chosen);
}

void CalendarWindowBase::mnuOptions_Action(const QString& item) {
    OptionsMenu::mnuOptions_Action(item);
}

void CalendarWindowBase::openChooser(bool onYear) {
    SelectDateWindow* chooser = SelectDateWindow::instance();
    chooser->hide();
    chooser->edtMonth->setText(QString::number(d.month()));
    chooser->edtYear->setText(QString::number(d.year()));
    QLineEdit* field = onYear ? chooser->edtYear : chooser->edtMonth;
    chooser->ShowWithin(shared_from_this(), this);
    activateWindow();
    field->setFocus();
    field->selectAll();
}

void CalendarWindowBase::stepMonth(int step) {
    d.setDay(1);
    d.setMonth(d.month() + step);
    refresh();
    repeatMode = step;
    if (!tmrRepeat.isActive()) tmrRepeat.start();
}

void CalendarWindowBase::tmrRepeat_Action() {
    d.setDay(1);
    d.setMonth(d.month() + repeatMode);
    refresh();
    const int period = tmrRepeat.interval();
    if (period > 33) tmrRepeat.setInterval(period / 2);
}

void CalendarWindowBase::Event_MouseDrag(int X, int Y) {
    if (clickedOnControl || (X == x_ && Y == y_)) return;
    move(x() + (X - x_), y() + (Y - y_));
}

void CalendarWindowBase::Event_MouseUp(int, int) {
    tmrRepeat.stop();
    tmrRepeat.setInterval(kRepeatPeriod);
    if (!detached) {
        const bool moved = x() != snapX || y() != snapY;
        if (moved) {
            if (!snapToStatus()) {
                detached = true;
                if (CalendarHost* app = CalendarHost::instance()) app->splitCalendar();
                StatusBar::setSelected(false, nullptr);
                tearOff();
            }
        } else if (!clickedOnControl) {
            // A click on the body of the drop-down closes it.
            StatusBar::setSelected(false, nullptr);
        }
    }
    beingDragged = false;
}

// A torn-off window is an ordinary window: it stacks with the others, can go behind them, and
// shows its own close control. Only the drop-down stays above while it is the selection.
void CalendarWindowBase::tearOff() {
    const QPoint at = pos();
    const bool wasVisible = QWidget::isVisible();
    makeOrdinary();
    move(at);
    if (wasVisible) {
        QWidget::show();
        raise();
        activateWindow();
    }
    refresh();
}

void CalendarWindowBase::makeOrdinary() {
    // Changing the kind of a window hides it; the callers show it again where it was.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

bool CalendarWindowBase::inSnapRange() const {
    return std::abs(snapX - x()) < 40 && std::abs(snapY - y()) < 40;
}

bool CalendarWindowBase::snapToStatus() {
    if (!inSnapRange()) return false;
    if (x() != snapX || y() != snapY) move(snapX, snapY);
    return true;
}

// --- Qt's events, turned into the window's own ---

bool CalendarWindowBase::event(QEvent* e) {
    Busy b(this);
    switch (e->type()) {
        case QEvent::WindowActivate:
            Event_Activate();
            break;
        case QEvent::WindowDeactivate:
            Event_Deactivate();
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

void CalendarWindowBase::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const bool contextual =
        e->button() == Qt::RightButton ||
        (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier));
    tracking = Event_MouseDown(p.x(), p.y(), contextual);
}

// The press point is measured against where the window stands now, so the window follows the
// pointer one to one even while the desktop is still catching up with the last move.
void CalendarWindowBase::mouseMoveEvent(QMouseEvent* e) {
    if (!tracking || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint p = e->globalPosition().toPoint() - pos();
    Event_MouseDrag(p.x(), p.y());
}

void CalendarWindowBase::mouseReleaseEvent(QMouseEvent* e) {
    if (!tracking) return;
    tracking = false;
    const QPoint p = e->globalPosition().toPoint() - pos();
    Event_MouseUp(p.x(), p.y());
}

void CalendarWindowBase::enterEvent(QEnterEvent*) {
    Event_MouseEnter();
}

void CalendarWindowBase::leaveEvent(QEvent*) {
    Event_MouseExit();
}

void CalendarWindowBase::closeEvent(QCloseEvent* e) {
    const bool ownClose = ownerClose;
    Event_Close();
    e->accept();
    // The desktop closing the drop-down ends the selection it belongs to.
    if (!detached && !ownClose) StatusBar::setSelected(false, nullptr);
}

void CalendarWindowBase::keyPressEvent(QKeyEvent* e) {
    // Escape puts a torn-off window away, and closes the selection the drop-down belongs to.
    if (e->key() == Qt::Key_Escape) {
        if (detached)
            QWidget::close();
        else
            StatusBar::setSelected(false, nullptr);
        return;
    }
    QWidget::keyPressEvent(e);
}

void CalendarWindowBase::drawOptionsIcon(QImage& image) const {
    const QImage& icon = MonthImage::optionsIconImage(iconFade);
    if (icon.isNull()) return;
    QPainter p(&image);
    p.drawImage(kIconLeft, kIconTop, icon);
}

void CalendarWindowBase::drawCloseControl(QImage& image) const {
    if (!detached) return;
    // A small grey disc with a white cross, in the quiet greys of the panel.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(closeRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x82, 0x86));
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = disc.center();
    const double r = 2.4;
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

QImage CalendarWindowBase::previewImage(bool shapeStripOnly) const {
    using platform::PictureCache;
    const int W = width(), H = height();
    platform::Picture p(W, H + kPreviewStrip);
    if (const auto shape = PictureCache::get(QStringLiteral("webcalmask.pct"))) {
        if (shapeStripOnly)
            p.mask(true)->graphics().drawPicture(*shape, 0, 0, W, kPreviewStrip, 0, 0, W,
                                                 kPreviewStrip);
        else
            p.mask(true)->graphics().drawPicture(*shape, 0, 0);
    }
    p.graphics().clearRect(0, 0, 1, 1);
    MonthImage::drawBackground(p.graphics());
    if (const auto strip = PictureCache::get(QStringLiteral("webcalmon.png")))
        p.graphics().drawPicture(*strip, 0, 0, W, kPreviewStrip, 0, 0, W, kPreviewStrip);
    if (calendarImage) p.graphics().drawPicture(*calendarImage, 0, kPreviewStrip);
    return p.toImage();
}
