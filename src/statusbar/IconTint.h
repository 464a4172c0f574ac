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

// A face drawn for one screen scale with the pictures derived from it.
struct Faces {
    double scale = 1.0;
    std::shared_ptr<platform::Picture> image;
    std::shared_ptr<platform::Picture> selected;
    std::shared_ptr<platform::Picture> tinted;  // nullptr for a style that is not tinted
    platform::Colour tintedColour = 0;          // what the tinted copy shows: black at first
};
Faces derive(std::shared_ptr<platform::Picture> face, bool tintable, double scale);
// Brings the tinted copy to the colour; nothing is drawn when it already shows it.
void tint(Faces& faces, platform::Colour colour);

}  // namespace IconTint
