#include "statusbar/IconTint.h"

#include "platform/Graphics.h"

namespace IconTint {

void paint(platform::Picture& target, const platform::Picture& face, platform::Colour colour) {
    const int w = target.width();
    const int h = target.height();
    platform::Picture t(w, h);
    t.graphics().setForeColor(colour);
    t.graphics().fillRect(0, 0, w, h);
    t.mask()->graphics().drawPicture(face, 0, 0);
    platform::Graphics& g = target.graphics();
    g.setForeColor(0xFFFFFF);
    g.fillRect(0, 0, w, h);
    g.drawPicture(t, 0, 0);
}

std::shared_ptr<platform::Picture> silhouette(const platform::Picture& face) {
    auto selected = std::make_shared<platform::Picture>(face.width(), face.height());
    platform::Graphics& mg = selected->mask()->graphics();
    mg.clearRect(0, 0, face.width(), face.height());
    mg.drawPicture(face, 0, 0);
    return selected;
}

}  // namespace IconTint
