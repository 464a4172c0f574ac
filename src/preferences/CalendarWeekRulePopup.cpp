/*
 * Translates between the rows of the week-rule list and the stored rule numbers through one table,
 * whose order must match the order in which the constructor adds the rows.
 */
#include "preferences/CalendarWeekRulePopup.h"

#include "formatting/Languages.h"

namespace {
// Row order against the stored rule numbers.
constexpr int32_t kRuleOfRow[] = {2, 0, 1};
}  // namespace

CalendarWeekRulePopup::CalendarWeekRulePopup(QWidget* parent) : ui::PopupMenu(parent) {
    addRow(QStringLiteral("First ") + Languages::thursday() + QStringLiteral(" (ISO 8601)"));
    addRow(QStringLiteral("First full week"));
    addRow(QStringLiteral("First partial week"));
}

void CalendarWeekRulePopup::set(int32_t rule) {
    value = rule;
    for (int row = 0; row < 3; ++row) {
        // Searches the table backwards: rule 0 stands at index 1, so it selects "First full week".
        if (kRuleOfRow[row] == rule) {
            setListIndex(row);
            return;
        }
    }
}

void CalendarWeekRulePopup::Event_Change() {
    if (testAttribute(Qt::WA_Disabled)) return;
    const int row = listIndex();
    // With no valid row, the rule kept so far is reported again.
    if (row >= 0 && row < 3) value = kRuleOfRow[row];
    if (Action) Action(value);
}
