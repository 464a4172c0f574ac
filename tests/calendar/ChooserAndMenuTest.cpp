/*
 * Drives the month chooser and the options menu through the handlers that mouse and keys reach,
 * then checks the window's month, the recorded application calls and the opened addresses. The
 * chooser tests share one path: a click on the month name brings up the one shared sheet, its
 * fields are filled in, and a button action or key closes it or leaves it open. The menu tests
 * pass a row's text straight to its handler, or script the choice and press inside a window.
 */
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "CalendarFixture.h"
#include "calendar/OptionsMenu.h"

namespace {

class ChooserTest : public CalendarFixture {
  protected:
    // Opens the chooser from the window's month name, as a click there does.
    SelectDateWindow* openOn(CalendarWindowBase* w) {
        // A window already on screen is not placed again, so a test can open the chooser twice on
        // one window.
        if (!w->isVisible()) w->show(22, 300);
        // Press and release at the same point make a click; the sheet is looked up only after
        // both.
        w->Event_MouseDown(60, 30, false);
        w->Event_MouseUp(60, 30);
        return SelectDateWindow::existing();
    }
};

TEST_F(ChooserTest, ConfirmedInputSetsTheMonthAndRefusedInputKeepsTheSheetOpen) {
    // New windows open on the clock's month, so June is what a refused entry must leave in place.
    clock->set(platform::Date(2007, 6, 1, 12, 0, 0));
    // With the clock in 2007 a two-digit year falls between 1948 and 2047: 47 gives 2047 and 48
    // gives 1948. Years of one or three digits are taken as typed. Month 13 of 2008 is accepted
    // and runs over into January 2009, while month zero is refused.
    const struct {
        const char* month;
        const char* year;
        bool accepted;
        int shownMonth, shownYear;
    } cases[] = {
        {"07", "2008", true, 7, 2008}, {"13", "2008", true, 1, 2009}, {"3", "47", true, 3, 2047},
        {"3", "48", true, 3, 1948},    {"3", "08", true, 3, 2008},    {"3", "99", true, 3, 1999},
        {"3", "7", true, 3, 7},        {"3", "207", true, 3, 207},    {"00", "2008", false, 0, 0},
        {"0", "2008", false, 0, 0},    {"", "2008", false, 0, 0},     {"5", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        // A new window for each case keeps the month set by one case from passing for the result
        // of the next.
        auto* w = make(false);
        SelectDateWindow* chooser = openOn(w);
        ASSERT_TRUE(chooser && chooser->isVisible());
        chooser->edtMonth->setText(QString::fromLatin1(c.month));
        chooser->edtYear->setText(QString::fromLatin1(c.year));
        chooser->btnOK_Action();
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
        EXPECT_EQ(chooser->isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(w->shownDate().month(), c.shownMonth);
            EXPECT_EQ(w->shownDate().year(), c.shownYear);
        } else {
            EXPECT_EQ(w->shownDate().month(), 6);
            EXPECT_EQ(chooser->edtMonth->text(), QString::fromLatin1(c.month));  // as typed
        }
        // A refused case leaves its sheet open, so the sheet is removed before the next window
        // asks for one.
        delete chooser;
    }
}

TEST_F(ChooserTest, ReturnConfirmsEscapeCancelsInEitherField) {
    auto* w = make(false);
    SelectDateWindow* chooser = openOn(w);
    chooser->edtMonth->setText(QStringLiteral("9"));
    // Escape goes to the year field although the month was edited: the typed 9 must be dropped and
    // March stay.
    QTest::keyClick(chooser->edtYear, Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(w->shownDate().month(), 3);

    chooser = openOn(w);
    chooser->edtMonth->setText(QStringLiteral("9"));
    QTest::keyClick(chooser->edtMonth, Qt::Key_Enter);  // the keypad's Enter does nothing
    EXPECT_TRUE(chooser->isVisible());
    QTest::keyClick(chooser->edtMonth, Qt::Key_Return);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(w->shownDate().month(), 9);
}

TEST_F(ChooserTest, TheSharedSheetMovesToTheWindowThatOpensItLast) {
    auto* first = make(false);
    auto* second = make(true);
    // A month and year unlike the first window's prove that the fields are filled again on the
    // handover.
    second->setDate(11, 1999);
    SelectDateWindow* chooser = openOn(first);
    ASSERT_EQ(openOn(second), chooser);
    EXPECT_EQ(chooser->getTarget().get(), static_cast<CalendarWindow*>(second));
    EXPECT_EQ(chooser->edtMonth->text(), QStringLiteral("11"));
    EXPECT_EQ(chooser->edtYear->text(), QStringLiteral("1999"));
    chooser->edtMonth->setText(QStringLiteral("2"));
    chooser->btnOK_Action();
    EXPECT_EQ(second->shownDate().month(), 2);
    EXPECT_EQ(first->shownDate().month(), 3);
}

class OptionsMenuTest : public CalendarFixture {};

TEST_F(OptionsMenuTest, RowsInOrderWithSeparators) {
    EXPECT_EQ(OptionsMenu::rows(),
              (QStringList{"About Vorlix", "Quelmont...", "Make a Donation...", "",
                           "Preferences...", "Open Date && Time...", "", "Online Help...",
                           "Report a Bug...", "Request a Feature...", "", "Quit Vorlix"}));
    // The doubled ampersand shows as one and comes back as stored.
    QAction action(QStringLiteral("Open Date && Time..."));
    EXPECT_EQ(action.text(), QStringLiteral("Open Date && Time..."));
}

TEST_F(OptionsMenuTest, EachRowReachesItsCommand) {
    const QString site = App::siteAddress();
    // The calls must match in order as well as in content: the program comes to the front before
    // its About or Preferences window is asked for.
    const struct {
        const char* row;
        QStringList calls;
        QString url;
    } cases[] = {
        {"About Vorlix", {"bringToFront", "about"}, {}},
        {"Quelmont...", {}, site},
        {"Make a Donation...", {}, site + "/vorlix#donations"},
        {"Preferences...", {"bringToFront", "preferences"}, {}},
        {"Open Date && Time...", {"datetime:0"}, {}},
        {"Online Help...", {}, site + "/vorlix/details#faq"},
        {"Report a Bug...", {"bug"}, {}},
        {"Request a Feature...", {"feature"}, {}},
        {"Quit Vorlix", {"quit"}, {}},
        {"Open Date & Time...", {}, {}},  // not a row as stored
    };
    for (const auto& c : cases) {
        // Both recordings carry over from row to row, so they are emptied first and each row
        // answers for its own effects alone.
        app->calls.clear();
        desktop->urls.clear();
        OptionsMenu::mnuOptions_Action(QString::fromLatin1(c.row));
        EXPECT_EQ(app->calls, c.calls) << c.row;
        if (c.url.isEmpty())
            EXPECT_TRUE(desktop->urls.empty()) << c.row;
        else
            EXPECT_EQ(desktop->urls, std::vector<QUrl>{QUrl(c.url)}) << c.row;
    }
}

TEST_F(OptionsMenuTest, ChoosingFromATornOffWindowLeavesItOnScreen) {
    auto* w = make(false);
    w->show(22, 300);
    // A drag of 100 pixels straight down is far enough to tear the window off.
    w->Event_MouseDown(100, 190, false);
    w->Event_MouseDrag(100, 290);
    w->Event_MouseUp(100, 290);
    // The choice is scripted before the press, because the press itself opens the menu and acts on
    // the answer.
    menuChoice = QStringLiteral("Report a Bug...");
    w->Event_MouseDown(190, 190, false);
    EXPECT_TRUE(app->calls.contains(QStringLiteral("bug")));
    EXPECT_TRUE(w->isVisible());
    // Dismissing the menu chooses nothing.
    app->calls.clear();
    menuChoice.clear();
    w->Event_MouseDown(190, 190, false);
    EXPECT_TRUE(app->calls.isEmpty());
}

}  // namespace
