/*
 * Exercises the calendar windows by calling their mouse, activation and timer handlers directly
 * and reading back the state. A press is sorted by position into the options corner, the header's
 * arrows and titles, a day cell, or the body, which starts a drag. Repeats and fades are stepped
 * by calling their timer actions, with elapsed time added to micros, so the results do not depend
 * on how fast the test runs. Tests run both renderings where they should agree and pick one where
 * day cells matter.
 */
#include <QCoreApplication>
#include <QLineEdit>

#include "CalendarFixture.h"
#include "calendar/CurrentCalendar.h"
#include "calendar/LegacyCalendar.h"
#include "calendar/MonthImage.h"

using platform::Date;

namespace {

class CalendarWindowTest : public CalendarFixture {};

TEST_F(CalendarWindowTest, ANewWindowIsHiddenOffScreenOnTheFirstOfTheCurrentMonth) {
    for (bool legacy : {false, true}) {
        auto* w = make(legacy, true, false);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->getLeft(), -300);
        EXPECT_EQ(w->getWidth(), 200);
        // Weeks from Monday were asked for, and getStartDay gives Monday as 2.
        EXPECT_EQ(w->getStartDay(), 2);
        // The day goes from the clock's 14 to 1, but its time of day, noon, is kept.
        EXPECT_EQ(w->shownDate(), Date(2026, 3, 1, 12, 0, 0));
        ASSERT_NE(w->getCalendarImage(), nullptr);
        EXPECT_EQ(CalendarFactory::isLegacy(*w), legacy);
    }
}

TEST_F(CalendarWindowTest, SetDateCarriesMonthsOutsideTheYear) {
    auto* w = make(false);
    // Month 13 of 2008 becomes January 2009, and month 0 becomes December 2007.
    const struct {
        int month, year, shownMonth, shownYear;
    } cases[] = {{7, 2008, 7, 2008}, {13, 2008, 1, 2009}, {0, 2008, 12, 2007}};
    for (const auto& c : cases) {
        w->setDate(c.month, c.year);
        EXPECT_EQ(w->shownDate().month(), c.shownMonth);
        EXPECT_EQ(w->shownDate().year(), c.shownYear);
        EXPECT_EQ(w->shownDate().day(), 1);
    }
    w->setWeekBeginsOnMonday(true);
    EXPECT_EQ(w->getStartDay(), 2);
}

// Where a press lands decides what it does; every bound is strict.
TEST_F(CalendarWindowTest, PressRegionsOfTheHeaderAndTheOptionsIcon) {
    // The points sit in pairs on either side of a bound: x = 42 is body and 43 the month title, x
    // = 91 is still the title and 92 is body again. The options corner needs both coordinates
    // above 180, so (180, 190) and (190, 180) miss it.
    enum What { Body, Options, Month, Year, Previous, Next };
    const struct {
        int x, y;
        What what;
    } cases[] = {
        {180, 190, Body}, {190, 180, Body}, {199, 199, Options}, {181, 181, Options},
        {42, 30, Body},   {92, 30, Body},   {108, 30, Body},     {158, 30, Body},
        {30, 18, Body},   {30, 42, Body},   {43, 30, Month},     {91, 30, Month},
        {109, 30, Year},  {157, 30, Year},  {19, 19, Previous},  {41, 41, Previous},
        {159, 30, Next},  {181, 30, Next},
    };
    for (const auto& c : cases) {
        auto* w = make(true);  // the legacy window has no day cells in the way
        w->setDate(1, 2026);
        menusOpened = 0;
        const bool taken = w->Event_MouseDown(c.x, c.y, false);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // False means the press is already dealt with, here because the menu has run; true means a
        // drag or release may follow.
        EXPECT_EQ(taken, c.what != Options);
        EXPECT_EQ(menusOpened, c.what == Options ? 1 : 0);
        // From January 2026 the left arrow wraps to 12 and the right one gives 2; a press
        // elsewhere leaves 1.
        const int month = c.what == Previous ? 12 : c.what == Next ? 2 : 1;
        EXPECT_EQ(w->shownDate().month(), month);
        SelectDateWindow* chooser = SelectDateWindow::existing();
        // This window was never shown, so plain isVisible would be false for a child of it.
        // isVisibleTo asks whether the chooser would appear along with w.
        const bool chooserShown = chooser && chooser->isVisibleTo(w);
        EXPECT_EQ(chooserShown, c.what == Month || c.what == Year);
        if (chooserShown) {
            EXPECT_EQ(chooser->edtMonth->text(), QStringLiteral("1"));
            EXPECT_EQ(chooser->edtYear->text(), QStringLiteral("2026"));
            QLineEdit* field = c.what == Month ? chooser->edtMonth : chooser->edtYear;
            EXPECT_EQ(field->selectedText(), field->text());
            // Deleted so that the next case does not find this chooser through existing().
            delete chooser;
        }
        // Ends the repeat or drag the press may have started before the next case begins.
        w->Event_MouseUp(c.x, c.y);
    }
}

TEST_F(CalendarWindowTest, AContextualClickAnywhereOpensTheOptionsMenu) {
    auto* w = make(true);
    EXPECT_FALSE(w->Event_MouseDown(30, 30, true));  // even on the arrow
    EXPECT_EQ(menusOpened, 1);
    EXPECT_EQ(w->shownDate().month(), 3);
    EXPECT_EQ(menuRows.size(), 12);
}

TEST_F(CalendarWindowTest, ArrowsStepAcrossTheYearBoundary) {
    auto* w = make(false);
    w->setDate(1, 2026);
    w->Event_MouseDown(30, 30, false);
    w->Event_MouseUp(30, 30);
    EXPECT_EQ(w->shownDate(), Date(2025, 12, 1, 12, 0, 0));
    w->Event_MouseDown(170, 30, false);
    w->Event_MouseUp(170, 30);
    EXPECT_EQ(w->shownDate(), Date(2026, 1, 1, 12, 0, 0));
}

TEST_F(CalendarWindowTest, HoldingAnArrowRepeatsEverFasterUntilTheRelease) {
    auto* w = make(false);
    w->Event_MouseDown(170, 30, false);
    EXPECT_EQ(w->shownDate().month(), 4);  // the first step comes with the press
    EXPECT_TRUE(w->isRepeating());
    // The mode is the direction of the step: 1 for the right arrow, -1 for the left.
    EXPECT_EQ(w->getRepeatMode(), 1);
    std::vector<int> periods{w->repeatPeriod()};
    for (int i = 0; i < 7; ++i) {
        w->tmrRepeat_Action();
        periods.push_back(w->repeatPeriod());
    }
    // Each tick halves the period in whole numbers, so 125 gives 62 and then 31, where it stays.
    // The press and seven ticks make eight steps, from March to November.
    EXPECT_EQ(periods, (std::vector<int>{1000, 500, 250, 125, 62, 31, 31, 31}));
    EXPECT_EQ(w->shownDate(), Date(2026, 11, 1, 12, 0, 0));
    w->Event_MouseUp(170, 30);
    EXPECT_FALSE(w->isRepeating());
    EXPECT_EQ(w->repeatPeriod(), 1000);

    // Losing activation while held stops the repeat and the next press starts slow again.
    w->Event_MouseDown(30, 30, false);
    w->tmrRepeat_Action();
    w->Event_Deactivate();
    EXPECT_FALSE(w->isRepeating());
    EXPECT_EQ(w->repeatPeriod(), 1000);
    // Stopping the repeat leaves the last direction in place, so isRepeating and not the mode
    // tells whether one is running.
    EXPECT_EQ(w->getRepeatMode(), -1);
}

// An offset in pixels from the press point. The axes are judged separately: (39, 39) snaps back
// although the diagonal is about 55.
struct DragCase {
    int dx, dy;
    bool tornOff;
};

TEST_F(CalendarWindowTest, ADragSnapsBackWithinFortyPixelsAndTearsOffBeyond) {
    const DragCase cases[] = {{39, 39, false}, {-39, 0, false}, {40, 0, true}, {0, 40, true}};
    for (const auto& c : cases) {
        app->calls.clear();
        auto* w = make(false);
        // show takes the top before the left, so the window stands at x = 300, y = 22, which is
        // also where a short drag returns it.
        w->show(22, 300);
        ASSERT_TRUE(w->Event_MouseDown(100, 190, false));  // the body, below the grid
        w->Event_MouseDrag(100 + c.dx, 190 + c.dy);
        EXPECT_EQ(w->getLeft(), 300 + c.dx);
        EXPECT_EQ(w->getTop(), 22 + c.dy);
        // The release names the press point again, so the outcome rests on where the drag left the
        // window and not on these coordinates.
        w->Event_MouseUp(100, 190);
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(w->isDetached(), c.tornOff);
        EXPECT_EQ(app->calls.contains(QStringLiteral("split")), c.tornOff);
        EXPECT_EQ(w->getLeft(), c.tornOff ? 300 + c.dx : 300);
        EXPECT_EQ(w->getTop(), c.tornOff ? 22 + c.dy : 22);
        EXPECT_FALSE(w->isBeingDragged());
    }
}

TEST_F(CalendarWindowTest, AHeaderPressNeverMovesTheWindowAndATornOffOneStaysTornOff) {
    auto* w = make(false);
    w->show(22, 300);
    w->Event_MouseDown(30, 30, false);
    w->Event_MouseDrag(130, 130);
    EXPECT_EQ(w->pos(), QPoint(300, 22));
    w->Event_MouseUp(130, 130);

    w->Event_MouseDown(100, 190, false);
    // The drag adds 100 on both axes, taking the window from (300, 22) to (400, 122), far enough
    // to tear it off.
    w->Event_MouseDrag(200, 290);
    w->Event_MouseUp(200, 290);
    ASSERT_TRUE(w->isDetached());
    // Back next to its old place, it does not snap: it is torn off for good.
    w->Event_MouseDown(100, 190, false);
    // From a press at (100, 190) this is 100 back on both axes, which returns the window exactly
    // to (300, 22).
    w->Event_MouseDrag(0, 90);
    w->Event_MouseUp(0, 90);
    EXPECT_TRUE(w->isDetached());
    EXPECT_EQ(w->pos(), QPoint(300, 22));
    // The request for a new current window goes out at the first tear-off and is not repeated by
    // later drags.
    EXPECT_EQ(app->calls.count(QStringLiteral("split")), 1);
}

TEST_F(CalendarWindowTest, ClosingATornOffWindowTakesItOffTheList) {
    auto* w = make(false);
    w->show(22, 300);
    w->Event_MouseDown(100, 190, false);
    w->Event_MouseDrag(100, 290);
    w->Event_MouseUp(100, 290);
    // The qualified name picks Qt's own close, not the close() that App uses and that is called on
    // the second window below. Only this path reports the window as removed.
    w->QWidget::close();  // as the user closes it
    ASSERT_EQ(app->removed.size(), 1u);
    EXPECT_EQ(app->removed[0], static_cast<CalendarWindow*>(w));

    // App closing a window it has already let go of does not reach back into its list.
    auto* other = make(false);
    other->show(22, 300);
    other->Event_MouseDown(100, 190, false);
    other->Event_MouseDrag(100, 290);
    other->Event_MouseUp(100, 290);
    other->close();
    EXPECT_EQ(app->removed.size(), 1u);
    EXPECT_FALSE(other->isVisible());
}

TEST_F(CalendarWindowTest, AsyncShowWaitsForTheEventLoop) {
    auto* w = make(false);
    w->asyncShow(22, 400);
    // The position is set at once; only showing the window waits for the loop.
    EXPECT_EQ(w->pos(), QPoint(400, 22));
    EXPECT_FALSE(w->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->getSnapX(), 400);
    EXPECT_EQ(w->getSnapY(), 22);
    w->hide();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CalendarWindowTest, CloneTakesPlaceTornOffStateAndVisibilityOnly) {
    auto* old = make(false);
    old->setDate(8, 2024);
    old->show(22, 300);
    old->Event_MouseDown(100, 190, false);
    old->Event_MouseDrag(150, 290);
    old->Event_MouseUp(150, 290);
    auto* replacement = make(true);
    replacement->clone(*old);
    EXPECT_TRUE(replacement->isVisible());
    EXPECT_TRUE(replacement->isDetached());
    // The old window was dragged by 50 and 100 from (300, 22), and the copy takes that final
    // place. The snap point is not copied and stays 0.
    EXPECT_EQ(replacement->pos(), QPoint(350, 122));
    EXPECT_EQ(replacement->shownDate().month(), 3);  // its own month, not the old one's
    EXPECT_EQ(replacement->getSnapX(), 0);

    auto* hidden = make(false);
    auto* fresh = make(true);
    fresh->clone(*hidden);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_FALSE(fresh->isDetached());
    // A window that was never shown is still at its starting left edge of -300, so the copy ends
    // up there too.
    EXPECT_EQ(fresh->getLeft(), -300);
}

TEST_F(CalendarWindowTest, TheOptionsIconFadesByElapsedTimeAndTurnsOnTheSpot) {
    auto* w = make(false);
    w->move(0, 0);
    mouse->set(QPoint(200, 200), false);  // on the corner: still inside
    w->Event_Activate();
    ASSERT_TRUE(w->isFading());
    EXPECT_TRUE(w->isFadingIn());
    // A full fade takes one second of counter time, so 600000 microseconds bring the icon to 0.6.
    // After the turn the fade runs down from there, and 200000 more leave 0.4.
    micros += 600000;
    w->tmrFade_Action();
    EXPECT_NEAR(w->getIconFade(), 0.6, 1e-9);
    w->Event_MouseExit();
    EXPECT_FALSE(w->isFadingIn());
    micros += 200000;
    w->tmrFade_Action();
    EXPECT_NEAR(w->getIconFade(), 0.4, 1e-9);
    // The step that crosses the bound overshoots; the next one settles and stops.
    micros += 500000;
    w->tmrFade_Action();
    // 0.4 less 0.5 gives about -0.1, which stands until the next tick sets it to 0 and ends the
    // fade.
    EXPECT_LT(w->getIconFade(), 0.0);
    w->tmrFade_Action();
    EXPECT_EQ(w->getIconFade(), 0.0);
    EXPECT_FALSE(w->isFading());
}

// An enter while the icon fades in goes on with the fade as it runs, losing none of its time;
// at the end of its fade the icon has nothing more to run for a further enter.
TEST_F(CalendarWindowTest, AFadeIsNotRestartedWhileItRuns) {
    auto* w = make(false);
    w->move(0, 0);
    mouse->set(QPoint(100, 100), false);
    w->Event_Activate();
    ASSERT_TRUE(w->isFading());
    micros += 300000;
    // No time passes between this enter and the tick, so a restarted fade would read 0 below and
    // not 0.3.
    w->Event_MouseEnter();
    w->tmrFade_Action();
    EXPECT_NEAR(w->getIconFade(), 0.3, 1e-9);
    // This takes 0.3 past the bound to 1.1. The first tick overshoots and the second settles at
    // exactly 1.0, hence the two calls.
    micros += 800000;
    w->tmrFade_Action();
    w->tmrFade_Action();
    ASSERT_FALSE(w->isFading());
    ASSERT_EQ(w->getIconFade(), 1.0);
    w->Event_MouseEnter();
    w->Event_Activate();
    EXPECT_FALSE(w->isFading());
    // A leave then runs it down.
    w->Event_MouseExit();
    EXPECT_TRUE(w->isFading());
    EXPECT_FALSE(w->isFadingIn());
}

TEST_F(CalendarWindowTest, OnlyAnActiveWindowFadesInWhenThePointerEnters) {
    auto* w = make(false);
    // The window has not been activated yet, so the enter starts nothing.
    w->Event_MouseEnter();
    EXPECT_FALSE(w->isFading());
    // Leaving turns the fade outward, but the icon of an inactive window is already hidden:
    // there is nothing to step.
    w->Event_MouseExit();
    EXPECT_FALSE(w->isFading());
    EXPECT_FALSE(w->isFadingIn());
    mouse->set(QPoint(-1000, -1000), false);
    w->Event_Activate();
    EXPECT_FALSE(w->isFadingIn());  // the pointer is elsewhere
    w->Event_MouseEnter();
    EXPECT_TRUE(w->isFadingIn());
    // Deactivation hides the icon at once, with no fade outward, even though one inward was
    // running.
    w->Event_Deactivate();
    EXPECT_FALSE(w->isFading());
    EXPECT_EQ(w->getIconFade(), 0.0);
}

// --- the current rendering's day cells ---

TEST_F(CalendarWindowTest, AClickOnADayOpensThatDateAndEndsThePress) {
    auto* w = make(false, false, false);  // March 2026 from Sunday: cell 0 is 1 March
    const QRect lastCell = MonthImage::layoutFor(false, false).box(41);  // 11 April
    // QRect::right() and bottom() name the last pixel inside, so adding 1 lands just past the box,
    // and that edge still counts as the cell. Cell 41 is 41 days after 1 March, hence 11 April.
    EXPECT_FALSE(w->Event_MouseDown(lastCell.right() + 1, lastCell.bottom() + 1, false));
    ASSERT_EQ(desktop->runs.size(), 1u);
    EXPECT_EQ(desktop->runs[0].program, QStringLiteral("gnome-calendar"));
    EXPECT_EQ(desktop->runs[0].arguments, (QStringList{"--date", "2026-04-11"}));
    // Opening a day of the neighbouring month does not turn the calendar to that month.
    EXPECT_EQ(w->shownDate().month(), 3);
    // A contextual click on a day opens the day too, not the menu.
    EXPECT_FALSE(w->Event_MouseDown(20, 80, true));
    EXPECT_EQ(menusOpened, 0);
    EXPECT_EQ(desktop->runs.size(), 2u);
    // Between two cells the press falls through to dragging.
    EXPECT_TRUE(w->Event_MouseDown(40, 80, false));
    EXPECT_EQ(desktop->runs.size(), 2u);
    // The legacy window has no day cells.
    auto* legacy = make(true, false, false);
    EXPECT_TRUE(legacy->Event_MouseDown(20, 80, false));
    EXPECT_EQ(desktop->runs.size(), 2u);
}

TEST_F(CalendarWindowTest, TheHoverMarkFollowsThePointer) {
    // composite() is called on the concrete class, and make(false) gives a CurrentCalendar, so the
    // cast holds.
    auto* w = static_cast<CurrentCalendar*>(make(false, false, false));
    w->move(0, 0);
    const auto& l = MonthImage::layoutFor(false, false);
    const QRect today = l.box(13);  // Saturday 14 March
    const QRect other = l.box(3);
    // One pixel inside the left edge at half height, the probe reads the cell's fill.
    const QPoint probeToday(today.left() + 1, today.center().y());
    const QPoint probeOther(other.left() + 1, other.center().y());
    EXPECT_EQ(w->composite().pixel(probeToday), qRgb(0x48, 0x7D, 0xC7));
    // Only the fake mouse moves between the pictures and no handler is called, so composite has to
    // read the pointer afresh each time.
    mouse->set(today.center(), false);
    EXPECT_EQ(w->composite().pixel(probeToday), qRgb(0x32, 0x5A, 0x8F));
    mouse->set(other.bottomRight() + QPoint(1, 1), false);  // the very edge still marks
    EXPECT_EQ(w->composite().pixel(probeOther), qRgb(0xCC, 0xCC, 0xCC));
    // Once the pointer has gone to another cell, today is back to its unmarked colour.
    EXPECT_EQ(w->composite().pixel(probeToday), qRgb(0x48, 0x7D, 0xC7));
}

TEST_F(CalendarWindowTest, TheOptionsIconShowsWithItsFade) {
    for (bool legacy : {false, true}) {
        auto* w = make(legacy);
        auto shot = [&] {
            return legacy ? static_cast<LegacyCalendar*>(w)->composite()
                          : static_cast<CurrentCalendar*>(w)->composite();
        };
        const QPoint centre(CalendarWindowBase::kIconLeft + 6, CalendarWindowBase::kIconTop + 4);
        // Taken before activation, while the icon is still fully hidden, as the background to
        // compare with.
        const QRgb hidden = shot().pixel(centre);
        w->Event_Activate();
        mouse->set(w->pos() + QPoint(100, 100), false);
        // The window was activated first because an inactive one does not start a fade on enter.
        w->Event_MouseEnter();
        // Two seconds are more than a whole fade, so the first tick overshoots and the second
        // settles at 1.0.
        micros += 2000000;
        w->tmrFade_Action();
        w->tmrFade_Action();
        ASSERT_EQ(w->getIconFade(), 1.0);
        // A lower grey value is darker: the icon must darken this pixel by more than 40 levels.
        EXPECT_LT(qGray(shot().pixel(centre)), qGray(hidden) - 40) << legacy;
    }
}

TEST_F(CalendarWindowTest, ThePreviewHangsTheMonthUnderAMenuBarStrip) {
    for (bool legacy : {false, true}) {
        auto* w = make(legacy);
        const QImage preview = w->getPreview();
        // The height is a strip of 22 above the month's 200, so row 122 of the preview is row 100
        // of the month picture.
        EXPECT_EQ(preview.size(), QSize(200, 222));
        const auto strip = platform::PictureCache::get(QStringLiteral("webcalmon.png"));
        ASSERT_TRUE(strip);
        // The mask removes the alpha byte, so only the colours are compared.
        EXPECT_EQ(preview.pixel(100, 5) & 0xFFFFFF, strip->pixel(100, 5));
        EXPECT_EQ(preview.pixel(100, 122), w->getCalendarImage()->toImage().pixel(100, 100));
    }
}

}  // namespace
