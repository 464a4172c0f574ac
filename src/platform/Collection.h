#pragma once

#include <memory>
#include <vector>

#include "platform/Variant.h"

namespace platform {

// An ordered list of values. Positions here are 0-based.
class Collection {
  public:
    static CollectionRef create() { return std::make_shared<Collection>(); }

    int count() const { return static_cast<int>(items_.size()); }
    // The item at the position, or nil outside the list.
    Variant item(int index) const;
    void append(const Variant& value) { items_.push_back(value); }
    const std::vector<Variant>& items() const { return items_; }

  private:
    std::vector<Variant> items_;
};

}  // namespace platform
