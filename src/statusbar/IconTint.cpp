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

}  // namespace IconTint
