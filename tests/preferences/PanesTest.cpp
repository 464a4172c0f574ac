/*
 * Drives the controls of the open preferences window and checks what reaches the status items, the
 * clock timer and the tooltip state, and what the panes report through get. The tests load the
 * kAllFour settings, open the application and then the window, in that order, because the pane
 * accessors and find go through the current window. Edits change the shared application object as
 * they are made, so later checks in a test build on the state its earlier steps left. Expected
 * values such as style 3 or size 13 therefore come from kAllFour and must change with it.
 */
#include "PrefsFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "preferences/CalendarPreferences.h"
#include "preferences/CalendarWeekRulePopup.h"
#include "preferences/ColourPopup.h"
#include "preferences/DatePreferences.h"
#include "preferences/DayOrMonthPopup.h"
#include "preferences/FontPreferences.h"
#include "preferences/IconColourPreferences.h"
#include "preferences/MiscPreferences.h"
#include "preferences/TimePreferences.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/ClockIcon.h"

namespace {

// Selects the pop-up row with that text, as a user's choice does.
void choose(ui::PopupMenu* popup, const QString& text) {
    // The scan stops at the first match. Setting the index sends the choice through the pop-up's
    // own change handling, which is what the tests want to observe.
    for (int i = 0; i < popup->rowCount(); ++i) {
        if (popup->rowText(i) == text) {
            popup->setCurrentIndex(i);
            return;
        }
    }
    // This failure is not fatal: the calling test goes on with the old row still selected, so
    // further failures after this message may only follow from it.
    ADD_FAILURE() << "no row " << text.toStdString();
}

}  // namespace

TEST_F(PrefsFixture, TimeFormatTypingAppliesEachTextAndResetsTheClock) {
    writeSettings(kAllFour);
    open();
    window();
    auto* combo = &timePane().formatCombo();
    // The stored format is already HH:MM, so the text is emptied first and the typing sequence
    // starts from nothing.
    combo->setText(QString());
    QStringList shown;
    for (const char* text : {"H", "HH", "HH:", "HH:M", "HH:MM"}) {
        // The period is set to 1000 before each text, so the 0 read afterwards must come from that
        // one edit and not from an earlier pass.
        app->clockTimer()->setPeriod(1000);
        combo->setText(text);
        EXPECT_EQ(app->clockTimer()->Period(), 0) << text;
        shown << app->getStatusTime()->getTextShown();
    }
    EXPECT_EQ(shown.last(), QStringLiteral("10:20"));
    EXPECT_EQ(shown.first(), QStringLiteral("10"));

    // The separator waits for the next redraw.
    auto time = app->getStatusTime();
    find<ui::EditField>("Time", "SeparatorEditfield")->setText(QStringLiteral("-"));
    // Set after the separator edit, so that the reset seen below belongs to the check box alone.
    app->clockTimer()->setPeriod(1000);
    box("Time", "FlashSeparatorsCheckbox")->setValue(true);
    EXPECT_TRUE(time->getFlashSeparators());
    EXPECT_EQ(app->clockTimer()->Period(), 0);
}

TEST_F(PrefsFixture, ClockStyleHandsAndColourReachTheClock) {
    writeSettings(kAllFour);
    open();
    window();
    auto clock = app->getStatusClock();
    // Stored style numbers count from 1 and the registry from 0: the stored 3 is entry 2 here, and
    // entry 5 chosen below comes back from get as 6.
    EXPECT_EQ(clock->getIconStyle(), app->getClockIcons()[2]);
    EXPECT_TRUE(clock->getShowSeconds());
    EXPECT_EQ(clock->getColour(), 0xFF0000u);

    choose(find<ui::PopupMenu>("Time", "StylePopup"), QStringLiteral("Square with Ticks"));
    EXPECT_EQ(clock->getIconStyle(), app->getClockIcons()[5]);
    choose(find<ui::PopupMenu>("Time", "ShowMinutesAndSeconds"), QStringLiteral("Hours only"));
    EXPECT_FALSE(clock->getShowMinutes());
    EXPECT_FALSE(clock->getShowSeconds());
    // With the minutes and seconds both hidden only the hour is left to show, so the clock's own
    // period drops to hourly.
    EXPECT_EQ(clock->getPeriod(), Globals::everyHour);
    auto* colour = ui::find<ColourPopup>(&timePane().iconColour(), "Colour");
    choose(colour, QStringLiteral("Green"));
    EXPECT_EQ(clock->getColour(), app->parseColour(QStringLiteral("Green")));

    // Reads the controls back as preferences, which shows that the pane and the icon agree after
    // the three choices.
    const TimePrefs got = timePane().get();
    EXPECT_EQ(got.iconStyle(), 6);
    EXPECT_EQ(got.iconShows(), QStringLiteral("hoursOnly"));
    EXPECT_EQ(got.iconColour(), app->parseColour(QStringLiteral("Green")));
}

TEST_F(PrefsFixture, ShowBoxesAddOnTheAlignedSideAndNeverMoveAShownItem) {
    writeSettings(kAllFour);
    open();
    window();
    // Items on both sides: neither alignment button is on, and new items go left.
    EXPECT_FALSE(miscPane().leftAlignmentRadio().value());
    EXPECT_FALSE(miscPane().rightAlignmentRadio().value());
    // Taking the clock away leaves the time on the right and the calendar and date on the left,
    // still a mix. That is why the clock returns on the left although it was stored on the right.
    timePane().showIconCheckbox().setValue(false);
    EXPECT_FALSE(app->getStatusClock()->getProxy());
    const TimePrefs hidden = timePane().get();
    EXPECT_FALSE(hidden.showIcon());
    // A hidden item reports false for its side, even though iconRight was stored as true.
    EXPECT_FALSE(hidden.iconRight());
    timePane().showIconCheckbox().setValue(true);
    EXPECT_FALSE(app->getStatusClock()->isRightAligned());

    // With every item on the right, Right is on and a new item goes right.
    miscPane().rightAlignmentRadio().click();
    EXPECT_EQ(rightItems().size(), 4);
    // The item has to go and come back, since only an added item is given a side. The three that
    // remain are on the right, so the date joins them there.
    datePane().showTextCheckbox().setValue(false);
    datePane().showTextCheckbox().setValue(true);
    EXPECT_TRUE(app->getStatusDate()->isRightAligned());
    // Ticking a box already ticked moves nothing.
    const QStringList order = items();
    datePane().showIconCheckbox().setValue(true);
    EXPECT_EQ(items(), order);
}

TEST_F(PrefsFixture, AlignmentButtonsGatherTheItemsKeepingTheirOrder) {
    writeSettings(kAllFour);
    open();
    window();
    EXPECT_EQ(items(), (QStringList{"clock", "time", "calendar", "date"}));
    miscPane().leftAlignmentRadio().click();
    // The full list reads the same after the move, so rightItems is needed to see that the sides
    // did change.
    EXPECT_EQ(items(), (QStringList{"clock", "time", "calendar", "date"}));
    EXPECT_TRUE(rightItems().isEmpty());
    miscPane().rightAlignmentRadio().click();
    EXPECT_EQ(rightItems(), (QStringList{"clock", "time", "calendar", "date"}));

    // No item at all: Right ends on, and get falls back to it.
    for (ui::CheckBox* show : showCheckboxes()) show->setValue(false);
    // With the four items hidden there is no side to read the alignment from, so this call settles
    // the buttons on the fallback before they are checked.
    miscPane().updateAlignment();
    EXPECT_FALSE(miscPane().leftAlignmentRadio().value());
    EXPECT_TRUE(miscPane().rightAlignmentRadio().value());
    EXPECT_TRUE(miscPane().get().menuAlignRight());
}

TEST_F(PrefsFixture, MixedSidesGiveBackTheStoredAlignment) {
    writeSettings(kAllFour);
    open();
    // Neither button is on in this state, so the buttons alone can't supply the answer, and
    // menuOnRight from the settings decides.
    window();
    // Stored false, items on both sides: get keeps what was stored.
    EXPECT_FALSE(miscPane().get().menuAlignRight());
}

TEST_F(PrefsFixture, TheSameFontBoxCopiesTheWholeFontBothWaysWithoutEcho) {
    writeSettings(kAllFour);
    open();
    window();
    auto date = app->getStatusDate();
    EXPECT_EQ(date->font().textSize(), 10);
    // At the moment of ticking, the time's font wins: the date goes from size 10 to 13 and takes
    // over bold and blue. After that, an edit on either side is copied to the other.
    datePane().sameFontAsTimeCheckbox().setValue(true);
    EXPECT_EQ(date->font().textSize(), 13);
    EXPECT_TRUE(date->font().bold());
    EXPECT_EQ(date->font().foreColor(), app->parseColour(QStringLiteral("Blue")));

    auto* timeFont = &timePane().timeFont();
    choose(ui::find<ui::PopupMenu>(timeFont, "SizePopup"), QStringLiteral("16 point"));
    EXPECT_EQ(date->font().textSize(), 16);
    auto* dateFont = &datePane().dateFont();
    ui::find<ui::CheckBox>(dateFont, "ItalicCheckbox")->setValue(true);
    EXPECT_TRUE(app->getStatusTime()->font().italic());

    // Unticked, the two go their own ways.
    datePane().sameFontAsTimeCheckbox().setValue(false);
    // The date keeps the 16 it last shared. Unticking ends the copying but does not bring back its
    // earlier size 10.
    choose(ui::find<ui::PopupMenu>(timeFont, "SizePopup"), QStringLiteral("8 point"));
    EXPECT_EQ(date->font().textSize(), 16);
    EXPECT_EQ(app->getStatusTime()->font().textSize(), 8);
}

TEST_F(PrefsFixture, WithEveryColourTieOnAChangeReachesAllFourAndStops) {
    writeSettings(kAllFour);
    open();
    window();
    // Together these four ties link the two text colours and the two icon colours, so one change
    // can come back to the control where it started. Propagation has to end once a colour is
    // already set, or the set below would not return.
    timePane().iconColour().sameColourAsTextCheckbox().setValue(true);
    datePane().iconColour().sameColourAsTextCheckbox().setValue(true);
    datePane().sameColourAsClockCheckbox().setValue(true);
    datePane().sameFontAsTimeCheckbox().setValue(true);

    auto* dateText = ui::find<ColourPopup>(&datePane().dateFont(), "Colour");
    dateText->set(0x123456);
    EXPECT_EQ(app->getStatusDate()->font().foreColor(), 0x123456u);
    EXPECT_EQ(app->getStatusCalendar()->getColour(), 0x123456u);
    EXPECT_EQ(app->getStatusClock()->getColour(), 0x123456u);
    EXPECT_EQ(app->getStatusTime()->font().foreColor(), 0x123456u);
    // One custom row each, no pile-up from echoes.
    auto* clockColour = ui::find<ColourPopup>(&timePane().iconColour(), "Colour");
    EXPECT_EQ(clockColour->rowText(0), QStringLiteral("#123456"));
    // The two extra rows are the custom colour at the top and the "Custom..." entry at the bottom.
    // A larger count would mean that a repeated change had added another row.
    EXPECT_EQ(clockColour->rowCount(), app->getColours().size() + 2);
}

TEST_F(PrefsFixture, TheStylePopupsShowTheStoredStyleNumberAndStoreTheChosenOne) {
    writeSettings(kAllFour);
    open();
    window();
    auto* clockStyle = find<ui::PopupMenu>("Time", "StylePopup");
    auto* calendarStyle = find<ui::PopupMenu>("DateDisplay", "StylePopup");
    EXPECT_EQ(clockStyle->rowText(clockStyle->listIndex()), QStringLiteral("Narrow with Dots"));
    EXPECT_EQ(calendarStyle->rowText(calendarStyle->listIndex()), QStringLiteral("Inverted"));

    // A number no style has shows, and applies, the first style.
    TimePreferences* pane = &timePane();
    // Starting from the pane's present values changes the style alone and leaves the other time
    // settings as they were.
    TimePrefs time = pane->get();
    time.setIconStyle(9);
    pane->set(time);
    EXPECT_EQ(clockStyle->rowText(clockStyle->listIndex()), QStringLiteral("Classic"));
    EXPECT_EQ(app->getStatusClock()->getIconStyle(), app->getClockIcons()[0]);
    // The unknown number is not kept: 9 went in and get gives 1, the number of the style shown.
    EXPECT_EQ(pane->get().iconStyle(), 1);

    choose(calendarStyle, QStringLiteral("Tiny"));
    EXPECT_EQ(datePane().get().iconStyle(), 3);
}

TEST_F(PrefsFixture, ACalendarStyleWithoutBandsDisablesDisplayAndKeepsItsValue) {
    writeSettings(kAllFour);
    open();
    window();
    auto cal = app->getStatusCalendar();
    EXPECT_TRUE(cal->getShowMonth());
    auto* style = find<ui::PopupMenu>("DateDisplay", "StylePopup");
    auto* display = find<DayOrMonthPopup>("DateDisplay", "ShowDayOrMonthPopup");
    // The disabled pop-up shows its first row, "Date only", while get and the icon keep
    // monthAndDate. Code that needs the setting must therefore ask get and not read the shown
    // text.
    choose(style, QStringLiteral("iCal"));
    EXPECT_EQ(cal->getIconStyle(), app->getCalendarIcons()[3]);
    EXPECT_FALSE(display->isEnabled());
    EXPECT_FALSE(datePane().iconColour().isEnabled());
    EXPECT_FALSE(datePane().sameColourAsClockCheckbox().isEnabled());
    EXPECT_EQ(display->text(), QStringLiteral("Date only"));
    EXPECT_EQ(display->get(), QStringLiteral("monthAndDate"));
    EXPECT_TRUE(cal->getShowMonth());

    // Colour and display are enabled separately: this style can take a colour but still has no
    // choice of what to display.
    choose(style, QStringLiteral("Tiny"));
    EXPECT_TRUE(datePane().iconColour().isEnabled());
    EXPECT_FALSE(display->isEnabled());
    choose(style, QStringLiteral("Classic"));
    EXPECT_TRUE(display->isEnabled());
    // The kept value selects its row again as soon as the pop-up is enabled, so passing through
    // two other styles loses nothing.
    EXPECT_EQ(display->text(), QStringLiteral("Date and month"));
    EXPECT_EQ(datePane().get().iconShows(), QStringLiteral("monthAndDate"));
}

TEST_F(PrefsFixture, CancelRestoresWhatTheControlsDisabledByAStyleHold) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    auto cal = app->getStatusCalendar();
    choose(find<DayOrMonthPopup>("DateDisplay", "ShowDayOrMonthPopup"),
           QStringLiteral("Date and day"));
    choose(ui::find<ColourPopup>(&datePane().iconColour(), "Colour"), QStringLiteral("Red"));
    // The band-less style greys out Display and the colour, which still hold the user's edits.
    choose(find<ui::PopupMenu>("DateDisplay", "StylePopup"), QStringLiteral("iCal"));
    // These must hold before Cancel is clicked, otherwise the checks after it could pass without
    // anything having been restored.
    ASSERT_TRUE(cal->getShowDay());
    ASSERT_EQ(cal->getColour(), 0xFF0000u);

    w.cancelButton()->click();
    // Style 2 was stored, hence entry 1. The display goes back to the month and the colour from
    // red to 0, although both controls were disabled when Cancel was clicked.
    EXPECT_EQ(cal->getIconStyle(), app->getCalendarIcons()[1]);
    EXPECT_FALSE(cal->getShowDay());
    EXPECT_TRUE(cal->getShowMonth());
    EXPECT_EQ(cal->getColour(), 0u);

    // The pane opened again shows what the icon shows.
    flush();
    window();
    EXPECT_EQ(find<DayOrMonthPopup>("DateDisplay", "ShowDayOrMonthPopup")->text(),
              QStringLiteral("Date and month"));
}

TEST_F(PrefsFixture, DateFormatTypingRedrawsWithoutResettingTheClock) {
    writeSettings(kAllFour);
    open();
    window();
    // The period must still be 1000 at the end. This is the opposite of the time format, where a
    // new text puts it to 0.
    app->clockTimer()->setPeriod(1000);
    datePane().formatCombo().setText(QStringLiteral("DD/MM"));
    EXPECT_EQ(app->getStatusDate()->getTextShown(), QStringLiteral("14/03"));
    EXPECT_EQ(app->clockTimer()->Period(), 1000);
}

TEST_F(PrefsFixture, CalendarOptionsGoToTheApplicationAtOnce) {
    writeSettings(kAllFour);
    open();
    window();
    EXPECT_EQ(app->getCalendarWeekStartMonth(), 3);
    EXPECT_EQ(find<ui::PopupMenu>("Calendar", "WeeksMonthPopup")->text(), QStringLiteral("March"));
    EXPECT_EQ(app->getCalendarWeekRule(), 1);
    // Months count from 1 and rows from 0, so row 11 gives month 12 and row 0 gives month 1. Both
    // ends are tried to catch a shift by one.
    find<ui::PopupMenu>("Calendar", "WeeksMonthPopup")->setCurrentIndex(11);
    EXPECT_EQ(app->getCalendarWeekStartMonth(), 12);
    find<ui::PopupMenu>("Calendar", "WeeksMonthPopup")->setCurrentIndex(0);
    EXPECT_EQ(app->getCalendarWeekStartMonth(), 1);
    choose(find<ui::PopupMenu>("Calendar", "WeeksRulePopup"), QStringLiteral("First full week"));
    // The rule numbers don't follow the row order: this choice is rule 0, while the stored
    // firstPartialWeek was read as rule 1.
    EXPECT_EQ(app->getCalendarWeekRule(), 0);
    box("Calendar", "WeekBeginsOnMondayCheckbox")->setValue(true);
    EXPECT_TRUE(app->getWeekBeginsOnMonday());
    box("Calendar", "LegacyCalendarCheckbox")->setValue(true);
    EXPECT_TRUE(app->getUseLegacyCalendar());
    const CalendarPrefs got = calendarPane().get();
    EXPECT_EQ(got.calendarWeekStartMonth(), 1);
    EXPECT_EQ(got.calendarWeekRule(), 0);
    // Not touched in this test, so get has to hand the stored action through unchanged.
    EXPECT_EQ(got.clickOnDateAction(), QStringLiteral("openIniCal"));
    EXPECT_TRUE(got.useLegacyCalendar());
}

TEST_F(PrefsFixture, ToolTipControlsApplyAtOnceAndUpdatesWaitForOk) {
    writeSettings(kAllFour);
    open();
    window();
    EXPECT_TRUE(Tooltip::state().tooltipTimeFirst);
    // Row 0 puts the time first and row 1 the date. The result is read from the tooltip state
    // itself, without OK being clicked.
    find<ui::PopupMenu>("Miscellaneous", "OrderPopup")->setCurrentIndex(1);
    EXPECT_FALSE(Tooltip::state().tooltipTimeFirst);
    box("Miscellaneous", "DateCheckbox")->setValue(false);
    EXPECT_FALSE(Tooltip::state().tooltipDateEnabled);
    // With the date off, the time part alone must still give the item a text.
    EXPECT_FALSE(app->getStatusTime()->getTooltipText().isEmpty());

    auto* updates = find<ui::PopupMenu>("Miscellaneous", "UpdatesPopup");
    EXPECT_EQ(updates->text(), QStringLiteral("Weekly"));
    choose(updates, QStringLiteral("Daily"));
    // get reports the pop-up's new choice before OK is clicked, so the window can collect pending
    // values from the pane.
    const MiscPrefs got = miscPane().get();
    EXPECT_EQ(got.updateCheckPeriod(), Globals::everyDay);
    EXPECT_FALSE(got.tooltip().timeFirst());
    EXPECT_FALSE(got.tooltip().showDate());
}
