/*
 * Bounds-checked access: a negative or too large index yields a default Variant.
 */
#include "platform/Collection.h"

namespace platform {

Variant Collection::item(int index) const {
    if (index < 0 || index >= count()) return Variant();
    return items_[index];
}

}  // namespace platform
