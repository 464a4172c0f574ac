#include "preferences/StringValuePopup.h"

StringValuePopup::StringValuePopup(std::vector<Row> rowList, QWidget* parent)
    : ui::PopupMenu(parent), rows(std::move(rowList)) {
    for (const Row& r : rows) addRow(r.text);
}

int StringValuePopup::rowOf(const QString& v) const {
    for (int i = 1; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].value.compare(v, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

void StringValuePopup::set(const QString& v) {
    const int before = rowOf(value);
    value = v;
    const int chosen = rowOf(v);
    if (ownEnabled()) {
        setListIndex(chosen);
        return;
    }
    // A disabled pop-up goes on showing its first row, but a value set from code still
    // applies: filling from the stored settings must restore what they hold.
    if (chosen != before && Action) Action(rows[chosen].first, rows[chosen].second);
}

void StringValuePopup::setEnabled(bool enabled) {
    if (enabled == ownEnabled()) return;
    if (enabled) {
        // Selected while still disabled, so the change applies nothing.
        setListIndex(rowOf(value));
        ui::PopupMenu::setEnabled(true);
    } else {
        ui::PopupMenu::setEnabled(false);
        setListIndex(0);
    }
}

void StringValuePopup::Event_Change() {
    if (!ownEnabled()) return;
    const int i = listIndex();
    if (i < 0 || i >= static_cast<int>(rows.size())) return;
    value = rows[i].value;
    if (Action) Action(rows[i].first, rows[i].second);
}
