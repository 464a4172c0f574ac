// How the calendar windows behave as windows: the drop-down across the gap between the groups,
// Escape and the desktop's close, torn-off windows as ordinary windows with a close control,
// the chooser as a sheet inside its calendar, the pace of the options icon's fade, and what a
// moving pointer and a new date repaint.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include "CalendarFixture.h"
#include "calendar/CurrentCalendar.h"
#include "calendar/LegacyCalendar.h"
#include "calendar/MonthImage.h"
#include "statusbar/SelectionFixture.h"

namespace {

// Tears the window off by dragging its body well away from its place.
void tearOff(CalendarWindowBase* w) {
    ASSERT_TRUE(w->Event_MouseDown(100, 190, false));
    w->Event_MouseDrag(100, 290);
    w->Event_MouseUp(100, 290);
    ASSERT_TRUE(w->isDetached());
}

// A menu-bar group whose element drops a real calendar window down.
class DropDownTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        calendarFixture.SetUpFixture();
        platform::Mouse::install(mouse);  // the selection's scripted mouse, not the calendar's
        window = CalendarFactory::make(false, false, false);
        w = dynamic_cast<CalendarWindowBase*>(window.get());
        right = add(true, 30, window);
        left = add(false, 30, window);
    }
    void TearDown() override {
        StatusBar::reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        calendarFixture.TearDownFixture();
        SelectionFixture::TearDown();
    }
    // Opens the selection on the right group with a quick click and lets the window drop.
    void open() {
        auto slot = right->getProxy();
        press(slot, over(slot), {{over(slot), false}});
        QApplication::processEvents();
        ASSERT_TRUE(w->isVisible());
    }

    // The calendar side of the fixture, without its own mouse (the selection's is used).
    struct CalendarSide : CalendarFixture {
        void SetUpFixture() { CalendarFixture::SetUp(); }
        void TearDownFixture() { CalendarFixture::TearDown(); }
        void TestBody() override {}
        RecordingApp& recorder() { return *app; }
    } calendarFixture;
    std::shared_ptr<CalendarWindow> window;
    CalendarWindowBase* w = nullptr;
    std::shared_ptr<WindowedProbe> right, left;
};

// Sliding over the space between the groups takes the drop-down out of sight but keeps it the
// program's active window, so the program never appears to have lost the user.
TEST_F(DropDownTest, AcrossTheGapTheDropDownHidesButKeepsTheKeyboard) {
    open();
    w->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), w);
    const QRect shown = w->geometry();

    const QPoint gap(left->getProxy()->Left() + left->getProxy()->Width() + 20, 10);
    mouse->set(gap, false);
    StatusBar::updateSelection(false);
    QApplication::processEvents();
    EXPECT_TRUE(StatusBar::isSelected());
    EXPECT_FALSE(w->isVisible());
    // Away from every screen, not cut to nothing in place, where a compositor would keep
    // showing what it last drew of it.
    EXPECT_FALSE(w->geometry().intersects(shown.adjusted(-50, -50, 50, 50)));
    EXPECT_FALSE(
        w->screen()->virtualGeometry().adjusted(-50, -50, 50, 50).intersects(w->geometry()));
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);

    mouse->set(over(left->getProxy()), false);
    StatusBar::updateSelection(false);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isParked());
    EXPECT_EQ(w->pos(), QPoint(w->getSnapX(), w->getSnapY()));

    // Closing the selection hides it for real.
    StatusBar::setSelected(false, nullptr);
    EXPECT_FALSE(w->QWidget::isVisible());
}

TEST_F(DropDownTest, EscapeOrTheDesktopClosingTheDropDownEndsTheSelection) {
    open();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(StatusBar::state().overlay->isVisible());

    open();
    w->QWidget::close();  // as the window manager closes it
    EXPECT_FALSE(StatusBar::isSelected());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(right->getProxy()->isSelected());
    EXPECT_TRUE(calendarFixture.recorder().removed.empty());  // still the current window
}

class TornOffTest : public CalendarFixture {};

// Only the drop-down stays above other windows and out of the desktop's task lists; a torn-off
// window is an ordinary one, named by its month, with a close control of its own where the
// drop-down has none.
TEST_F(TornOffTest, ATornOffWindowIsOrdinaryAndClosesFromItsControl) {
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy" : "new");
        auto* w = make(legacy);
        auto shot = [&] {
            return legacy ? static_cast<LegacyCalendar*>(w)->composite()
                          : static_cast<CurrentCalendar*>(w)->composite();
        };
        w->show(22, 300);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // The drop-down is no task of the desktop: the window manager leaves it alone.
        EXPECT_TRUE(w->windowFlags() & Qt::X11BypassWindowManagerHint);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Vorlix"));
        const QPoint mark = CalendarWindowBase::closeRect().center();
        const QRgb before = shot().pixel(mark);

        tearOff(w);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(w->windowFlags() & Qt::X11BypassWindowManagerHint);
        EXPECT_EQ(w->windowType(), Qt::Window);
        // A task named by the month it shows, so that two of them can be told apart.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("March 2026"));
        w->setDate(11, 2027);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("November 2027"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->pos(), QPoint(300, 122));
        EXPECT_NE(shot().pixel(mark), before);  // the control shows

        // Replaced by a window of the other rendering, it stays an ordinary window.
        auto* replacement = make(!legacy);
        replacement->clone(*w);
        EXPECT_TRUE(replacement->isVisible());
        EXPECT_FALSE(replacement->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(replacement->windowTitle(), QStringLiteral("March 2026"));
        EXPECT_EQ(replacement->pos(), QPoint(300, 122));

        app->removed.clear();
        EXPECT_FALSE(w->Event_MouseDown(mark.x(), mark.y(), false));
        EXPECT_FALSE(w->isVisible());
        ASSERT_EQ(app->removed.size(), 1u);
        EXPECT_EQ(app->removed[0], static_cast<CalendarWindow*>(w));
    }
}

class SheetTest : public CalendarFixture {
  protected:
    SelectDateWindow* openOn(CalendarWindowBase* w, bool onYear = false) {
        w->Event_MouseDown(onYear ? 130 : 60, 30, false);
        w->Event_MouseUp(onYear ? 130 : 60, 30);
        return SelectDateWindow::existing();
    }
};

// The chooser is a sheet inside the calendar it serves: it moves, hides and closes with it,
// and is handed from window to window.
TEST_F(SheetTest, TheChooserLivesInsideTheCalendarItServes) {
    auto* a = make(false);
    auto* b = make(true);
    a->show(22, 300);
    tearOff(a);
    b->show(22, 700);

    SelectDateWindow* chooser = openOn(a);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->parentWidget(), a);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->mapTo(a, QPoint(0, 0)), QPoint(0, 0));
    a->move(a->pos() + QPoint(50, 50));
    EXPECT_EQ(chooser->mapToGlobal(QPoint(0, 0)), a->mapToGlobal(QPoint(0, 0)));

    ASSERT_EQ(openOn(b, true), chooser);  // handed over, not stranded under b
    ASSERT_EQ(chooser->parentWidget(), b);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->getTarget().get(), static_cast<CalendarWindow*>(b));

    // The drop-down going away takes its sheet with it.
    b->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SelectDateWindow::existing(), nullptr);

    // So does closing a torn-off window, which lets it go of the window it held.
    chooser = openOn(a);
    std::weak_ptr<CalendarWindow> held = chooser->getTarget();
    a->QWidget::close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SelectDateWindow::existing(), nullptr);
    EXPECT_EQ(held.use_count(), 1);  // only the test's own list holds it now
}

// Torn off while the chooser shows, the window takes the chooser along.
TEST_F(SheetTest, TearingOffTakesTheChooserAlong) {
    auto* w = make(false);
    w->show(22, 300);
    SelectDateWindow* chooser = openOn(w);
    ASSERT_TRUE(chooser && chooser->isVisible());
    tearOff(w);
    EXPECT_EQ(SelectDateWindow::existing(), chooser);
    EXPECT_EQ(chooser->parentWidget(), w);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->mapToGlobal(QPoint(0, 0)), w->mapToGlobal(QPoint(0, 0)));
}

// Keys typed in the sheet stay there: Escape closes the sheet, not the calendar around it,
// and Tab goes between the two fields only.
TEST_F(SheetTest, KeysInTheSheetStayInTheSheet) {
    auto* w = make(false);
    w->show(22, 300);
    tearOff(w);
    w->activateWindow();
    QApplication::processEvents();
    SelectDateWindow* chooser = openOn(w);
    ASSERT_EQ(QApplication::focusWidget(), chooser->edtMonth);
    QTest::keyClick(chooser->edtMonth, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chooser->edtYear);
    QTest::keyClick(chooser->edtYear, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chooser->edtMonth);
    QTest::keyClick(chooser->edtMonth, Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(app->removed.empty());
}

class FadeTest : public CalendarFixture {
  protected:
    // A drop-down shown under the strip and made active with the pointer inside it, so its
    // options icon fades in.
    CalendarWindowBase* fadingIn() {
        auto* w = make(false);
        w->show(22, 300);
        QApplication::processEvents();
        mouse->set(w->pos() + QPoint(100, 100), false);
        w->Event_Activate();
        return w;
    }
};

// Every region a window was asked to paint.
struct PaintSpy : QObject {
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion take() {
        QApplication::processEvents();
        return std::exchange(painted, QRegion());
    }
    QRegion painted;
};

class RepaintTest : public CalendarFixture {
  protected:
    CurrentCalendar* shown() {
        auto* w = static_cast<CurrentCalendar*>(make(false, false, false));
        w->show(22, 300);
        QApplication::processEvents();
        return w;
    }
    // The pointer moves to a point of the window, and the window hears of it.
    void moveTo(QWidget* w, QPoint at) {
        mouse->set(w->pos() + at, false);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->pos() + at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

// From cell to cell the pointer repaints the cell it left and the one it entered, nothing
// else; within a cell it repaints nothing. What the window then shows is one mark, under the
// pointer, as a window drawn afresh there shows it.
TEST_F(RepaintTest, ThePointerRepaintsOnlyTheCellsItLeftAndEntered) {
    CurrentCalendar* w = shown();
    PaintSpy spy(w);
    const auto& l = MonthImage::layoutFor(false, false);
    moveTo(w, l.box(3).center());
    spy.take();
    moveTo(w, l.box(3).center() + QPoint(1, 0));
    EXPECT_TRUE(spy.take().isEmpty());

    moveTo(w, l.box(10).center());
    const QRegion painted = spy.take();
    EXPECT_TRUE(painted.contains(l.box(3)));
    EXPECT_TRUE(painted.contains(l.box(10)));
    EXPECT_LE(painted.boundingRect().width() * painted.boundingRect().height(),
              3 * l.box(3).width() * 3 * l.box(3).height());
    for (int other : {2, 4, 9, 11, 17}) EXPECT_FALSE(painted.intersects(l.box(other))) << other;

    const QImage onScreen = w->grab().toImage();
    const QPoint marked(l.box(10).left() + 1, l.box(10).center().y());
    const QPoint left(l.box(3).left() + 1, l.box(3).center().y());
    EXPECT_EQ(onScreen.pixel(marked), qRgb(0xCC, 0xCC, 0xCC));
    EXPECT_NE(onScreen.pixel(left), qRgb(0xCC, 0xCC, 0xCC));
    auto* fresh = static_cast<CurrentCalendar*>(make(false, false, false));
    fresh->move(w->pos());
    EXPECT_EQ(w->composite(), fresh->composite());

    // Leaving the window takes the mark away, repainting its cell alone.
    mouse->set(QPoint(-1000, -1000), false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    EXPECT_TRUE(spy.take().contains(l.box(10)));
}

// Asked for the month it shows (as the selection asks whenever it looks for its window), the
// window draws nothing again; another month is drawn and repainted whole.
TEST_F(RepaintTest, TheMonthShownAgainIsNotDrawnAgain) {
    CurrentCalendar* w = shown();
    PaintSpy spy(w);
    const int month = w->shownDate().month(), year = w->shownDate().year();
    w->setDate(month, year);
    EXPECT_TRUE(spy.take().isEmpty());
    w->setDate(month + 1, year);
    EXPECT_EQ(spy.take().boundingRect(), w->rect());  // within the window's shape
    EXPECT_EQ(w->shownDate().month(), month % 12 + 1);
}

// A fade step repaints the icon's square alone, and with the real clock the fade still takes
// about a second while stepping no more often than its pace.
TEST_F(FadeTest, TheFadeStepsAtDisplayPaceAndRepaintsOnlyTheIcon) {
    auto* w = fadingIn();
    PaintSpy spy(w);
    micros += 100000;
    spy.painted = QRegion();
    w->tmrFade_Action();
    QApplication::processEvents();
    EXPECT_EQ(spy.painted, QRegion(CalendarWindowBase::iconRect()));

    w->Event_Deactivate();
    CalendarWindowBase::setMicrosecondCounter(nullptr);  // real time from here
    QElapsedTimer clock;
    clock.start();
    w->Event_Activate();
    int steps = 0;
    double last = w->getIconFade();
    while (w->isFading() && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (w->getIconFade() != last) ++steps;
        last = w->getIconFade();
    }
    const qint64 took = clock.elapsed();
    EXPECT_EQ(w->getIconFade(), 1.0);
    EXPECT_GE(took, 950);
    EXPECT_LE(steps, took / CalendarWindowBase::kFadeStepMs + 2);
}

// The drawn icon has 256 levels: a step too small to reach the next one, and the step that only
// settles a fade that went past its bound, paint nothing.
TEST_F(FadeTest, AStepThatLeavesTheDrawnLevelAsItWasPaintsNothing) {
    auto* w = fadingIn();
    PaintSpy spy(w);
    micros += 100000;
    w->tmrFade_Action();
    EXPECT_FALSE(spy.take().isEmpty());
    micros += 1000;  // a thousandth of the fade: under one of 255 levels
    w->tmrFade_Action();
    EXPECT_TRUE(spy.take().isEmpty());
    micros += 2000;  // past the next level now
    w->tmrFade_Action();
    EXPECT_TRUE(spy.take().contains(CalendarWindowBase::iconRect()));

    micros += 1000000;
    w->tmrFade_Action();
    ASSERT_GT(w->getIconFade(), 1.0);
    spy.take();
    w->tmrFade_Action();
    EXPECT_EQ(w->getIconFade(), 1.0);
    EXPECT_FALSE(w->isFading());
    EXPECT_TRUE(spy.take().isEmpty());
}

// A motion of the pointer, anywhere in the program, takes a fade step that is due in the same
// pass and keeps the fade's own timer from firing before the next motion; a motion before the
// step is due takes none. The fade still runs by the time that has passed.
TEST_F(FadeTest, APointerMotionCarriesTheFadeStepThatIsDue) {
    auto* w = fadingIn();
    ASSERT_TRUE(w->isFading());
    QWidget elsewhere;
    auto motion = [&](QWidget* to) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    };
    micros += 20000;  // under a step's pace
    motion(w);
    EXPECT_EQ(w->getIconFade(), 0.0);
    EXPECT_GT(w->fadeWait(), 2 * CalendarWindowBase::kFadeStepMs);
    micros += 80000;
    motion(&elsewhere);
    EXPECT_NEAR(w->getIconFade(), 0.1, 1e-9);
    EXPECT_GT(w->fadeWait(), 2 * CalendarWindowBase::kFadeStepMs);
    // The timer's own step puts it back on the fade's pace.
    micros += 150000;
    w->tmrFade_Action();
    EXPECT_NEAR(w->getIconFade(), 0.25, 1e-9);

    // No fade, nothing to carry.
    w->Event_Deactivate();
    micros += 100000;
    motion(w);
    EXPECT_EQ(w->getIconFade(), 0.0);
    EXPECT_FALSE(w->isFading());
}
}  // namespace
