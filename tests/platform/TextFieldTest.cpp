#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "platform/ui/ComboBox.h"
#include "platform/ui/EditField.h"

namespace {

// The ways text reaches a field, each given text with a NUL, line breaks and a tab in it: the
// NUL goes, each line break and the tab become a space, as the bar shows them.
void enterEachWay(QLineEdit* field, const std::function<QString()>& text) {
    const QString nul(QChar(0));
    const QString hostile = QStringLiteral("HH") + nul + ":\nMM\r\nSS\t";
    struct Way {
        const char* name;
        std::function<void()> enter;
    } ways[] = {
        {"pasted",
         [&] {
             QApplication::clipboard()->setText(hostile);
             field->paste();
         }},
        {"inserted", [&] { field->insert(hostile); }},
        {"from an input method",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(hostile);
             QApplication::sendEvent(field, &commit);
         }},
        {"set by code", [&] { field->setText(hostile); }},
    };
    for (const Way& way : ways) {
        field->clear();
        way.enter();
        EXPECT_EQ(text(), QStringLiteral("HH: MM SS ")) << way.name;
    }
    // Other text, a leading byte-order mark included, is kept whole.
    const QString kept = QChar(0xFEFF) + QStringLiteral("Ä DD\u200B");
    field->clear();
    field->insert(kept);
    EXPECT_EQ(text(), kept);
}

}  // namespace

TEST(TextFields, ControlCharactersNeverEnterAField) {
    ui::EditField edit;
    int changes = 0;
    edit.TextChange = [&] { ++changes; };
    enterEachWay(&edit, [&] { return edit.text(); });
    EXPECT_GT(changes, 0);

    ui::ComboBox combo;
    changes = 0;
    combo.TextChanged = [&] { ++changes; };
    enterEachWay(combo.lineEdit(), [&] { return combo.text(); });
    // Set through the combo box itself: its text is what it shows, announced once.
    combo.setText(QStringLiteral("x"));
    changes = 0;
    combo.setText(QStringLiteral("DD\n.MM"));
    EXPECT_EQ(combo.text(), QStringLiteral("DD .MM"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("DD .MM"));
    EXPECT_EQ(changes, 1);
}
