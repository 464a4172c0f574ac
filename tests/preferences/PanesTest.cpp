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
    for (int i = 0; i < popup->rowCount(); ++i) {
        if (popup->rowText(i) == text) {
            popup->setCurrentIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

}  // namespace

TEST_F(PrefsFixture, TimeFormatTypingAppliesEachTextAndResetsTheClock) {
    writeSettings(kAllFour);
    open();
    window();
    auto* combo = find<ui::ComboBox>("Time", "FormatCombo");
    combo->setText(QString());
    QStringList shown;
    for (const char* text : {"H", "HH", "HH:", "HH:M", "HH:MM"}) {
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
    EXPECT_EQ(clock->getIconStyle(), app->getClockIcons()[2]);
    EXPECT_TRUE(clock->getShowSeconds());
    EXPECT_EQ(clock->getColour(), 0xFF0000u);

    choose(find<ui::PopupMenu>("Time", "StylePopup"), QStringLiteral("Square with Ticks"));
    EXPECT_EQ(clock->getIconStyle(), app->getClockIcons()[5]);
    choose(find<ui::PopupMenu>("Time", "ShowMinutesAndSeconds"), QStringLiteral("Hours only"));
    EXPECT_FALSE(clock->getShowMinutes());
    EXPECT_FALSE(clock->getShowSeconds());
    EXPECT_EQ(clock->getPeriod(), Globals::everyHour);
    auto* colour = ui::find<ColourPopup>(find<QWidget>("Time", "IconColour"), "Colour");
    choose(colour, QStringLiteral("Green"));
    EXPECT_EQ(clock->getColour(), app->parseColour(QStringLiteral("Green")));

    const TimePrefs got = PreferencesWindow::current()->timePane()->get();
    EXPECT_EQ(got.iconStyle(), app->getClockIcons()[5]);
    EXPECT_EQ(got.iconShows(), QStringLiteral("hoursOnly"));
    EXPECT_EQ(got.iconColour(), app->parseColour(QStringLiteral("Green")));
}

TEST_F(PrefsFixture, ShowBoxesAddOnTheAlignedSideAndNeverMoveAShownItem) {
    writeSettings(kAllFour);
    open();
    window();
    // Items on both sides: neither alignment button is on, and new items go left.
    EXPECT_FALSE(find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 0)->value());
    EXPECT_FALSE(find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 1)->value());
    box("Time", "ShowIconCheckbox")->setValue(false);
    EXPECT_FALSE(app->getStatusClock()->getProxy());
    const TimePrefs hidden = PreferencesWindow::current()->timePane()->get();
    EXPECT_FALSE(hidden.showIcon());
    EXPECT_FALSE(hidden.iconRight());
    box("Time", "ShowIconCheckbox")->setValue(true);
    EXPECT_FALSE(app->getStatusClock()->isRightAligned());

    // With every item on the right, Right is on and a new item goes right.
    find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 1)->click();
    EXPECT_EQ(rightItems().size(), 4);
    box("DateDisplay", "ShowTextCheckbox")->setValue(false);
    box("DateDisplay", "ShowTextCheckbox")->setValue(true);
    EXPECT_TRUE(app->getStatusDate()->isRightAligned());
    // Ticking a box already ticked moves nothing.
    const QStringList order = items();
    box("DateDisplay", "ShowIconCheckbox")->setValue(true);
    EXPECT_EQ(items(), order);
}

TEST_F(PrefsFixture, AlignmentButtonsGatherTheItemsKeepingTheirOrder) {
    writeSettings(kAllFour);
    open();
    window();
    EXPECT_EQ(items(), (QStringList{"clock", "time", "calendar", "date"}));
    find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 0)->click();
    EXPECT_EQ(items(), (QStringList{"clock", "time", "calendar", "date"}));
    EXPECT_TRUE(rightItems().isEmpty());
    find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 1)->click();
    EXPECT_EQ(rightItems(), (QStringList{"clock", "time", "calendar", "date"}));

    // No item at all: Right ends on, and get falls back to it.
    for (const char* pane : {"Time", "DateDisplay"})
        for (const char* name : {"ShowIconCheckbox", "ShowTextCheckbox"})
            box(pane, name)->setValue(false);
    PreferencesWindow::current()->miscPane()->updateAlignment();
    EXPECT_FALSE(find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 0)->value());
    EXPECT_TRUE(find<ui::RadioButton>("Miscellaneous", "AlignmentRadio", 1)->value());
    EXPECT_TRUE(PreferencesWindow::current()->miscPane()->get().menuAlignRight());
}

TEST_F(PrefsFixture, MixedSidesGiveBackTheStoredAlignment) {
    writeSettings(kAllFour);
    open();
    window();
    // Stored false, items on both sides: get keeps what was stored.
    EXPECT_FALSE(PreferencesWindow::current()->miscPane()->get().menuAlignRight());
}

TEST_F(PrefsFixture, TheSameFontBoxCopiesTheWholeFontBothWaysWithoutEcho) {
    writeSettings(kAllFour);
    open();
    window();
    auto date = app->getStatusDate();
    EXPECT_EQ(date->font().textSize(), 10);
    box("DateDisplay", "SameFontAsTimeCheckbox")->setValue(true);
    EXPECT_EQ(date->font().textSize(), 13);
    EXPECT_TRUE(date->font().bold());
    EXPECT_EQ(date->font().foreColor(), app->parseColour(QStringLiteral("Blue")));

    auto* timeFont = find<QWidget>("Time", "TimeFont");
    choose(ui::find<ui::PopupMenu>(timeFont, "SizePopup"), QStringLiteral("16 point"));
    EXPECT_EQ(date->font().textSize(), 16);
    auto* dateFont = find<QWidget>("DateDisplay", "DateFont");
    ui::find<ui::CheckBox>(dateFont, "ItalicCheckbox")->setValue(true);
    EXPECT_TRUE(app->getStatusTime()->font().italic());

    // Unticked, the two go their own ways.
    box("DateDisplay", "SameFontAsTimeCheckbox")->setValue(false);
    choose(ui::find<ui::PopupMenu>(timeFont, "SizePopup"), QStringLiteral("8 point"));
    EXPECT_EQ(date->font().textSize(), 16);
    EXPECT_EQ(app->getStatusTime()->font().textSize(), 8);
}

TEST_F(PrefsFixture, WithEveryColourTieOnAChangeReachesAllFourAndStops) {
    writeSettings(kAllFour);
    open();
    window();
    for (const char* pane : {"Time", "DateDisplay"})
        ui::find<ui::CheckBox>(find<QWidget>(pane, "IconColour"), "SameColourAsTextCheckbox")
            ->setValue(true);
    box("DateDisplay", "SameColourAsClockCheckbox")->setValue(true);
    box("DateDisplay", "SameFontAsTimeCheckbox")->setValue(true);

    auto* dateText = ui::find<ColourPopup>(find<QWidget>("DateDisplay", "DateFont"), "Colour");
    dateText->set(0x123456);
    EXPECT_EQ(app->getStatusDate()->font().foreColor(), 0x123456u);
    EXPECT_EQ(app->getStatusCalendar()->getColour(), 0x123456u);
    EXPECT_EQ(app->getStatusClock()->getColour(), 0x123456u);
    EXPECT_EQ(app->getStatusTime()->font().foreColor(), 0x123456u);
    // One custom row each, no pile-up from echoes.
    auto* clockColour = ui::find<ColourPopup>(find<QWidget>("Time", "IconColour"), "Colour");
    EXPECT_EQ(clockColour->rowText(0), QStringLiteral("#123456"));
    EXPECT_EQ(clockColour->rowCount(), app->getColours().size() + 2);
}

TEST_F(PrefsFixture, ACalendarStyleWithoutBandsDisablesDisplayAndKeepsItsValue) {
    writeSettings(kAllFour);
    open();
    window();
    auto cal = app->getStatusCalendar();
    EXPECT_TRUE(cal->getShowMonth());
    auto* style = find<ui::PopupMenu>("DateDisplay", "StylePopup");
    auto* display = find<DayOrMonthPopup>("DateDisplay", "ShowDayOrMonthPopup");
    choose(style, QStringLiteral("iCal"));
    EXPECT_EQ(cal->getIconStyle(), app->getCalendarIcons()[3]);
    EXPECT_FALSE(display->isEnabled());
    EXPECT_FALSE(find<QWidget>("DateDisplay", "IconColour")->isEnabled());
    EXPECT_FALSE(box("DateDisplay", "SameColourAsClockCheckbox")->isEnabled());
    EXPECT_EQ(display->text(), QStringLiteral("Date only"));
    EXPECT_EQ(display->get(), QStringLiteral("monthAndDate"));
    EXPECT_TRUE(cal->getShowMonth());

    choose(style, QStringLiteral("Tiny"));
    EXPECT_TRUE(find<QWidget>("DateDisplay", "IconColour")->isEnabled());
    EXPECT_FALSE(display->isEnabled());
    choose(style, QStringLiteral("Classic"));
    EXPECT_TRUE(display->isEnabled());
    EXPECT_EQ(display->text(), QStringLiteral("Date and month"));
    EXPECT_EQ(PreferencesWindow::current()->datePane()->get().iconShows(),
              QStringLiteral("monthAndDate"));
}

TEST_F(PrefsFixture, CancelRestoresWhatTheControlsDisabledByAStyleHold) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    auto cal = app->getStatusCalendar();
    choose(find<DayOrMonthPopup>("DateDisplay", "ShowDayOrMonthPopup"),
           QStringLiteral("Date and day"));
    choose(ui::find<ColourPopup>(find<QWidget>("DateDisplay", "IconColour"), "Colour"),
           QStringLiteral("Red"));
    // The band-less style greys out Display and the colour, which still hold the user's edits.
    choose(find<ui::PopupMenu>("DateDisplay", "StylePopup"), QStringLiteral("iCal"));
    ASSERT_TRUE(cal->getShowDay());
    ASSERT_EQ(cal->getColour(), 0xFF0000u);

    w.cancelButton()->click();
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
    app->clockTimer()->setPeriod(1000);
    find<ui::ComboBox>("DateDisplay", "FormatCombo")->setText(QStringLiteral("DD/MM"));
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
    find<ui::PopupMenu>("Calendar", "WeeksMonthPopup")->setCurrentIndex(11);
    EXPECT_EQ(app->getCalendarWeekStartMonth(), 12);
    find<ui::PopupMenu>("Calendar", "WeeksMonthPopup")->setCurrentIndex(0);
    EXPECT_EQ(app->getCalendarWeekStartMonth(), 1);
    choose(find<ui::PopupMenu>("Calendar", "WeeksRulePopup"), QStringLiteral("First full week"));
    EXPECT_EQ(app->getCalendarWeekRule(), 0);
    box("Calendar", "WeekBeginsOnMondayCheckbox")->setValue(true);
    EXPECT_TRUE(app->getWeekBeginsOnMonday());
    box("Calendar", "LegacyCalendarCheckbox")->setValue(true);
    EXPECT_TRUE(app->getUseLegacyCalendar());
    const CalendarPrefs got = PreferencesWindow::current()->calendarPane()->get();
    EXPECT_EQ(got.calendarWeekStartMonth(), 1);
    EXPECT_EQ(got.calendarWeekRule(), 0);
    EXPECT_EQ(got.clickOnDateAction(), QStringLiteral("openIniCal"));
    EXPECT_TRUE(got.useLegacyCalendar());
}

TEST_F(PrefsFixture, ToolTipControlsApplyAtOnceAndUpdatesWaitForOk) {
    writeSettings(kAllFour);
    open();
    window();
    EXPECT_TRUE(Tooltip::state().tooltipTimeFirst);
    find<ui::PopupMenu>("Miscellaneous", "OrderPopup")->setCurrentIndex(1);
    EXPECT_FALSE(Tooltip::state().tooltipTimeFirst);
    box("Miscellaneous", "DateCheckbox")->setValue(false);
    EXPECT_FALSE(Tooltip::state().tooltipDateEnabled);
    EXPECT_FALSE(app->getStatusTime()->getTooltipText().isEmpty());

    auto* updates = find<ui::PopupMenu>("Miscellaneous", "UpdatesPopup");
    EXPECT_EQ(updates->text(), QStringLiteral("Weekly"));
    choose(updates, QStringLiteral("Daily"));
    const MiscPrefs got = PreferencesWindow::current()->miscPane()->get();
    EXPECT_EQ(got.updateCheckPeriod(), Globals::everyDay);
    EXPECT_FALSE(got.tooltip().timeFirst());
    EXPECT_FALSE(got.tooltip().showDate());
}
