/*
 * Drives the ui controls through calls from code and through simulated clicks and keys, and checks
 * what their handlers report. A test assigns a lambda that counts calls or records texts, acts on
 * the control, and compares the count or the list with what should have been raised, silent
 * changes included. Controls made with new get a QWidget on the stack as parent, which deletes
 * them when the test ends. The caption test has no handlers: it paints the controls and reads back
 * what they showed.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabPanel.h"

namespace {

// Empty on purpose: two Styles differ by address alone, which is what the tag test needs.
struct Style {};

}  // namespace

// Makes the pointer type known to Qt's meta-type system so that a QVariant can carry it. The macro
// specialises a template of Qt's own, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(std::shared_ptr<Style>)

// Each control: a value change from code raises its handler once, a set to the value it
// already holds raises nothing.
TEST(Controls, CodeAndUserChangesRaiseTheHandlerOnlyOnARealChange) {
    QWidget owner;
    int raised = 0;

    auto* check = new ui::CheckBox(QStringLiteral("c"), &owner);
    check->Action = [&] { ++raised; };
    // The box starts unchecked, so this set is no change.
    check->setValue(false);
    EXPECT_EQ(raised, 0);
    check->setValue(true);
    check->setValue(true);
    EXPECT_EQ(raised, 1);
    // The box is on by now, so the click turns it off and counts as the second change.
    check->click();
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(check->value());

    raised = 0;
    auto* edit = new ui::EditField(&owner);
    edit->TextChange = [&] { ++raised; };
    // A null string equals the empty text the field starts with, so of the three sets just the
    // first ":" counts.
    edit->setText(QString());
    edit->setText(QStringLiteral(":"));
    edit->setText(QStringLiteral(":"));
    EXPECT_EQ(raised, 1);

    raised = 0;
    auto* tabs = new ui::TabPanel(&owner);
    tabs->addTab(new QWidget, QStringLiteral("a"));
    tabs->addTab(new QWidget, QStringLiteral("b"));
    tabs->Change = [&] { ++raised; };
    // Tab 0 is already in front once the tabs are added, so of these two sets only the move to tab
    // 1 counts.
    tabs->setValue(0);
    tabs->setValue(1);
    EXPECT_EQ(raised, 1);
}

TEST(Controls, APopupStartsWithNoRowAndRowEditsSelectNothingByThemselves) {
    ui::PopupMenu popup;
    int changes = 0;
    popup.Change = [&] { ++changes; };
    popup.addRows({QStringLiteral("Black"), QStringLiteral("Red"), QStringLiteral("Custom...")});
    // A plain QComboBox makes its first row current as soon as it is added. Here the index stays
    // at -1 and the text empty until a row is chosen.
    EXPECT_EQ(popup.listIndex(), -1);
    EXPECT_EQ(popup.text(), QString());
    EXPECT_EQ(changes, 0);

    popup.setListIndex(1);
    popup.setListIndex(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(popup.text(), QStringLiteral("Red"));

    // A row put in front keeps the same row selected, silently.
    popup.insertRow(0, QStringLiteral("#123456"));
    // Red has moved from row 1 to row 2. The control's index and Qt's own must both follow, or
    // later row edits would act on the wrong row.
    EXPECT_EQ(popup.listIndex(), 2);
    EXPECT_EQ(popup.currentIndex(), 2);
    EXPECT_EQ(changes, 1);
    // Removing the selected row leaves none selected, and choosing one again is a change.
    popup.setListIndex(0);
    // Choosing row 0 just above was the second change. The removal itself raises nothing, so the
    // next choice of row 0 makes three.
    popup.removeRow(0);
    EXPECT_EQ(popup.listIndex(), -1);
    EXPECT_EQ(changes, 2);
    popup.setListIndex(0);
    EXPECT_EQ(changes, 3);

    // The user's choice raises it too.
    popup.setCurrentIndex(2);
    // The rows are Black, Red and Custom... again, and Qt's own setter moved from 0 to 2 without
    // going through setListIndex.
    EXPECT_EQ(popup.listIndex(), 2);
    EXPECT_EQ(changes, 4);
}

TEST(Controls, RowTagsCarryObjectsMatchedByIdentity) {
    ui::PopupMenu popup;
    auto a = std::make_shared<Style>();
    auto b = std::make_shared<Style>();
    popup.addRow(QStringLiteral("A"));
    popup.setRowTag(0, QVariant::fromValue(a));
    popup.addRow(QStringLiteral("B"));
    popup.setRowTag(1, QVariant::fromValue(b));
    popup.addRow(QStringLiteral("n"));
    popup.setRowTag(2, QVariant(6));

    EXPECT_TRUE(popup.rowTag(1) == QVariant::fromValue(b));
    EXPECT_FALSE(popup.rowTag(0) == QVariant::fromValue(b));
    // A new Style has the same content as the one in row 0 but is another object, so the tags must
    // differ.
    EXPECT_FALSE(popup.rowTag(0) == QVariant::fromValue(std::make_shared<Style>()));
    EXPECT_TRUE(popup.rowTag(2) == QVariant(6));
    EXPECT_EQ(popup.rowTag(1).value<std::shared_ptr<Style>>(), b);
    // Row -1 is what a pop-up with nothing chosen reports. Its tag holds no pointer, so value()
    // gives a null one and callers need not test the index first.
    EXPECT_EQ(popup.rowTag(-1).value<std::shared_ptr<Style>>(), nullptr);
}

TEST(Controls, AComboKeepsItsTextAndItsRows) {
    ui::ComboBox combo;
    QStringList seen;
    combo.TextChanged = [&] { seen << combo.text(); };
    combo.addRows({QStringLiteral("24:MM"), QStringLiteral("HH:MM")});
    EXPECT_EQ(combo.text(), QString());
    EXPECT_TRUE(seen.isEmpty());

    combo.show();
    combo.lineEdit()->setFocus();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("H:M"));
    // One report for each key, with the text so far. The typed H must not be completed to the row
    // HH:MM, as an editable QComboBox may do.
    EXPECT_EQ(seen, (QStringList{"H", "H:", "H:M"}));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    // Return makes a plain editable QComboBox add its text as a new row. Here the two rows stay as
    // they were.
    EXPECT_EQ(combo.rowCount(), 2);
    EXPECT_EQ(combo.text(), QStringLiteral("H:M"));

    seen.clear();
    combo.setText(QStringLiteral("H:M"));
    combo.setText(QStringLiteral("HH:MM"));
    // The text was H:M already, so the first of the two sets is silent.
    EXPECT_EQ(seen, QStringList{"HH:MM"});
}

TEST(Controls, UndoAfterPickingARowGivesBackTheTextBefore) {
    ui::ComboBox combo;
    QStringList seen;
    combo.TextChanged = [&] { seen << combo.text(); };
    combo.addRows({QStringLiteral("24:MM"), QStringLiteral("HH:MM")});
    combo.setText(QStringLiteral("H:MM"));
    combo.show();
    combo.lineEdit()->setFocus();
    // The cursor goes behind the text first, so that the typed letter gives H:MMa, the text both
    // undos must bring back.
    QTest::keyClick(combo.lineEdit(), Qt::Key_End);
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("a"));
    // Drops the reports of the set and of the typing, so that the list checked below holds just
    // the picks and undos.
    seen.clear();

    // Picked from the open list, then from the keyboard, each one step of undo.
    combo.showPopup();
    // Moves the highlight to row 1, HH:MM. It is the Return sent to the list that picks it.
    combo.view()->setCurrentIndex(combo.model()->index(1, 0));
    QTest::keyClick(combo.view(), Qt::Key_Return);
    EXPECT_EQ(combo.text(), QStringLiteral("HH:MM"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(combo.text(), QStringLiteral("H:MMa"));
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("H:MMa"));
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(combo.text(), QStringLiteral("24:MM"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(combo.text(), QStringLiteral("H:MMa"));
    // An undo is reported like a pick: two picks and two undos make four reports.
    EXPECT_EQ(seen, (QStringList{"HH:MM", "H:MMa", "24:MM", "H:MMa"}));

    // A text set by code is no edit of the user's: nothing before it comes back.
    combo.setText(QStringLiteral("DAY H:MM"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(combo.text(), QStringLiteral("DAY H:MM"));
}

TEST(Controls, RadioButtonsOfAGroupMayAllBeOffAndOnlyTheChosenOneReports) {
    QWidget owner;
    // The two buttons named Align exclude each other. The one named Other has the same parent but
    // is outside their group, so Qt's usual exclusion among siblings must not apply.
    auto* left = ui::named(new ui::RadioButton(QStringLiteral("Left"), &owner), "Align", 0);
    auto* right = ui::named(new ui::RadioButton(QStringLiteral("Right"), &owner), "Align", 1);
    auto* other = ui::named(new ui::RadioButton(QStringLiteral("Other"), &owner), "Other");
    QStringList reports;
    left->Action = [&] { reports << "left"; };
    right->Action = [&] { reports << "right"; };

    left->setValue(true);
    right->setValue(true);
    other->setValue(true);
    EXPECT_FALSE(left->value());
    EXPECT_TRUE(right->value());
    EXPECT_TRUE(other->value());
    // Choosing right switched left off, and left did not report that.
    EXPECT_EQ(reports, (QStringList{"left", "right"}));

    // Switching off the chosen button leaves the group with none on, which an exclusive
    // QButtonGroup would not allow.
    right->setValue(false);
    EXPECT_FALSE(left->value() || right->value());
    // A click on the chosen button keeps it chosen and reports nothing more.
    left->setValue(true);
    left->click();
    EXPECT_TRUE(left->value());
    EXPECT_EQ(reports, (QStringList{"left", "right", "left"}));

    EXPECT_EQ(ui::find<ui::RadioButton>(&owner, "Align", 1), right);
    EXPECT_EQ(ui::find<ui::RadioButton>(&owner, "Align", 0), left);
    EXPECT_EQ(ui::find<ui::RadioButton>(&owner, "Align", 2), nullptr);
    // The name fits but the class does not, so the lookup gives null rather than a wrongly typed
    // pointer.
    EXPECT_EQ(ui::find<ui::CheckBox>(&owner, "Align"), nullptr);
}

// A caption wider than its fixed control is cut with an ellipsis and given whole as the tool
// tip; one that fits is shown whole, with no tip, also after a longer one was cut.
TEST(Controls, TooLongCaptionsAreCutWithAnEllipsisAndTheirTip) {
    QWidget owner;
    ui::CheckBox box(QStringLiteral("Use sub-pixel antialiasing for menu text"), &owner);
    box.setGeometry(0, 0, 80, 20);
    ui::PopupMenu popup(&owner);
    popup.addRows({QStringLiteral("Hours, minutes and seconds"), QStringLiteral("Hours")});
    popup.setGeometry(0, 30, 80, 20);
    popup.setListIndex(0);
    ui::StaticText label(QStringLiteral("Separator symbol:"), &owner);
    label.setGeometry(0, 60, 50, 20);
    // Painting into a pixmap is enough to settle the cut and the tip, so the window need not be
    // shown. The second grab is needed for the same reason: tips follow what was last painted.
    owner.grab();
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(label.toolTip(), label.text());
    EXPECT_TRUE(box.shownText().endsWith(QChar(0x2026))) << box.shownText().toStdString();
    EXPECT_EQ(box.toolTip(), box.text());
    EXPECT_TRUE(popup.shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(popup.toolTip(), QStringLiteral("Hours, minutes and seconds"));

    box.setText(QStringLiteral("On"));
    popup.setListIndex(1);
    owner.grab();
    EXPECT_EQ(box.shownText(), QStringLiteral("On"));
    EXPECT_EQ(box.toolTip(), QString());
    EXPECT_EQ(popup.shownText(), QStringLiteral("Hours"));
    EXPECT_EQ(popup.toolTip(), QString());
}
