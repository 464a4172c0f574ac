#include "statusbar/StatusProxy.h"

#include "platform/Keyboard.h"
#include "statusbar/HoverTimer.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusItem.h"

StatusProxy::StatusProxy(bool right) : right(right) {
    if (right)
        addAtRightEnd(0);
    else
        addToBar(0);
    clearImage();
}

StatusProxy::~StatusProxy() = default;

void StatusProxy::collapse() {
    setLength(0);
}

int StatusProxy::getWidth() const {
    return item ? item->getWidth() + 8 : 0;
}

void StatusProxy::setImage() {
    StatusBarItem::setImage(item->getCachedImage());
}

void StatusProxy::clearImage() {
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    StatusBarItem::setImage(blank);
}

void StatusProxy::setItem(const std::shared_ptr<StatusItem>& newItem) {
    if (newItem == item) return;
    // An element that has already moved on to another slot keeps its new link.
    if (item && item->getProxy().get() == this) item->setProxy(nullptr);
    item = newItem;
    if (item) {
        item->setProxy(shared_from_this());
        visible = true;
        setImage();
        takeLength(getWidth());
    } else {
        visible = false;
        clearImage();
        takeLength(0);
    }
}

void StatusProxy::setVisible(bool v) {
    if (visible == v) return;
    visible = v;
    if (visible && item) {
        setImage();
        takeLength(getWidth());
    } else {
        clearImage();
        takeLength(0);
    }
}

void StatusProxy::setExpanded(bool e, const std::shared_ptr<StatusProxy>& other) {
    if (expanded == e) return;
    expanded = e;
    expandedBy = expanded ? other : nullptr;
    takeLength(getExpandedWidth());
}

int StatusProxy::getExpandedWidth() const {
    int extra = 0;
    if (expanded)
        if (auto other = expandedBy.lock()) extra = other->getWidth();
    return getWidth() + extra;
}

void StatusProxy::refresh() {
    if (!visible || !item) return;
    setImage();
    setToolTip(item->getTooltipText());
    // A clock tick during a drag must not close the drop gap of the widened slot.
    takeLength(getExpandedWidth());
    // After the length, so a highlight that changes width lines up with the slot's new frame.
    if (selected) StatusBar::updateOverlay();
}

void StatusProxy::takeLength(int length) {
    if (length == Length()) return;
    setLength(length);
    // The open selection follows what lies under the pointer, and this slot just moved it.
    if (const auto& hover = StatusBar::state().tmr) hover->wake();
}

void StatusProxy::refreshTooltip() {
    if (!visible || !item) return;
    setToolTip(item->getTooltipText());
}

std::shared_ptr<StatusWindow> StatusProxy::getWindow(bool flag) {
    return item ? item->getWin(flag) : nullptr;
}

void StatusProxy::Event_Action() {
    auto self = shared_from_this();
    if (StatusBar::isSelected())
        StatusBar::setSelected(false, self);
    else if (platform::Keyboard::current().ctrlKeyDown())
        StatusBar::beginDrag(self);
    else
        StatusBar::setSelected(true, self);
}

void StatusProxy::Event_DoubleAction() {
    Event_Action();
}
