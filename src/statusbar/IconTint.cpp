#include "statusbar/IconTint.h"

#include <QImage>
#include <algorithm>

#include "platform/Graphics.h"

namespace IconTint {

void paint(platform::Picture& target, const platform::Picture& face, platform::Colour colour) {
    // Worked out per pixel from the face's colour plane alone: its mask stays the target's, so
    // a soft edge is not darkened twice, and black gives a grey face back exactly.
    QImage& out = target.plane();
    const QImage& in = face.plane();
    const int w = std::min(out.width(), in.width());
    const int h = std::min(out.height(), in.height());
    const int channel[3] = {int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF),
                            int(colour & 0xFF)};
    for (int y = 0; y < h; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int dark = 255 - platform::Picture::maskGreyOf(src[x] & 0xFFFFFFu);
            int mixed[3];
            for (int c = 0; c < 3; ++c)
                mixed[c] = (255 * (255 - dark) + channel[c] * dark + 127) / 255;
            dst[x] = qRgb(mixed[0], mixed[1], mixed[2]);
        }
    }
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
    // The cache starts as the black tint, so a colour never set and Black chosen later are one
    // drawing.
    if (tintable) {
        f.tinted = f.image->scaleImageAndMask(f.image->width(), f.image->height(), false);
        paint(*f.tinted, *f.image, f.tintedColour);
    }
    f.selected = silhouette(*f.image);
    return f;
}

void tint(Faces& faces, platform::Colour colour) {
    if (colour == faces.tintedColour || !faces.tinted) return;
    faces.tintedColour = colour;
    paint(*faces.tinted, *faces.image, colour);
}

}  // namespace IconTint
