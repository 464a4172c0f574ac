#include "preferences/StringValuePopup.h"

StringValuePopup::StringValuePopup(std::vector<Row> rowList, QWidget* parent)
    : ui::PopupMenu(parent), rows(std::move(rowList)) {
    for (const Row& r : rows) addRow(r.text);
}

void StringValuePopup::set(const QString& v) {
    value = v;
    int chosen = 0;
    for (int i = 1; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i].value.compare(v, Qt::CaseInsensitive) == 0) {
            chosen = i;
            break;
        }
    }
    setListIndex(chosen);
}

void StringValuePopup::setEnabled(bool enabled) {
    if (enabled == ownEnabled()) return;
    if (enabled) {
        // Selected while still disabled, so the change applies nothing.
        set(value);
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
