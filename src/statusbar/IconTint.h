#pragma once

#include "platform/Picture.h"

// The tint shared by the clock and calendar styles: the face's grey levels become the
// opacity of the colour over white, so black parts take the full colour and white stays white.
namespace IconTint {

void paint(platform::Picture& target, const platform::Picture& face, platform::Colour colour);

}  // namespace IconTint
