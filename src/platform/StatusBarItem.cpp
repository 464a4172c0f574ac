/*
 * Holds an item's length, image and tool tip and passes changes on to its strip. Until the item is
 * added, the setters only store their values, which addItem can then read from it.
 */
#include "platform/StatusBarItem.h"

#include "platform/StripBackend.h"

namespace platform {

StatusBarItem::StatusBarItem() : strip_(StripBackend::current()) {}

StatusBarItem::~StatusBarItem() {
    if (created_) strip_->removeItem(this);
}

bool StatusBarItem::addToBar(double length) {
    return create(false, length);
}

bool StatusBarItem::addAtRightEnd(double length) {
    return create(true, length);
}

bool StatusBarItem::create(bool right, double length) {
    // A second add, at either end, fails and leaves the first side and length untouched.
    if (created_) return false;
    right_ = right;
    length_ = length;
    // Set before addItem, so a strip that asks for the frame during that call isn't answered with
    // 0.
    created_ = true;
    strip_->addItem(this);
    return true;
}

void StatusBarItem::setLength(double length) {
    if (length == length_) return;
    length_ = length;
    if (created_) strip_->itemLengthChanged(this);
}

void StatusBarItem::setImage(const QImage& image) {
    // A null image stays null through the conversion, which clears the picture.
    image_ = image.format() == QImage::Format_ARGB32_Premultiplied
                 ? image
                 : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (created_) strip_->itemImageChanged(this);
}

void StatusBarItem::setToolTip(const QString& text) {
    toolTip_ = text;
    if (created_) strip_->itemToolTipChanged(this);
}

int StatusBarItem::Left() const {
    return created_ ? strip_->frameOf(this).left() : 0;
}

int StatusBarItem::Top() const {
    return created_ ? strip_->frameOf(this).top() : 0;
}

int StatusBarItem::Width() const {
    return created_ ? strip_->frameOf(this).width() : 0;
}

int StatusBarItem::Height() const {
    return created_ ? strip_->frameOf(this).height() : 0;
}

}  // namespace platform
