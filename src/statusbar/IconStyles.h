#pragma once

struct IconStyleRegistry;

// The six clock and four calendar icon styles, in the order and under the names the
// settings' style numbers refer to (style n at index n - 1).
namespace IconStyles {
void registerAll(IconStyleRegistry& registry);
}
