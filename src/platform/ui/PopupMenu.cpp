/*
 * Keeps its own selected index beside Qt's current row, because Qt moves its row by itself when
 * rows come and go. Row edits run with quiet_ set, adjust index_, then push it back through sync;
 * a user's pick travels the other way, from Qt's signal into index_ and on to Event_Change.
 */
#include "platform/ui/PopupMenu.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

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
    // The selection follows its row: with row 2 selected, an insert at 1 makes it 3. With none
    // selected, -1 stays below a valid index.
    if (index_ >= index) ++index_;
    sync();
}

void PopupMenu::removeRow(int index) {
    if (index < 0 || index >= count()) return;
    quiet_ = true;
    removeItem(index);
    quiet_ = false;
    // Losing the selected row leaves none selected, and Change does not run for it.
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
    // Runs last, when index_ and Qt's row agree, so a handler may read the selection or set
    // another.
    Event_Change();
}

QString PopupMenu::shownText() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(opt.currentText, Qt::ElideRight, field.width());
}

void PopupMenu::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString shown = shownText();
    // Kept in step at each paint, so a row chosen by code or by the user is covered alike.
    const QString tip = shown == opt.currentText ? QString() : opt.currentText;
    if (toolTip() != tip) setToolTip(tip);
    opt.currentText = shown;
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void PopupMenu::showPopup() {
    // The open list shows whole rows, however narrow the closed pop-up is.
    QAbstractItemView* list = view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8);
    QComboBox::showPopup();
}

}  // namespace ui
