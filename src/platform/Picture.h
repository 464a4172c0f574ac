#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

class Graphics;

// A colour 0xRRGGBB: red in bits 16-23, green in 8-15, blue in 0-7.
using Colour = uint32_t;

// A picture as the program draws it: a 32-bit colour plane and, optionally, a separate grey
// mask plane of the same size in which black is opaque and white transparent (opacity =
// 255 - grey). The two planes stay apart so that the alpha-from-two-renderings step can read
// and write each on its own; only toImage() combines them, at the edge where Qt shows them.
//
// The mask is itself a Picture, so it is drawn into with its own Graphics. A coloured pixel
// in a mask counts as its luminance (maskGreyOf); that one rule is used wherever a mask is
// read.
class Picture {
  public:
    // A new picture starts white and without a mask. The depth is accepted for symmetry with
    // the callers' text; every plane is 32 bits deep. A scale above 1 makes a picture for a
    // scaled screen: it keeps its size in logical pixels, and its planes hold that many device
    // pixels more, so that text drawn into it is as sharp as the screen.
    Picture(int width, int height, int depth = 32, double scale = 1.0);
    // Copies are deep: colour plane and mask.
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    ~Picture();

    // The size in logical pixels; the planes hold scale() times as many.
    int width() const;
    int height() const;
    double scale() const { return image_.devicePixelRatio(); }
    // A logical length as whole device pixels of this picture.
    int toDevice(int logical) const;

    // The picture's own drawing context. It is the same object at every call, so colour,
    // pen and font settings made through it persist, as callers expect.
    Graphics& graphics();

    // The mask plane. With create true a missing mask is made, all black (opaque), so that
    // creating it never changes how the picture looks. With create false nullptr when none.
    Picture* mask(bool create = true);
    bool hasMask() const { return mask_ != nullptr; }
    // Replaces the mask by a copy of the colour plane of m, drawn at (0, 0) over an opaque
    // mask of this picture's size; nullptr removes the mask.
    void setMask(const Picture* m);

    // Pixel access: 0xRRGGBB of the colour plane, in logical pixels (a scaled picture reads the
    // first device pixel of the block and writes the whole block). Outside the picture pixel()
    // gives 0 and setPixel() does nothing.
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour c);
    // Grey level of the mask at (x, y): 0 (opaque) when there is no mask.
    int maskGrey(int x, int y) const;
    // The mask rule for any colour: its luminance, 0..255; exact for greys.
    static int maskGreyOf(Colour c);

    // Direct access to the colour plane (QImage::Format_RGB32) for pixel loops; its pixels are
    // device pixels. Taking the plane to write counts as a change of the picture: what is
    // drawn through the reference must be drawn before the picture is next turned into an
    // image.
    QImage& plane() {
        changed();
        return image_;
    }
    const QImage& plane() const { return image_; }

    // A new picture of w x h holding this picture and its mask resampled: each target pixel
    // copies a source pixel without antiAlias, averaged (area-weighted) with it. The result
    // keeps this picture's scale.
    std::shared_ptr<Picture> scaleImageAndMask(int w, int h, bool antiAlias) const;
    // Takes the planes' pixels as device pixels of the given scale: a picture read from a file
    // drawn for a 2x screen becomes a 2x picture of half its pixel size. Nothing is resampled.
    void setScale(double scale);
    // A copy of the same logical size at another scale, its planes resampled (averaged where
    // they shrink): how a scale without a drawing of its own is made from the nearest larger.
    std::shared_ptr<Picture> atScale(double scale) const;
    std::shared_ptr<Picture> clone() const;
    // A copy in which every channel c of the given rectangle (in logical pixels) becomes
    // 255 - c; the mask is copied unchanged.
    std::shared_ptr<Picture> invert(int left, int top, int w, int h) const;
    // Mirrored left to right, picture and mask.
    std::shared_ptr<Picture> hMirror() const;
    // Turned a quarter clockwise (the top row becomes the right column), picture and mask.
    std::shared_ptr<Picture> rotate90() const;

    // Reads a picture file by its content (a ".pct" name may hold PNG data). A file with
    // transparent pixels gives a mask of 255 - alpha; fully opaque data gives no mask.
    // nullptr when the file is missing or unreadable.
    static std::shared_ptr<Picture> open(const QString& path);
    // The same conversion from an image in memory; nullptr for a null image.
    static std::shared_ptr<Picture> fromImage(const QImage& image);

    // Premultiplied ARGB with alpha = 255 - mask grey (opaque without a mask). The image is
    // made once and kept until the picture or its mask changes, so drawing a picture again
    // (the Resources pictures at every render) does not convert it again.
    QImage toImage() const;
    // The same for a colour plane and a separate mask picture (nullptr: opaque). A mask of
    // another size counts as opaque where it does not reach.
    static QImage toImage(const Picture& colour, const Picture* mask);

  private:
    // Every change gives the picture a number no picture had before.
    void changed();
    static QImage convert(const Picture& colour, const Picture* mask);

    QImage image_;
    std::unique_ptr<Picture> mask_;
    std::unique_ptr<Graphics> graphics_;
    uint64_t version_ = 0;
    // The image last made, and the versions of the picture and of the mask it was made from.
    mutable QImage converted_;
    mutable uint64_t convertedVersion_ = 0;
    mutable uint64_t convertedMaskVersion_ = 0;
};

}  // namespace platform
