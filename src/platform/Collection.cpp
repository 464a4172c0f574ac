#include "platform/Collection.h"

namespace platform {

Variant Collection::item(int index) const {
    if (index < 0 || index >= count()) return Variant();
    return items_[index];
}

void Collection::insert(int index, const Variant& value) {
    if (index < 0) index = 0;
    if (index > count()) index = count();
    items_.insert(items_.begin() + index, value);
}

void Collection::setItem(int index, const Variant& value) {
    if (index >= 0 && index < count()) items_[index] = value;
}

void Collection::remove(int index) {
    if (index >= 0 && index < count()) items_.erase(items_.begin() + index);
}

CollectionRef Collection::deepCopy() const {
    auto copy = create();
    copy->items_.reserve(items_.size());
    for (const auto& v : items_) copy->items_.push_back(v.deepCopy());
    return copy;
}

}  // namespace platform
