/*
 * Drives the preferences window through its controls and compares what the window, the status bar,
 * the application and the stored file show afterwards. The tests that need known settings write
 * them first; open() then starts the program without a window, and window() brings the window up.
 * Edits in the panes reach the running program at once, so OK has to store them, while Cancel or
 * closing has to undo them. The bar, the tooltip, the icon registry and the access hooks live
 * outside the application object, so tests that start again or install a hook clear these by hand.
 */
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "PrefsFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TabPanel.h"
#include "preferences/ColourPanel.h"
#include "preferences/ColourPopup.h"
#include "preferences/TimePreferences.h"
#include "settings/Plists.h"
#include "statusbar/PreferencesAccess.h"

namespace {

// Parses the file afresh, so a check made through it sees what reached the disk and not the
// settings that the application holds in memory.
platform::DictionaryRef storedRoot(const QString& file) {
    return Plists::OpenAsPlist(file);
}

}  // namespace

TEST_F(PrefsFixture, OpeningFillsEveryPaneOnceAndMarksTheWindowOpen) {
    writeSettings(kAllFour);
    open();
    // open() alone must leave the flag down; the same call after window() proves that the window
    // raises it.
    EXPECT_FALSE(app->getPrefsWindowVisible());
    PreferencesWindow& w = window();
    EXPECT_TRUE(app->getPrefsWindowVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vorlix Preferences"));
    EXPECT_EQ(w.size(), QSize(600, 410));
    EXPECT_EQ(w.optionsPanel()->value(), 0);
    EXPECT_EQ(timePane().formatCombo().text(), QStringLiteral("HH:MM"));
    EXPECT_EQ(datePane().formatCombo().text(), QStringLiteral("DD Mon"));
    EXPECT_EQ(miscPane().timeFormat().text(), QStringLiteral("24:MM"));

    // Showing it again keeps an unsaved edit; it is the same window.
    timePane().formatCombo().setText(QStringLiteral("H:MM"));
    PreferencesWindow::Show();
    EXPECT_EQ(PreferencesWindow::current(), &w);
    EXPECT_EQ(timePane().formatCombo().text(), QStringLiteral("H:MM"));
}

TEST_F(PrefsFixture, OkWithEveryDisplayOffRefusesAndKeepsTheWindow) {
    writeSettings(kAllFour);
    open();
    // The raw bytes are kept, not the parsed settings: a refused OK that rewrote equal values in
    // another layout would still fail the comparison below.
    const QByteArray before = [&] {
        QFile f(settingsFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    PreferencesWindow& w = window();
    // The boxes act on the bar at once, so it is already empty here, before OK is pressed.
    for (ui::CheckBox* show : showCheckboxes()) show->setValue(false);
    EXPECT_TRUE(items().isEmpty());

    w.okButton()->click();
    ASSERT_EQ(desktop->messages.size(), 1u);
    EXPECT_EQ(desktop->messages[0],
              QStringLiteral("You must enable at least one of Vorlix's menu display options"));
    EXPECT_EQ(PreferencesWindow::current(), &w);
    QFile f(settingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // One display is enough for the second press to pass, and it goes to the same window that
    // refused the first one.
    timePane().showTextCheckbox().setValue(true);
    w.okButton()->click();
    EXPECT_EQ(PreferencesWindow::current(), nullptr);
    EXPECT_FALSE(app->getPrefsWindowVisible());
    const VorlixPrefs stored(storedRoot(settingsFile()));
    EXPECT_TRUE(stored.time().showText());
    EXPECT_FALSE(stored.time().showIcon());
    EXPECT_FALSE(stored.date().showIcon());
}

TEST_F(PrefsFixture, OkStoresThePanesAndKeepsKeysNoPaneWrites) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    // This is the only edit. The other values checked below have to survive the way from the file
    // into the panes and back, so a pane that fills or stores a field wrongly shows up here.
    timePane().formatCombo().setText(QStringLiteral("24:MM"));
    w.okButton()->click();

    const platform::DictionaryRef root = storedRoot(settingsFile());
    ASSERT_TRUE(root);
    const VorlixPrefs stored(root);
    EXPECT_EQ(stored.time().format(), QStringLiteral("24:MM"));
    // The floating level and the ignored update are keys that the panes do not write; OK has to
    // carry them over from the settings already stored instead of building the file from the panes
    // alone.
    EXPECT_EQ(stored.calendar().floatLevel(), Globals::onDesktop);
    EXPECT_EQ(stored.miscellaneous().ignoredUpdate(), QStringLiteral("9.9"));
    EXPECT_EQ(stored.statusOrder(), (QStringList{"clock", "time", "calendar", "date"}));
    // The sections read back as the panes showed them.
    EXPECT_EQ(stored.time().iconStyle(), 3);
    EXPECT_EQ(stored.time().iconColour(), 0xFF0000u);
    EXPECT_EQ(stored.time().iconShows(), QStringLiteral("hoursMinutesAndSeconds"));
    EXPECT_EQ(stored.time().separator(), QStringLiteral("."));
    EXPECT_EQ(stored.time().font().size(), 13);
    EXPECT_TRUE(stored.time().font().bold());
    EXPECT_TRUE(stored.time().iconRight());
    EXPECT_EQ(stored.date().iconStyle(), 2);
    EXPECT_EQ(stored.date().iconShows(), QStringLiteral("monthAndDate"));
    EXPECT_EQ(stored.date().font().size(), 10);
    EXPECT_FALSE(stored.date().sameFontAsTime());
    EXPECT_FALSE(stored.date().iconRight());
    EXPECT_TRUE(stored.calendar().calendarWeeks());
    EXPECT_EQ(stored.calendar().calendarWeekStartMonth(), 3);
    EXPECT_EQ(stored.calendar().calendarWeekRule(), 1);
    EXPECT_EQ(stored.calendar().clickOnDateAction(), QStringLiteral("openIniCal"));
    EXPECT_EQ(stored.miscellaneous().updateCheckPeriod(), Globals::everyWeek);
    EXPECT_FALSE(stored.miscellaneous().menuAlignRight());
    EXPECT_TRUE(stored.miscellaneous().tooltip().timeFirst());
    EXPECT_EQ(stored.miscellaneous().tooltip().timeFormat(), QStringLiteral("24:MM"));
}

// Each case starts on its settings, edits, notes the bar, presses OK and starts again. The
// expected order is the one seen at OK and not a fixed list, because ticking a box again may put
// an item somewhere else than before.
TEST_F(PrefsFixture, TheItemsStandAfterAStartWhereTheyStoodAtOk) {
    // Swaps the two halves of the stored order, giving calendar, date, clock, time. The text has
    // to match kAllFour exactly: replace() returns the bytes unchanged when it finds nothing, and
    // the last case would then quietly run on the usual order.
    const QByteArray dateFirst = QByteArray(kAllFour).replace(
        "<string>clock</string><string>time</string>"
        "<string>calendar</string><string>date</string>",
        "<string>calendar</string><string>date</string>"
        "<string>clock</string><string>time</string>");
    const struct {
        const char* name;
        QByteArray settings;
        std::function<void()> edit;
    } cases[] = {
        {"clock icon unticked and ticked again", kAllFour,
         [this] {
             timePane().showIconCheckbox().setValue(false);
             timePane().showIconCheckbox().setValue(true);
         }},
        {"clock icon dragged off and ticked again", kAllFour,
         [this] {
             // Takes the item off the bar without touching the box, which has to follow by itself.
             // The ASSERT inside leaves only this lambda when it fails; the loop still goes on
             // with the case.
             auto clock = app->getStatusClock();
             clock->show(false, true);
             clock->setRemoved();
             ASSERT_FALSE(timePane().showIconCheckbox().value());
             timePane().showIconCheckbox().setValue(true);
         }},
        {"everything moved to the right", dateFirst,
         [this] { miscPane().rightAlignmentRadio().setValue(true); }},
    };
    // The program ends and starts again on the same settings file.
    auto start = [this] {
        // The bar, the tooltip and the icon registry outlive the application object within one
        // test process. Left filled, they would hand the old items to the second start, and the
        // order would seem to be restored without having been stored.
        app.reset();
        StatusBar::reset();
        Tooltip::reset();
        IconStyleRegistry::instance().clockIcons.clear();
        IconStyleRegistry::instance().calendarIcons.clear();
        open();
    };
    for (const auto& c : cases) {
        writeSettings(c.settings);
        start();
        PreferencesWindow& w = window();
        // Runs after window(), since the edits reach into the panes. Both lists are taken after
        // the edit and before the click, so they hold what the user saw when pressing OK.
        c.edit();
        const QStringList atOk = items();
        const QStringList rightAtOk = rightItems();
        w.okButton()->click();
        ASSERT_EQ(PreferencesWindow::current(), nullptr) << c.name;
        flush();

        start();
        EXPECT_EQ(items(), atOk) << c.name;
        EXPECT_EQ(rightItems(), rightAtOk) << c.name;
        // The settings have to agree with the bar as well; a right order on screen with another
        // one in the settings would come apart at a later save.
        EXPECT_EQ(app->getPrefs().statusOrder(), atOk) << c.name;
    }
}

TEST_F(PrefsFixture, CancelPutsTheStoredSettingsBackAndCloses) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    const QStringList before = items();
    timePane().showIconCheckbox().setValue(false);
    datePane().showTextCheckbox().setValue(false);
    timePane().formatCombo().setText(QStringLiteral("Fuzzy"));
    box("Calendar", "CalendarWeeksCheckbox")->setValue(false);
    box("Miscellaneous", "TimeCheckbox")->setValue(false);
    EXPECT_FALSE(app->getShowCalendarWeeks());
    // Shows which box stands for which item: the time pane's icon box took away the clock, and the
    // date pane's text box took away the date. Time and calendar stay, which also proves that the
    // edits were live before Cancel.
    EXPECT_EQ(items(), (QStringList{"time", "calendar"}));

    w.cancelButton()->click();
    EXPECT_EQ(PreferencesWindow::current(), nullptr);
    EXPECT_EQ(items(), before);
    EXPECT_TRUE(app->getShowCalendarWeeks());
    EXPECT_TRUE(Tooltip::state().tooltipTimeEnabled);
    // Asks the bar's own item, because the field that held Fuzzy went away with the window.
    EXPECT_EQ(app->getStatusTime()->getTextShown(), QStringLiteral("10:20"));

    // The next opening is a new window, filled anew.
    flush();
    PreferencesWindow& again = window();
    EXPECT_TRUE(timePane().showIconCheckbox().value());
    again.cancelButton()->click();
}

TEST_F(PrefsFixture, ReturnPressesOkAndEscapePressesNothing) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    // From inside a pane's field, as a user presses them there.
    QWidget* field = timePane().formatCombo().lineEdit();
    // Escape comes first, as Return closes the window. It goes to the field and to the window
    // itself, since either could handle the key, and closing on Escape is what a Qt dialog does by
    // default.
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(PreferencesWindow::current(), &w);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(PreferencesWindow::current(), nullptr);
}

TEST_F(PrefsFixture, ChangingTabsMovesTheFocusToTheTabsFormatField) {
    open();
    PreferencesWindow& w = window();
    w.show();
    // QApplication::focusWidget() gives null while none of the program's windows is active, so the
    // window has to be shown and activated before the focus can be checked.
    QApplication::setActiveWindow(&w);
    // Tab 0 stands last on purpose: the window opens on it, so choosing it first would be no
    // change and would move no focus.
    const struct {
        int tab;
        QWidget* combo;
    } cases[] = {{1, &datePane().formatCombo()},
                 {3, &miscPane().timeFormat()},
                 {0, &timePane().formatCombo()}};
    for (const auto& c : cases) {
        w.optionsPanel()->setValue(c.tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << c.tab;
        // An editable combo box may hold the focus itself or through the line edit inside it; both
        // count as the format field.
        EXPECT_TRUE(focus == c.combo || c.combo->isAncestorOf(focus)) << c.tab;
    }
    // The Calendar tab leaves the focus where it is.
    w.optionsPanel()->tabBar()->setFocus();
    w.optionsPanel()->setValue(2);
    EXPECT_EQ(QApplication::focusWidget(), w.optionsPanel()->tabBar());
}

namespace {
// A control as the tests name it: "Pane control", "Pane SubPanel/control", "AlignmentRadio(1)".
QString controlName(QWidget* w, PreferencesWindow& window) {
    if (!w) return QStringLiteral("nothing");
    // The tab bar is an inner widget of the panel, so it goes by the panel's name; this is also
    // the word that ends the walk in the Tab test.
    if (w == window.optionsPanel()->tabBar()) return QStringLiteral("OptionsPanel");
    // The line edit inside an editable combo box is reported as the combo box, so the lists of
    // expected names need not know which of the two holds the focus.
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    QString name = w->objectName();
    // Radio buttons of one group share an object name, and the index tells them apart; a negative
    // index means that the control belongs to no such group.
    if (ui::indexOf(w) >= 0) name += QStringLiteral("(%1)").arg(ui::indexOf(w));
    // Climbs towards the window and puts each parent's name in front until a pane ends the walk.
    // For the icon colour: "Colour", then "IconColour/Colour", then "Time IconColour/Colour". A
    // button outside the panes meets none and keeps its plain name, as in "OkButton".
    for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget()) {
        if (dynamic_cast<PreferencePane*>(p)) return p->objectName() + ' ' + name;
        name = p->objectName() + '/' + name;
    }
    return name;
}
}  // namespace

TEST_F(PrefsFixture, FocusStartsOnTheFirstControlAndTabFollowsTheScreen) {
    writeSettings(kAllFour);
    open();
    // A window that is not yet shown already remembers which child is to get the focus, so the
    // choice can be read here before show() and compared with the real focus after activation.
    PreferencesWindow& w = window();
    // Chosen by the window itself, not left to the desktop's activation.
    EXPECT_EQ(controlName(w.focusWidget(), w), QStringLiteral("OptionsPanel"));
    EXPECT_TRUE(w.testAttribute(Qt::WA_KeyboardFocusChange));  // and drawn as focused
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(controlName(QApplication::focusWidget(), w), QStringLiteral("OptionsPanel"));

    const QString font = QStringLiteral(
        "/Colour /FontPopup /SizePopup /BoldCheckbox "
        "/ItalicCheckbox /CondensedCheckbox");
    // Splits the list at its spaces and puts pane and panel before each part; "/Colour" becomes
    // "Time TimeFont/Colour".
    auto fontOf = [&](const QString& pane, const QString& panel) {
        QStringList out;
        for (const QString& c : font.split(' ')) out << pane + ' ' + panel + c;
        return out;
    };
    const QStringList time = QStringList{"Time ShowIconCheckbox",
                                         "Time StylePopup",
                                         "Time ShowMinutesAndSeconds",
                                         "Time IconColour/Colour",
                                         "Time IconColour/SameColourAsTextCheckbox",
                                         "Time ShowTextCheckbox",
                                         "Time FormatCombo",
                                         "Time FlashSeparatorsCheckbox",
                                         "Time SeparatorEditfield"} +
                             fontOf("Time", "TimeFont");
    const QStringList date = QStringList{"DateDisplay ShowIconCheckbox",
                                         "DateDisplay StylePopup",
                                         "DateDisplay ShowDayOrMonthPopup",
                                         "DateDisplay IconColour/Colour",
                                         "DateDisplay IconColour/SameColourAsTextCheckbox",
                                         "DateDisplay SameColourAsClockCheckbox",
                                         "DateDisplay ShowTextCheckbox",
                                         "DateDisplay FormatCombo"} +
                             fontOf("DateDisplay", "DateFont") +
                             QStringList{"DateDisplay SameFontAsTimeCheckbox"};
    const QStringList calendar = {
        "Calendar LegacyCalendarCheckbox", "Calendar WeekBeginsOnMondayCheckbox",
        "Calendar CalendarWeeksCheckbox", "Calendar WeeksRulePopup", "Calendar WeeksMonthPopup"};
    const QStringList misc = {"Miscellaneous LaunchAtLoginCheckbox",
                              "Miscellaneous UpdatesPopup",
                              "Miscellaneous CheckNowButton",
                              "Miscellaneous AlignmentRadio(0)",
                              "Miscellaneous AlignmentRadio(1)",
                              "Miscellaneous SubPixelAntialiasingCheckbox",
                              "Miscellaneous TimeCheckbox",
                              "Miscellaneous TimeFormat",
                              "Miscellaneous DateCheckbox",
                              "Miscellaneous DateFormat",
                              "Miscellaneous OrderPopup"};
    const QStringList tabs[] = {time, date, calendar, misc};
    for (int tab = 0; tab < 4; ++tab) {
        w.optionsPanel()->setValue(tab);
        w.optionsPanel()->tabBar()->setFocus(Qt::TabFocusReason);
        QStringList seen;
        // Presses Tab until the focus is back on the tab bar. The longest round, on the time and
        // date tabs, takes 15 controls, two buttons and the tab bar, 18 presses; the limit of 40
        // ends the loop when the chain never returns, and the comparison then fails.
        for (int i = 0; i < 40; ++i) {
            // The receiver is asked for anew at each press, as the key has to go to the control
            // that the last press reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << controlName(QApplication::focusWidget(), w);
            if (seen.last() == QLatin1String("OptionsPanel")) break;
        }
        const QStringList expected =
            tabs[tab] + QStringList{"CancelButton", "OkButton", "OptionsPanel"};
        EXPECT_EQ(seen, expected) << tab;
    }
}

TEST_F(PrefsFixture, DraggedOffElementsUntickTheirBoxesThroughTheAccess) {
    writeSettings(kAllFour);
    open();
    window();
    PreferencesAccess& access = PreferencesAccess::instance();
    // The two hooks are filled only while a window is open; the end of the test sees them emptied
    // by Cancel, so that the bar cannot call into a window that is gone.
    ASSERT_TRUE(access.setCheckBox && access.updateAlignment);
    // Each element leaves the bar on its own, then its box follows and no other.
    const std::shared_ptr<StatusElement> elements[] = {app->getStatusClock(), app->getStatusTime(),
                                                       app->getStatusCalendar(),
                                                       app->getStatusDate()};
    const std::vector<ui::CheckBox*> boxes = showCheckboxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        elements[i]->show(false, true);
        elements[i]->setRemoved();
        // Boxes and elements stand in the same order, so after step i the boxes 0 to i are off and
        // the later ones on: at i = 1, boxes 0 and 1 are off, 2 and 3 still on.
        for (size_t j = 0; j < boxes.size(); ++j) EXPECT_EQ(boxes[j]->value(), j > i) << i << j;
    }
    EXPECT_TRUE(items().isEmpty());

    PreferencesWindow::current()->cancelButton()->click();
    EXPECT_FALSE(access.setCheckBox);
    EXPECT_FALSE(access.updateAlignment);
}

TEST_F(PrefsFixture, TheInstalledShowCommandOpensTheWindow) {
    open();
    PreferencesWindow::installAccess();
    app->showPreferences();
    EXPECT_NE(PreferencesWindow::current(), nullptr);
    // The access object is shared by the whole process, so the command is taken out again;
    // otherwise it would still be installed in the tests that run later.
    PreferencesAccess::instance().show = nullptr;
}

TEST_F(PrefsFixture, ClosingTheWindowOtherwiseKeepsNothingAsCancelDoes) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    timePane().showTextCheckbox().setValue(false);
    EXPECT_EQ(items(), (QStringList{"clock", "calendar", "date"}));
    // Closes the window without either button, so undoing the edits cannot depend on the Cancel
    // button's click.
    w.close();
    EXPECT_EQ(PreferencesWindow::current(), nullptr);
    EXPECT_FALSE(app->getPrefsWindowVisible());
    EXPECT_EQ(items(), (QStringList{"clock", "time", "calendar", "date"}));
}

TEST_F(PrefsFixture, TheColourPanelClosesWithTheWindow) {
    // Both buttons are tried, because storing and undoing are different ways out and each has to
    // hide the panel.
    for (const bool byCancel : {true, false}) {
        open();
        PreferencesWindow& w = window();
        auto* popup = ui::find<ColourPopup>(&timePane().timeFont(), "Colour");
        popup->setCurrentIndex(popup->rowCount() - 1);  // "Custom..."
        ASSERT_TRUE(ColourPopup::colourPanel());
        EXPECT_TRUE(ColourPopup::colourPanel()->isVisible());
        if (byCancel)
            w.cancelButton()->click();
        else
            w.okButton()->click();
        EXPECT_FALSE(ColourPopup::colourPanel()->isVisible()) << byCancel;
        flush();
        // The panel object itself lives on after the window. Its target was a popup inside the
        // window, so it has to be null once that popup is deleted, or the panel would hold a
        // dangling pointer.
        EXPECT_EQ(ColourPopup::colourPanel()->target(), nullptr);
        app.reset();
    }
}
