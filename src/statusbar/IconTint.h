#pragma once

#include <memory>

#include "platform/Picture.h"

// Derived faces shared by the clock and calendar styles.
namespace IconTint {

// The tint: the face's grey levels become the opacity of the colour over white, so black parts
// take the full colour and white stays white.
void paint(platform::Picture& target, const platform::Picture& face, platform::Colour colour);

// The highlighted silhouette: a white picture whose mask is the face drawn over a clear mask.
std::shared_ptr<platform::Picture> silhouette(const platform::Picture& face);

}  // namespace IconTint
