#include "platform/ui/PopupMenu.h"

namespace ui {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_ || index == index_) return;
        index_ = index;
        Event_Change();
    });
}

void PopupMenu::sync() {
    quiet_ = true;
    setCurrentIndex(index_);
    quiet_ = false;
}

void PopupMenu::addRow(const QString& text) {
    quiet_ = true;
    addItem(text);
    quiet_ = false;
    sync();
}

void PopupMenu::addRows(const QStringList& texts) {
    for (const QString& t : texts) addRow(t);
}

void PopupMenu::insertRow(int index, const QString& text) {
    quiet_ = true;
    insertItem(index, text);
    quiet_ = false;
    if (index_ >= index) ++index_;
    sync();
}

void PopupMenu::removeRow(int index) {
    if (index < 0 || index >= count()) return;
    quiet_ = true;
    removeItem(index);
    quiet_ = false;
    if (index_ == index)
        index_ = -1;
    else if (index_ > index)
        --index_;
    sync();
}

void PopupMenu::setListIndex(int index) {
    if (index < -1 || index >= count()) return;
    if (index == index_) return;
    index_ = index;
    sync();
    Event_Change();
}

}  // namespace ui
