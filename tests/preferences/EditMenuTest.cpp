/*
 * Chooses the Edit menu's commands by name while one text field after another has the focus, and
 * checks the field and the clipboard after each step. The field is never handed to the bar, which
 * has to find it by itself. Each field's tab is brought to the front first, because a widget on a
 * hidden page cannot take the focus.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "PrefsFixture.h"
#include "app/AppMenuBar.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabPanel.h"

// The Edit menu's commands reach every text field of the window, drop-downs included.
TEST_F(PrefsFixture, EditMenuCommandsWorkInEveryTextField) {
    open();
    PreferencesWindow& w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    AppMenuBar bar;
    const struct {
        const char* name;
        QWidget* field;
        int tab;
    } fields[] = {{"Time FormatCombo", &timePane().formatCombo(), 0},
                  {"Time SeparatorEditfield", find<QWidget>("Time", "SeparatorEditfield"), 0},
                  {"DateDisplay FormatCombo", &datePane().formatCombo(), 1},
                  {"Miscellaneous TimeFormat", &miscPane().timeFormat(), 3},
                  {"Miscellaneous DateFormat", find<QWidget>("Miscellaneous", "DateFormat"), 3}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        w.optionsPanel()->setValue(f.tab);
        QWidget* field = f.field;
        ASSERT_TRUE(field);
        auto* combo = qobject_cast<QComboBox*>(field);
        // A drop-down edits through its inner line edit, while a plain edit field is one itself.
        QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
        ASSERT_TRUE(line);
        line->setText(QStringLiteral("HH:MM"));
        field->setFocus();
        // Taking the focus can select the text, and then the select-all check would pass without
        // the command.
        line->deselect();
        // The round before left text on the clipboard, so it is emptied to prove that the copy
        // fills it.
        QApplication::clipboard()->setText(QString());

        bar.choose(QStringLiteral("EditSelectAll"));
        EXPECT_EQ(line->selectedText(), QStringLiteral("HH:MM"));
        bar.choose(QStringLiteral("EditCopy"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("HH:MM"));
        bar.choose(QStringLiteral("EditClear"));
        EXPECT_EQ(line->text(), QString());
        bar.choose(QStringLiteral("EditPaste"));
        bar.choose(QStringLiteral("EditPaste"));
        // Pasting twice makes the text differ from the one copied, so the cut below cannot pass on
        // the old clipboard.
        EXPECT_EQ(line->text(), QStringLiteral("HH:MMHH:MM"));
        bar.choose(QStringLiteral("EditSelectAll"));
        bar.choose(QStringLiteral("EditCut"));
        EXPECT_EQ(line->text(), QString());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("HH:MMHH:MM"));
    }

    // Opening the bar's menu may take the focus away; the command still reaches the field.
    auto* last = find<ui::ComboBox>("Miscellaneous", "DateFormat");
    last->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    bar.choose(QStringLiteral("EditPaste"));
    // The last round's cut emptied this field and left the doubled text on the clipboard.
    EXPECT_EQ(last->lineEdit()->text(), QStringLiteral("HH:MMHH:MM"));
}
