/*
 * Keeps a picture's pixels in one RGB32 plane, with an optional second picture as its mask, and
 * turns the pair into one premultiplied image when Qt is to show it. Callers work in logical
 * pixels; deviceLength() turns these into plane pixels, and the plane's device pixel ratio is the
 * one record of the scale. Transformations leave their source alone and fill a new picture,
 * treating both planes alike so that they stay aligned. Code that writes a plane which may already
 * have been converted must call changed(), because toImage() compares version numbers, not pixels.
 */
#include "platform/Picture.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/Graphics.h"

namespace platform {

namespace {
// Halves round away from zero, so at scale 1.5 the logical positions 0, 1, 2, 3 fall on device
// pixels 0, 2, 3, 5. Code that covers a block takes its end from the next position, not from a
// rounded width, so neighbouring blocks neither overlap nor leave a gap.
int deviceLength(int logical, double scale) {
    return scale == 1.0 ? logical : static_cast<int>(std::lround(logical * scale));
}

// A plane of the given logical size for the scale.
QImage newPlane(int width, int height, QRgb fill, double scale = 1.0) {
    QImage image(std::max(0, deviceLength(width, scale)), std::max(0, deviceLength(height, scale)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

// The plane resampled to w x h device pixels, labelled with the given scale.
QImage scaledPlane(const QImage& plane, int w, int h, bool smooth, double scale = 1.0) {
    QImage out;
    if (plane.size() == QSize(w, h)) {
        out = plane.copy();
    } else if (w <= 0 || h <= 0 || plane.isNull()) {
        return newPlane(w, h, 0xFFFFFFFF);
    } else {
        // Whatever format the resampling gives, the result goes back to RGB32, since the loops
        // here read each row as QRgb values.
        out = plane
                  .scaled(w, h, Qt::IgnoreAspectRatio,
                          smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    }
    out.setDevicePixelRatio(scale);
    return out;
}
}  // namespace

// A scale of zero or less counts as 1, so the later divisions by scale() are sound.
Picture::Picture(int width, int height, int /*depth*/, double scale)
    : image_(newPlane(width, height, 0xFFFFFFFF, scale > 0 ? scale : 1.0)) {
    changed();
}

void Picture::changed() {
    // Never 0, the version of "no image made yet" and of "no mask".
    static uint64_t next = 0;
    version_ = ++next;
}

// Undoes deviceLength(): 3 logical pixels at 1.5 are stored as 5, and 5 / 1.5 = 3.33 gives 3
// again. That holds for scales of 1 and above; at 0.5 a width of 3 is stored as 2 and reads back
// as 4.
int Picture::width() const {
    const double s = scale();
    return s == 1.0 ? image_.width() : static_cast<int>(std::lround(image_.width() / s));
}

int Picture::height() const {
    const double s = scale();
    return s == 1.0 ? image_.height() : static_cast<int>(std::lround(image_.height() / s));
}

int Picture::toDevice(int logical) const {
    return deviceLength(logical, scale());
}

// The drawing context and the converted image are not copied: the copy makes its own when first
// asked.
Picture::Picture(const Picture& other)
    : image_(other.image_.copy()),
      mask_(other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr) {
    changed();
}

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    image_ = other.image_.copy();
    mask_ = other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr;
    graphics_.reset();  // a new size needs a new drawing area
    changed();
    return *this;
}

// Defined here, where Graphics is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Picture::~Picture() = default;

// Made on first use and bound to this picture. Assignment and setScale() destroy it, so a
// reference obtained before either must not be used afterwards.
Graphics& Picture::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>(this);
    return *graphics_;
}

Picture* Picture::mask(bool create) {
    if (!mask_ && create) {
        mask_ = std::make_unique<Picture>(width(), height(), 32, scale());
        mask_->image_.fill(0xFF000000);
        mask_->changed();
    }
    return mask_.get();
}

void Picture::setMask(const Picture* m) {
    changed();
    if (!m) {
        mask_.reset();
        return;
    }
    // The new mask is finished before the old one is released, so m may be this picture's present
    // mask.
    auto fresh = std::make_unique<Picture>(width(), height(), 32, scale());
    fresh->image_.fill(0xFF000000);
    {
        QPainter p(&fresh->image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, m->image_);
    }
    fresh->changed();
    mask_ = std::move(fresh);
}

Colour Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const QPoint d(toDevice(x), toDevice(y));
    // Rounding can step past the plane at scales below 1: a plane 1 pixel wide at 0.5 counts as 2
    // logical pixels, and x = 1 maps to device pixel 1, which does not exist.
    if (!image_.valid(d)) return 0;
    return image_.pixel(d) & 0xFFFFFFu;
}

void Picture::setPixel(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    changed();
    const QRgb v = 0xFF000000u | (c & 0xFFFFFFu);
    if (scale() == 1.0) {
        image_.setPixel(x, y, v);
        return;
    }
    // QRect takes inclusive corners, hence the - 1. Clipping matters when the plane is no whole
    // number of blocks: 3 device pixels at scale 2 count as 2 logical ones, and the block of x = 1
    // would be pixels 2 to 3, of which only 2 exists.
    const QRect block =
        QRect(QPoint(toDevice(x), toDevice(y)), QPoint(toDevice(x + 1) - 1, toDevice(y + 1) - 1))
            .intersected(image_.rect());
    for (int dy = block.top(); dy <= block.bottom(); ++dy)
        for (int dx = block.left(); dx <= block.right(); ++dx) image_.setPixel(dx, dy, v);
}

int Picture::maskGrey(int x, int y) const {
    if (!mask_) return 0;
    return maskGreyOf(mask_->pixel(x, y));
}

// The weights add up to 1000 and the 500 rounds to nearest, so a grey comes back unchanged, while
// pure red (255, 0, 0) gives 76745 / 1000 = 76.
int Picture::maskGreyOf(Colour c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

std::shared_ptr<Picture> Picture::scaleImageAndMask(int w, int h, bool antiAlias) const {
    const double s = scale();
    const int dw = std::max(0, toDevice(w)), dh = std::max(0, toDevice(h));
    // An empty picture serves as a shell whose planes are put in directly. No changed() is needed,
    // as it has no converted image yet that could be out of date.
    auto out = std::make_shared<Picture>(0, 0);
    out->image_ = scaledPlane(image_, dw, dh, antiAlias, s);
    if (mask_) {
        out->mask_ = std::make_unique<Picture>(0, 0);
        out->mask_->image_ = scaledPlane(mask_->image_, dw, dh, antiAlias, s);
    }
    return out;
}

void Picture::setScale(double scale) {
    if (scale <= 0) return;
    image_.setDevicePixelRatio(scale);
    if (mask_) mask_->image_.setDevicePixelRatio(scale);
    graphics_.reset();  // its drawing area is in logical pixels
    if (mask_) mask_->graphics_.reset();
}

std::shared_ptr<Picture> Picture::atScale(double scale) const {
    if (scale <= 0) scale = 1.0;
    // Worked out from the logical size, not from the present plane: a 3x plane of 30 pixels is 10
    // logical pixels wide and becomes 20 at scale 2.
    const int dw = std::max(0, deviceLength(width(), scale));
    const int dh = std::max(0, deviceLength(height(), scale));
    auto out = std::make_shared<Picture>(0, 0);
    out->image_ = scaledPlane(image_, dw, dh, true, scale);
    if (mask_) {
        out->mask_ = std::make_unique<Picture>(0, 0);
        out->mask_->image_ = scaledPlane(mask_->image_, dw, dh, true, scale);
    }
    return out;
}

std::shared_ptr<Picture> Picture::clone() const {
    return std::make_shared<Picture>(*this);
}

std::shared_ptr<Picture> Picture::invert(int left, int top, int w, int h) const {
    auto out = clone();
    const QRect r = QRect(QPoint(toDevice(left), toDevice(top)),
                          QPoint(toDevice(left + w) - 1, toDevice(top + h) - 1))
                        .intersected(out->image_.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out->image_.scanLine(y));
        // The XOR turns each channel c into 255 - c (32 becomes 223) and leaves the top byte at
        // 0xFF, as RGB32 expects.
        for (int x = r.left(); x <= r.right(); ++x) line[x] ^= 0x00FFFFFFu;
    }
    return out;
}

std::shared_ptr<Picture> Picture::hMirror() const {
    auto out = clone();
    out->image_ = image_.mirrored(true, false);
    if (mask_) out->mask_->image_ = mask_->image_.mirrored(true, false);
    return out;
}

std::shared_ptr<Picture> Picture::rotate90() const {
    QTransform quarter;
    // With y pointing down, a positive angle turns clockwise; width and height change places.
    quarter.rotate(90);
    auto out = std::make_shared<Picture>(0, 0);
    out->image_ = image_.transformed(quarter).convertToFormat(QImage::Format_RGB32);
    if (mask_) {
        out->mask_ = std::make_unique<Picture>(0, 0);
        out->mask_->image_ =
            mask_->image_.transformed(quarter).convertToFormat(QImage::Format_RGB32);
    }
    return out;
}

std::shared_ptr<Picture> Picture::open(const QString& path) {
    // Our pictures are PNG files whatever their names end in. Naming the format spares Qt
    // loading each of its image plugins to ask whether it knows the file, which at start-up
    // takes longer than drawing the whole strip; any other file is still recognised from its
    // content.
    QImageReader png(path, "png");
    png.setAutoDetectImageFormat(false);
    png.setAutoTransform(false);
    if (QImage image = png.read(); !image.isNull()) return fromImage(image);
    // A fresh reader starts the file again from its beginning. If this one fails too, its null
    // image becomes the nullptr that open() returns.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return fromImage(reader.read());
}

std::shared_ptr<Picture> Picture::fromImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    auto out = std::make_shared<Picture>(0, 0);
    if (!image.hasAlphaChannel()) {
        out->image_ = image.convertToFormat(QImage::Format_RGB32);
        return out;
    }
    // Straight rather than premultiplied alpha, so the colour plane receives the full colour of a
    // half-transparent pixel, not one already darkened by its opacity.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    out->image_ = newPlane(argb.width(), argb.height(), 0xFFFFFFFF);
    QImage maskPlane = newPlane(argb.width(), argb.height(), 0xFF000000);
    bool translucent = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* colour = reinterpret_cast<QRgb*>(out->image_.scanLine(y));
        auto* grey = reinterpret_cast<QRgb*>(maskPlane.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(src[x]);
            // A fully transparent pixel has no colour worth keeping; white is what a new
            // picture holds.
            colour[x] = a == 0 ? 0xFFFFFFFFu : (src[x] | 0xFF000000u);
            // Alpha 64 is stored as grey 191, and convert() gets 255 - 191 = 64 back exactly.
            const int v = 255 - a;
            grey[x] = qRgb(v, v, v);
            translucent = translucent || a != 255;
        }
    }
    // A format with an alpha channel may still hold only opaque pixels; then the mask plane is
    // dropped and later conversions need not read one.
    if (translucent) {
        out->mask_ = std::make_unique<Picture>(0, 0);
        out->mask_->image_ = maskPlane;
    }
    return out;
}

QImage Picture::toImage() const {
    return toImage(*this, mask_.get());
}

// The result is kept in the colour picture, even though it is const, for one mask at a time:
// alternating between two masks converts at every call. Since no two pictures share a version
// number, exchanging one mask for another is noticed without comparing addresses.
QImage Picture::toImage(const Picture& colour, const Picture* mask) {
    const uint64_t maskVersion = mask ? mask->version_ : 0;
    if (colour.convertedVersion_ != colour.version_ ||
        colour.convertedMaskVersion_ != maskVersion || colour.converted_.isNull()) {
        colour.converted_ = convert(colour, mask);
        colour.convertedVersion_ = colour.version_;
        colour.convertedMaskVersion_ = maskVersion;
    }
    return colour.converted_;
}

QImage Picture::convert(const Picture& colour, const Picture* mask) {
    const QImage& src = colour.image_;
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < src.height(); ++y) {
        const auto* c = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        const QRgb* m = nullptr;
        // Planes are matched by device pixel from the top left, without scaling; rows below the
        // mask's end keep m null and so come out opaque.
        if (mask && y < mask->image_.height())
            m = reinterpret_cast<const QRgb*>(mask->image_.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a =
                (m && x < mask->image_.width()) ? 255 - maskGreyOf(m[x] & 0xFFFFFFu) : 255;
            // Grey 127 gives alpha 128, and a red of 200 is then stored as 100.
            o[x] = qPremultiply(qRgba(qRed(c[x]), qGreen(c[x]), qBlue(c[x]), a));
        }
    }
    // Without the ratio Qt would draw a 2x picture at twice its logical size.
    out.setDevicePixelRatio(src.devicePixelRatio());
    return out;
}

}  // namespace platform
