#pragma once

#include <QString>
#include <QVariant>

namespace Popups {

// Selects the first row whose text equals the given one without regard to case, or whose
// tag equals the given value; no match leaves the selection as it was. Works on any pop-up
// with rowCount(), rowText(i), rowTag(i) and setListIndex(i).
template <class Popup>
void setByText(Popup& popup, const QString& text) {
    for (int i = 0; i < popup.rowCount(); ++i) {
        if (popup.rowText(i).compare(text, Qt::CaseInsensitive) == 0) {
            popup.setListIndex(i);
            return;
        }
    }
}

template <class Popup>
void setByTag(Popup& popup, const QVariant& tag) {
    for (int i = 0; i < popup.rowCount(); ++i) {
        if (popup.rowTag(i) == tag) {
            popup.setListIndex(i);
            return;
        }
    }
}

}  // namespace Popups
