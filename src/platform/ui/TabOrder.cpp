#include "platform/ui/TabOrder.h"

#include <QGroupBox>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Things whose tops lie closer than this stand on one row.
constexpr int kRowSlack = 10;

// Takes Tab focus itself, and is no part of a control that does (the field of a combo box).
bool isTabStop(const QWidget* w, const QWidget* root) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow()) return false;
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (p->focusPolicy() & Qt::TabFocus) return false;
    return true;
}

// A box with the controls it covers, or one control standing on its own.
struct Item {
    QRect place;  // in root
    std::vector<QWidget*> controls;
};

// Row after row from the top, each row from the left; a row ends at the first thing that
// stands lower than the row's first one by the slack.
template <class T, class PlaceOf>
void readingOrder(std::vector<T>& things, PlaceOf placeOf) {
    std::stable_sort(things.begin(), things.end(),
                     [&](const T& a, const T& b) { return placeOf(a).top() < placeOf(b).top(); });
    for (size_t start = 0; start < things.size();) {
        size_t end = start + 1;
        while (end < things.size() &&
               placeOf(things[end]).top() - placeOf(things[start]).top() < kRowSlack)
            ++end;
        std::stable_sort(things.begin() + start, things.begin() + end, [&](const T& a, const T& b) {
            return placeOf(a).left() < placeOf(b).left();
        });
        start = end;
    }
}

QRect placeIn(const QWidget* w, const QWidget* root) {
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

}  // namespace

void orderTabsByPlace(QWidget* root) {
    if (!root) return;
    std::vector<Item> items;
    for (const QGroupBox* g : root->findChildren<QGroupBox*>())
        items.push_back({placeIn(g, root), {}});
    const size_t boxCount = items.size();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!isTabStop(w, root)) continue;
        const QRect place = placeIn(w, root);
        auto box = std::find_if(items.begin(), items.begin() + boxCount,
                                [&](const Item& b) { return b.place.contains(place.center()); });
        if (box != items.begin() + boxCount)
            box->controls.push_back(w);
        else
            items.push_back({place, {w}});
    }
    readingOrder(items, [](const Item& i) { return i.place; });
    QWidget* previous = nullptr;
    for (Item& item : items) {
        readingOrder(item.controls, [root](const QWidget* w) { return placeIn(w, root); });
        for (QWidget* w : item.controls) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

}  // namespace ui
