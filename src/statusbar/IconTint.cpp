#include "statusbar/IconTint.h"

#include "platform/Graphics.h"

namespace IconTint {

void paint(platform::Picture& target, const platform::Picture& face, platform::Colour colour) {
    const int w = target.width();
    const int h = target.height();
    platform::Picture t(w, h, 32, target.scale());
    t.graphics().setForeColor(colour);
    t.graphics().fillRect(0, 0, w, h);
    t.mask()->graphics().drawPicture(face, 0, 0);
    platform::Graphics& g = target.graphics();
    g.setForeColor(0xFFFFFF);
    g.fillRect(0, 0, w, h);
    g.drawPicture(t, 0, 0);
}

std::shared_ptr<platform::Picture> silhouette(const platform::Picture& face) {
    auto selected =
        std::make_shared<platform::Picture>(face.width(), face.height(), 32, face.scale());
    platform::Graphics& mg = selected->mask()->graphics();
    mg.clearRect(0, 0, face.width(), face.height());
    mg.drawPicture(face, 0, 0);
    return selected;
}

Faces derive(std::shared_ptr<platform::Picture> face, bool tintable, double scale) {
    Faces f;
    f.scale = scale;
    f.image = std::move(face);
    if (tintable) f.tinted = f.image->scaleImageAndMask(f.image->width(), f.image->height(), false);
    f.selected = silhouette(*f.image);
    return f;
}

void tint(Faces& faces, platform::Colour colour) {
    if (colour == faces.tintedColour || !faces.tinted) return;
    faces.tintedColour = colour;
    paint(*faces.tinted, *faces.image, colour);
}

}  // namespace IconTint
