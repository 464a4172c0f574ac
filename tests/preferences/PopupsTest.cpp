/*
 * Tests the preference pop-ups, combos and the font list on their own, without opening the
 * preferences window. The value pop-ups are checked for three things that can differ: the row
 * shown, the value get returns and the calls made to Action. The colour tests also need an App
 * with a filled colour map, and they share one colour panel that works for whichever pop-up opened
 * it last.
 */
#include <QAbstractItemView>
#include <QTest>

#include "PrefsFixture.h"
#include "formatting/Languages.h"
#include "platform/Localization.h"
#include "platform/ui/PopupMenu.h"
#include "preferences/CalendarWeekRulePopup.h"
#include "preferences/ClickOnDatePopup.h"
#include "preferences/ColourPanel.h"
#include "preferences/ColourPopup.h"
#include "preferences/DateFormatCombo.h"
#include "preferences/DayOrMonthPopup.h"
#include "preferences/FontPreferences.h"
#include "preferences/MinutesAndSecondsPopup.h"
#include "preferences/TimeFormatCombo.h"
#include "settings/ColourMap.h"

TEST(ValuePopups, SetSelectsTheRowOfTheValueIgnoringCaseAndElseTheFirst) {
    DayOrMonthPopup day;
    MinutesAndSecondsPopup hands;
    ClickOnDatePopup click;
    std::vector<std::pair<bool, bool>> raised;
    day.Action = [&](bool a, bool b) { raised.push_back({a, b}); };

    // The cases run in order on the same three pop-ups, so each set starts from the row the
    // previous case left. Empty and unknown values both select row 0.
    const struct {
        StringValuePopup* popup;
        const char* value;
        int row;
    } cases[] = {{&day, "monthAndDate", 2},
                 {&day, "DAYANDDATE", 1},
                 {&day, "", 0},
                 {&day, "bogus", 0},
                 {&hands, "HOURSANDMINUTES", 1},
                 {&hands, "hoursMinutesAndSeconds", 2},
                 {&click, "openIniCal", 1},
                 {&click, "nothing", 0}};
    for (const auto& c : cases) {
        c.popup->set(QString::fromLatin1(c.value));
        EXPECT_EQ(c.popup->listIndex(), c.row) << c.value;
    }
    // Stops the test before raised[0] is read from an empty vector. The first entry comes from
    // monthAndDate: no day, but the month.
    ASSERT_GE(raised.size(), 1u);
    EXPECT_EQ(raised[0], std::make_pair(false, true));

    // A change of row stores its value.
    day.setCurrentIndex(1);
    // Choosing a row stores that row's own spelling, whatever was set before.
    EXPECT_EQ(day.get(), QStringLiteral("dayAndDate"));
    EXPECT_EQ(raised.back(), std::make_pair(true, false));
}

TEST(ValuePopups, ADisabledPopupShowsItsFirstRowAndKeepsItsValue) {
    DayOrMonthPopup day;
    int raised = 0;
    day.set(QStringLiteral("monthAndDate"));
    // Connected only after the first set, so the count covers just the disabling, the row change
    // and the enabling, none of which may raise Action.
    day.Action = [&](bool, bool) { ++raised; };
    day.setEnabled(false);
    EXPECT_EQ(day.text(), QStringLiteral("Date only"));
    EXPECT_EQ(day.get(), QStringLiteral("monthAndDate"));
    // While disabled, the row is only for show: selecting another one leaves the stored value
    // alone.
    day.setCurrentIndex(1);
    EXPECT_EQ(day.get(), QStringLiteral("monthAndDate"));
    day.setEnabled(true);
    EXPECT_EQ(day.text(), QStringLiteral("Date and month"));
    EXPECT_EQ(raised, 0);

    // A value set from code while disabled still applies; the first row stays shown.
    std::vector<std::pair<bool, bool>> applied;
    day.Action = [&](bool d, bool m) { applied.push_back({d, m}); };
    day.setEnabled(false);
    day.set(QStringLiteral("dayAndDate"));
    // Same value in other letters: the new spelling is stored, but Action is not raised again
    // because the meaning has not changed.
    day.set(QStringLiteral("DAYANDDATE"));
    EXPECT_EQ(day.text(), QStringLiteral("Date only"));
    EXPECT_EQ(day.get(), QStringLiteral("DAYANDDATE"));
    EXPECT_EQ(applied, (std::vector<std::pair<bool, bool>>{{true, false}}));
    day.setEnabled(true);
    EXPECT_EQ(day.text(), QStringLiteral("Date and day"));
    EXPECT_EQ(applied.size(), 1u);
}

TEST(ValuePopups, TheWeekRulePopupMapsRowsToRules) {
    CalendarWeekRulePopup rule;
    std::vector<int32_t> raised;
    rule.Action = [&](int32_t r) { raised.push_back(r); };
    EXPECT_EQ(rule.rowText(0), QStringLiteral("First Thursday (ISO 8601)"));
    // Rows and rule numbers differ: row 0 stands for rule 2 and row 2 for rule 1.
    rule.set(2);
    EXPECT_EQ(rule.listIndex(), 0);
    rule.setCurrentIndex(2);
    EXPECT_EQ(rule.get(), 1);
    // An unknown rule selects row 2 but is kept as it is, so get returns 7. Row 2 was already
    // selected, so nothing is raised and the list below ends at 1.
    rule.set(7);
    EXPECT_EQ(rule.listIndex(), 2);
    EXPECT_EQ(rule.get(), 7);
    EXPECT_EQ(raised, (std::vector<int32_t>{2, 1}));

    // The weekday name comes from the language; the rest stays English.
    platform::Localization::setLanguage(QStringLiteral("de"));
    CalendarWeekRulePopup german;
    platform::Localization::setLanguage(QStringLiteral("en"));
    EXPECT_EQ(german.rowText(0), QStringLiteral("First ") + QStringLiteral("Donnerstag") +
                                     QStringLiteral(" (ISO 8601)"));
    EXPECT_EQ(german.rowText(1), QStringLiteral("First full week"));
}

TEST(ValuePopups, FormatCombosOfferTheirTemplatesAndStartEmpty) {
    TimeFormatCombo time;
    DateFormatCombo date;
    EXPECT_EQ(time.rowCount(), 16);
    EXPECT_EQ(date.rowCount(), 22);
    EXPECT_EQ(time.text(), QString());
    EXPECT_EQ(date.rowText(21), QString::fromUtf8("YYYY年M月D号"));
    // Free text is accepted as it stands and adds no row to the templates.
    date.setText(QStringLiteral("not a template"));
    EXPECT_EQ(date.text(), QStringLiteral("not a template"));
    EXPECT_EQ(date.rowCount(), 22);
}

// Takes the App member and the teardown from the fixture; the tests create the App themselves and
// don't open the window.
class ColourPopupTest : public PrefsFixture {};

TEST_F(ColourPopupTest, NamedColoursSelectTheirRowAndOthersGetOneCustomRow) {
    app = std::make_unique<App>();
    // Filled before the pop-up is built, so that the named colours are known by then.
    app->fillColourMap();
    ColourPopup popup;
    std::vector<uint32_t> raised;
    popup.Action = [&](uint32_t c) { raised.push_back(c); };
    EXPECT_EQ(popup.rowText(popup.rowCount() - 1), QStringLiteral("Custom..."));
    // Nothing is selected at first, so setting 0 counts as a change and is heard once. Setting it
    // a second time is silent.
    EXPECT_EQ(popup.listIndex(), -1);

    popup.set(0);
    EXPECT_EQ(popup.text(), QStringLiteral("Black"));
    EXPECT_EQ(raised.size(), 1u);
    popup.set(0);
    EXPECT_EQ(raised.size(), 1u);

    const uint32_t blue = app->parseColour(QStringLiteral("Blue"));
    popup.set(blue);
    EXPECT_EQ(popup.text(), QStringLiteral("Blue"));
    EXPECT_EQ(popup.rowText(0), QStringLiteral("Black"));

    raised.clear();
    popup.set(0x123456);
    EXPECT_EQ(popup.listIndex(), 0);
    EXPECT_EQ(popup.text(), QStringLiteral("#123456"));
    EXPECT_EQ(popup.get(), 0x123456u);
    // Heard twice: from the row's change and once more for the new row.
    EXPECT_EQ(raised, (std::vector<uint32_t>{0x123456, 0x123456}));
    // Going to a named colour takes the custom row away, so Black is on top again. The next
    // unnamed colour then gets a new one, and the total stays at one.
    popup.set(0xFF0000);
    EXPECT_EQ(popup.rowText(0), QStringLiteral("Black"));
    EXPECT_EQ(popup.text(), QStringLiteral("Red"));
    popup.set(0xABCDEF);
    EXPECT_EQ(popup.rowText(0), QStringLiteral("#ABCDEF"));
    EXPECT_EQ(popup.rowCount(), app->getColours().size() + 2);
}

TEST_F(ColourPopupTest, CustomOpensTheSharedPanelWhichServesTheLastPopupOnly) {
    app = std::make_unique<App>();
    app->fillColourMap();
    ColourPopup text;
    ColourPopup icon;
    text.set(0xFF0000);
    icon.set(0);
    // The last row is "Custom...". Choosing it opens the panel on the pop-up's present colour and
    // leaves that colour unchanged until the panel reports another.
    text.setCurrentIndex(text.rowCount() - 1);
    ColourPanel* panel = ColourPopup::colourPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->currentColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(text.get(), 0xFF0000u);
    EXPECT_EQ(text.text(), QStringLiteral("Custom..."));

    icon.setCurrentIndex(icon.rowCount() - 1);
    EXPECT_EQ(ColourPopup::colourPanel(), panel);
    EXPECT_EQ(panel->target(), &icon);
    // Every step of a drag reaches the icon's pop-up, none the text's.
    panel->setCurrentColor(QColor(0x12, 0x34, 0x56));
    // The second step replaces the custom row of the first, which is why Black is still at row 1
    // afterwards.
    panel->setCurrentColor(QColor(0x12, 0x34, 0x57));
    EXPECT_EQ(icon.get(), 0x123457u);
    EXPECT_EQ(icon.rowText(0), QStringLiteral("#123457"));
    EXPECT_EQ(icon.rowText(1), QStringLiteral("Black"));
    EXPECT_EQ(text.get(), 0xFF0000u);

    // Closed without a change, "Custom..." stays shown and choosing it again opens the panel.
    ASSERT_EQ(text.text(), QStringLiteral("Custom..."));
    for (int time = 1; time <= 2; ++time) {
        panel->hide();
        text.showPopup();
        // "Custom..." is already the current row, so setting the index would change nothing.
        // Pressing Return in the open list is a real choice of the same row.
        QTest::keyClick(text.view(), Qt::Key_Return);
        EXPECT_TRUE(panel->isVisible()) << time;
        EXPECT_EQ(panel->target(), &text) << time;
        EXPECT_EQ(panel->currentColor(), QColor(0xFF, 0, 0)) << time;
    }
    panel->hide();
}

TEST(FontList, OneRowPerFamilyWhateverTheFoundries) {
    // A foundry in brackets is cut off only at the end of a name, so "Font [Odd] Name" stays
    // whole. Names that differ only in case count as one family and the first spelling is kept.
    EXPECT_EQ(FontPreferences::familyNames({"C059 [UKWN]", "C059 [urw]", "DejaVu Sans",
                                            "Nimbus Sans [URW ]", "Nimbus Sans [urw]",
                                            "Font [Odd] Name", "dejavu sans"}),
              (QStringList{"C059", "DejaVu Sans", "Nimbus Sans", "Font [Odd] Name"}));

    FontPreferences panel;
    auto* popup = ui::find<ui::PopupMenu>(&panel, QStringLiteral("FontPopup"));
    ASSERT_TRUE(popup);
    QStringList rows;
    for (int i = 0; i < popup->rowCount(); ++i) rows << popup->rowText(i);
    EXPECT_EQ(rows.first(), QStringLiteral("System"));
    // removeDuplicates returns how many entries it took out, so 0 means the rows were already
    // distinct. The installed fonts vary between machines, so only such general rules are checked.
    EXPECT_EQ(rows.removeDuplicates(), 0);
    for (const QString& row : rows)
        EXPECT_FALSE(row.endsWith(QLatin1Char(']'))) << row.toStdString();
}
