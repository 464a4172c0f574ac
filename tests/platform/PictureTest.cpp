#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"

using platform::Colour;
using platform::Picture;

namespace {

// The set of pixels that differ from white, as their bounding box and count.
struct Painted {
    QRect box;
    int count = 0;
};

Painted painted(const Picture& p) {
    Painted r;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.pixel(x, y) != 0xFFFFFF) {
                r.box = r.box.united(QRect(x, y, 1, 1));
                ++r.count;
            }
    return r;
}

void writePng(const QString& path, const QImage& image) {
    ASSERT_TRUE(image.save(path, "PNG"));
}

}  // namespace

TEST(PictureTest, NewPictureIsWhiteWithoutMaskAndACreatedMaskIsOpaque) {
    Picture p(5, 3);
    EXPECT_EQ(p.width(), 5);
    EXPECT_EQ(p.height(), 3);
    EXPECT_EQ(p.pixel(4, 2), 0xFFFFFFu);
    EXPECT_EQ(p.mask(false), nullptr);
    EXPECT_EQ(p.maskGrey(0, 0), 0);
    ASSERT_NE(p.mask(true), nullptr);
    EXPECT_EQ(p.mask(true), p.mask(false));  // one mask, made once
    EXPECT_EQ(p.maskGrey(2, 1), 0);
    EXPECT_EQ(qAlpha(p.toImage().pixel(2, 1)), 255);
}

TEST(PictureTest, MaskRuleIsLuminanceAndExactForGreys) {
    EXPECT_EQ(Picture::maskGreyOf(0x000000), 0);
    EXPECT_EQ(Picture::maskGreyOf(0xFFFFFF), 255);
    EXPECT_EQ(Picture::maskGreyOf(0x333333), 0x33);
    EXPECT_EQ(Picture::maskGreyOf(0xFF0000), 76);
    // The rule is the one every reader uses: the mask plane and the shown image agree.
    Picture p(1, 1);
    p.mask()->setPixel(0, 0, 0xFF0000);
    EXPECT_EQ(p.maskGrey(0, 0), 76);
    EXPECT_EQ(qAlpha(p.toImage().pixel(0, 0)), 255 - 76);
}

TEST(PictureTest, BlockPenHangsDownRightOfEveryPointOfTheLine) {
    struct Case {
        int x1, y1, x2, y2, pw, ph;
        QRect box;
        int count;
    };
    const Case cases[] = {
        {2, 2, 2, 2, 1, 1, QRect(2, 2, 1, 1), 1},          // a point
        {2, 2, 5, 2, 4, 4, QRect(2, 2, 7, 4), 28},         // horizontal, 4 x 4 pen
        {3, 6, 3, 1, 2, 2, QRect(3, 1, 2, 7), 14},         // vertical, drawn upwards
        {0, 0, 3, 3, 2, 2, QRect(0, 0, 5, 5), 4 + 3 * 3},  // diagonal: blocks overlap
        {1, 1, 4, 4, 0, 2, QRect(), 0},                    // no pen, no line
    };
    for (const Case& c : cases) {
        Picture p(12, 12);
        auto& g = p.graphics();
        g.setPenWidth(c.pw);
        g.setPenHeight(c.ph);
        g.drawLine(c.x1, c.y1, c.x2, c.y2);
        const Painted r = painted(p);
        EXPECT_EQ(r.box, c.box) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(r.count, c.count) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(PictureTest, RectanglesAndOvalsFillExactlyTheirBox) {
    Picture p(20, 20);
    auto& g = p.graphics();
    g.setForeColor(0x123456);
    g.fillRect(2, 3, 4, 5);
    EXPECT_EQ(painted(p).box, QRect(2, 3, 4, 5));
    EXPECT_EQ(p.pixel(2, 3), 0x123456u);
    g.clearRect(0, 0, 20, 20);
    EXPECT_EQ(painted(p).count, 0);

    // A 4 x 4 oval is the block without its corners.
    g.fillOval(10, 10, 4, 4);
    const Painted dot = painted(p);
    EXPECT_EQ(dot.box, QRect(10, 10, 4, 4));
    EXPECT_EQ(dot.count, 12);
    EXPECT_EQ(p.pixel(10, 10), 0xFFFFFFu);

    Picture big(68, 68);
    big.graphics().fillOval(1, 1, 66, 66);
    EXPECT_EQ(painted(big).box, QRect(1, 1, 66, 66));

    Picture frame(10, 10);
    frame.graphics().setPenWidth(2);
    frame.graphics().setPenHeight(2);
    frame.graphics().drawRect(1, 1, 8, 8);
    EXPECT_EQ(painted(frame).count, 8 * 8 - 4 * 4);
}

TEST(PictureTest, DrawPictureCompositesThroughTheSourceMask) {
    Picture src(4, 1);
    src.graphics().setForeColor(0xFF0000);
    src.graphics().fillRect(0, 0, 4, 1);
    auto* m = src.mask();
    m->setPixel(0, 0, 0x000000);  // opaque
    m->setPixel(1, 0, 0xFFFFFF);  // transparent
    m->setPixel(2, 0, 0x808080);  // about half
    m->setPixel(3, 0, 0x000000);

    Picture dst(6, 1);
    dst.graphics().setForeColor(0x0000FF);
    dst.graphics().fillRect(0, 0, 6, 1);
    dst.graphics().drawPicture(src, 1, 0);
    EXPECT_EQ(dst.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(dst.pixel(2, 0), 0x0000FFu);
    const Colour half = dst.pixel(3, 0);
    EXPECT_NEAR(int(half >> 16), 127, 3);
    EXPECT_NEAR(int(half & 0xFF), 128, 3);
    EXPECT_EQ(dst.pixel(4, 0), 0xFF0000u);
    EXPECT_FALSE(dst.hasMask());  // drawing never touches the target's mask
}

// A picture is turned into an image for Qt once and kept: the same image comes back (the same
// pixels in memory, not made again) until the picture or its mask is drawn into, and then it
// shows the change.
TEST(PictureTest, APictureIsConvertedOnceAndKeptUntilItChanges) {
    Picture p(4, 4);
    const QImage first = p.toImage();
    EXPECT_EQ(p.toImage().constBits(), first.constBits());
    Picture target(4, 4);
    target.graphics().drawPicture(p, 0, 0);
    EXPECT_EQ(p.toImage().constBits(), first.constBits());

    p.graphics().setForeColor(0x102030);
    p.graphics().fillRect(0, 0, 1, 1);
    EXPECT_EQ(p.toImage().pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 255, 255));  // an image handed out stays as it was

    const QImage opaque = p.toImage();
    p.mask(true)->graphics().setForeColor(0xFFFFFF);
    p.mask()->graphics().fillRect(0, 0, 1, 1);
    EXPECT_EQ(qAlpha(p.toImage().pixel(0, 0)), 0);
    p.setPixel(1, 1, 0x000000);
    EXPECT_EQ(p.toImage().pixel(1, 1), qRgb(0, 0, 0));
    p.setMask(nullptr);
    EXPECT_EQ(qAlpha(p.toImage().pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255);

    // A separate mask is followed the same way.
    Picture colour(2, 1), mask(2, 1);
    EXPECT_EQ(qAlpha(Picture::toImage(colour, &mask).pixel(0, 0)), 0);
    mask.graphics().setForeColor(0x000000);
    mask.graphics().fillRect(0, 0, 1, 1);
    EXPECT_EQ(qAlpha(Picture::toImage(colour, &mask).pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(Picture::toImage(colour, nullptr).pixel(1, 0)), 255);
}

TEST(PictureTest, DrawingIntoTheMaskChangesOpacityOnly) {
    Picture p(4, 4);
    p.graphics().setForeColor(0x00FF00);
    p.graphics().fillRect(0, 0, 4, 4);
    auto& mg = p.mask()->graphics();
    mg.setForeColor(0xFFFFFF);
    mg.fillRect(0, 0, 2, 4);
    const QImage shown = p.toImage();
    EXPECT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown.pixel(0, 0), 0u);  // transparent, premultiplied to nothing
    EXPECT_EQ(shown.pixel(3, 0), 0xFF00FF00u);
    EXPECT_EQ(p.pixel(0, 0), 0x00FF00u);
}

TEST(PictureTest, ScaledDrawingCopiesWhenEnlargingAndAveragesWhenReducing) {
    Picture checker(2, 2);
    checker.setPixel(0, 0, 0x000000);
    checker.setPixel(1, 1, 0x000000);
    Picture up(4, 4);
    up.graphics().drawPicture(checker, 0, 0, 4, 4, 0, 0, 2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(up.pixel(x, y), ((x < 2) == (y < 2)) ? 0u : 0xFFFFFFu) << x << "," << y;

    Picture down(1, 1);
    down.graphics().drawPicture(checker, 0, 0, 1, 1, 0, 0, 2, 2);
    EXPECT_NEAR(int(down.pixel(0, 0) & 0xFF), 128, 2);

    // A source rectangle picks part of the picture: the lower-right cell alone.
    Picture part(3, 3);
    part.graphics().drawPicture(checker, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(painted(part).box, QRect(1, 1, 1, 1));
}

TEST(PictureTest, ScaleImageAndMaskResamplesBothPlanes) {
    Picture p(2, 1);
    p.setPixel(0, 0, 0x000000);
    p.mask()->setPixel(1, 0, 0xFFFFFF);
    auto sharp = p.scaleImageAndMask(8, 4, false);
    ASSERT_TRUE(sharp->hasMask());
    EXPECT_EQ(sharp->width(), 8);
    EXPECT_EQ(sharp->height(), 4);
    EXPECT_EQ(sharp->pixel(3, 3), 0u);
    EXPECT_EQ(sharp->pixel(4, 0), 0xFFFFFFu);
    EXPECT_EQ(sharp->maskGrey(3, 2), 0);
    EXPECT_EQ(sharp->maskGrey(4, 2), 255);

    auto smooth = p.scaleImageAndMask(1, 1, true);
    EXPECT_NEAR(smooth->maskGrey(0, 0), 128, 2);
    EXPECT_NEAR(int(smooth->pixel(0, 0) & 0xFF), 128, 2);

    auto same = p.scaleImageAndMask(2, 1, false);
    same->setPixel(0, 0, 0xFFFFFF);
    EXPECT_EQ(p.pixel(0, 0), 0u);  // a copy, not the same planes
}

TEST(PictureTest, CloneInvertMirrorAndRotate) {
    Picture p(3, 2);
    p.setPixel(0, 0, 0x102030);
    p.mask()->setPixel(0, 0, 0x404040);

    auto inv = p.invert(0, 0, 2, 1);
    EXPECT_EQ(inv->pixel(0, 0), 0xEFDFCFu);
    EXPECT_EQ(inv->pixel(1, 0), 0x000000u);
    EXPECT_EQ(inv->pixel(2, 0), 0xFFFFFFu);  // outside the rectangle
    EXPECT_EQ(inv->maskGrey(0, 0), 0x40);    // the mask is not inverted
    EXPECT_EQ(p.pixel(0, 0), 0x102030u);

    auto mirrored = p.hMirror();
    EXPECT_EQ(mirrored->pixel(2, 0), 0x102030u);
    EXPECT_EQ(mirrored->maskGrey(2, 0), 0x40);

    auto turned = p.rotate90();  // clockwise: top-left goes to top-right
    EXPECT_EQ(turned->width(), 2);
    EXPECT_EQ(turned->height(), 3);
    EXPECT_EQ(turned->pixel(1, 0), 0x102030u);
    EXPECT_EQ(turned->maskGrey(1, 0), 0x40);

    auto copy = p.clone();
    copy->mask()->setPixel(0, 0, 0);
    EXPECT_EQ(p.maskGrey(0, 0), 0x40);
}

TEST(PictureTest, OpenReadsPngDataUnderAnyNameWithItsTransparencyAsMask) {
    QTemporaryDir dir;
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(0xFF336699);
    writePng(dir.filePath("face.pct"), opaque);
    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(255, 0, 0, 255));
    alpha.setPixel(1, 0, qRgba(0, 0, 255, 64));
    writePng(dir.filePath("sprite.png"), alpha);
    QFile junk(dir.filePath("junk.pct"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();

    auto face = Picture::open(dir.filePath("face.pct"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->pixel(2, 1), 0x336699u);
    EXPECT_FALSE(face->hasMask());

    auto sprite = Picture::open(dir.filePath("sprite.png"));
    ASSERT_TRUE(sprite && sprite->hasMask());
    EXPECT_EQ(sprite->maskGrey(0, 0), 0);
    EXPECT_EQ(sprite->maskGrey(1, 0), 255 - 64);
    EXPECT_EQ(sprite->pixel(1, 0), 0x0000FFu);

    EXPECT_EQ(Picture::open(dir.filePath("missing.pct")), nullptr);
    EXPECT_EQ(Picture::open(dir.filePath("junk.pct")), nullptr);
}

TEST(PictureTest, BundlePicturesAreLoadedOnceAndMissingOnesAreRetried) {
    QTemporaryDir dir;
    platform::Resources::setFolder(dir.path());
    platform::PictureCache::clear();
    EXPECT_EQ(platform::PictureCache::get("late.pct"), nullptr);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(0xFF000000);
    writePng(dir.filePath("late.pct"), image);
    auto first = platform::PictureCache::get("late.pct");
    ASSERT_TRUE(first);
    QFile::remove(dir.filePath("late.pct"));
    EXPECT_EQ(platform::PictureCache::get("late.pct"), first);
    platform::Resources::setFolder("");
    platform::PictureCache::clear();
}

// For a scaled screen a bundle picture comes from the drawing for the nearest whole scale at or
// above it (3x beyond 3), reduced to the screen's pixels where the two differ.
TEST(PictureTest, AScaleTakesTheNearestLargerDrawingOfABundlePicture) {
    QTemporaryDir dir;
    platform::Resources::setFolder(dir.path());
    platform::PictureCache::clear();
    // A 4 x 2 picture drawn three times, each in a grey of its own.
    const struct {
        const char* name;
        int scale, grey;
    } drawings[] = {{"face.pct", 1, 10}, {"face@2x.pct", 2, 20}, {"face@3x.pct", 3, 30}};
    for (const auto& d : drawings) {
        QImage image(4 * d.scale, 2 * d.scale, QImage::Format_RGB32);
        image.fill(qRgb(d.grey, d.grey, d.grey));
        writePng(dir.filePath(QString::fromLatin1(d.name)), image);
    }
    const struct {
        double scale;
        int grey, devicePixels;
    } cases[] = {{1.0, 10, 4},  {1.25, 20, 5}, {2.0, 20, 8},
                 {2.5, 30, 10}, {3.0, 30, 12}, {4.0, 30, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const auto p = platform::PictureCache::get(QStringLiteral("face.pct"), c.scale);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width(), 4);
        EXPECT_EQ(p->height(), 2);
        EXPECT_EQ(p->scale(), c.scale);
        EXPECT_EQ(p->plane().width(), c.devicePixels);
        EXPECT_EQ(p->pixel(1, 1), platform::Colour(c.grey * 0x010101));
    }
    EXPECT_EQ(platform::PictureCache::scaledFileName(QStringLiteral("icon1-mask.png"), 3),
              QStringLiteral("icon1-mask@3x.png"));
    platform::Resources::setFolder("");
    platform::PictureCache::clear();
}

// On a scaled picture the operations the icons use work in logical pixels.
TEST(PictureTest, InvertAndResamplingOfAScaledPictureWorkInLogicalPixels) {
    Picture p(4, 4, 32, 3.0);
    p.mask()->graphics().setForeColor(0x808080);
    p.mask()->graphics().fillRect(0, 0, 4, 4);
    const auto inverted = p.invert(1, 1, 2, 1);
    EXPECT_EQ(inverted->pixel(1, 1), 0x000000u);
    EXPECT_EQ(inverted->pixel(2, 1), 0x000000u);
    EXPECT_EQ(inverted->pixel(3, 1), 0xFFFFFFu);
    EXPECT_EQ(inverted->pixel(1, 2), 0xFFFFFFu);
    EXPECT_EQ(inverted->plane().pixel(8, 5), 0xFF000000u);  // the last device pixel of (2, 1)
    const auto big = p.scaleImageAndMask(8, 8, false);
    EXPECT_EQ(big->scale(), 3.0);
    EXPECT_EQ(big->width(), 8);
    EXPECT_EQ(big->plane().width(), 24);
    EXPECT_EQ(big->maskGrey(7, 7), 0x80);
}

TEST(PictureTest, ClipMovesTheOriginAndKeepsDrawingInside) {
    Picture p(10, 10);
    auto c = p.graphics().clip(4, 2, 3, 3);
    EXPECT_EQ(c.width(), 3);
    EXPECT_EQ(c.height(), 3);
    c.fillRect(0, 0, 100, 100);
    EXPECT_EQ(painted(p).box, QRect(4, 2, 3, 3));
    auto inner = c.clip(2, 2, 5, 5);  // reaches past the outer clip: cut to it
    inner.setForeColor(0xFF0000);
    inner.fillRect(0, 0, 5, 5);
    EXPECT_EQ(p.pixel(6, 4), 0xFF0000u);
    EXPECT_EQ(p.pixel(7, 5), 0xFFFFFFu);
}

TEST(PictureTest, TextIsMeasuredAndDrawnInGreyOnly) {
    Picture p(60, 20);
    auto& g = p.graphics();
    g.setTextFont("System");
    g.setTextSize(12);
    const double plain = g.stringWidth("12:34");
    EXPECT_GT(plain, 20.0);
    EXPECT_LT(plain, 45.0);
    EXPECT_GT(g.textAscent(), 7);
    EXPECT_LE(g.textAscent(), 14);
    g.setBold(true);
    EXPECT_GE(g.stringWidth("12:34"), plain);
    g.setBold(false);
    EXPECT_DOUBLE_EQ(g.stringHeight("a b", 0), g.stringHeight("a", 0));
    EXPECT_GT(g.stringHeight("word word word", 20), g.stringHeight("word", 20));

    g.drawString("12:34", 2, 14);
    const Painted r = painted(p);
    EXPECT_GT(r.count, 20);
    EXPECT_GE(r.box.left(), 2);
    EXPECT_LE(r.box.bottom(), 14 + 3);  // digits sit on the baseline
    EXPECT_GE(r.box.top(), 14 - g.textAscent());
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const Colour c = p.pixel(x, y);
            ASSERT_TRUE((c >> 16) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF))
                << "colour fringe at " << x << "," << y;
        }
}

TEST(PictureTest, CondensedTextStaysWithinItsWrapWidth) {
    for (const char* text : {"25", "18", "31", "888"}) {
        Picture p(30, 16);
        auto& g = p.graphics();
        g.setTextFont("Arial");
        g.setTextSize(12);
        ASSERT_GT(g.stringWidth(text), 12.0) << text;  // otherwise nothing to squeeze
        g.drawString(text, 2, 13, 12, true);
        const Painted r = painted(p);
        EXPECT_GT(r.count, 10) << text;
        EXPECT_GE(r.box.left(), 2) << text;
        EXPECT_LE(r.box.right(), 2 + 12) << text;
    }
}

// A picture for a scaled screen: logical size and drawing coordinates, device planes. Pixel
// art lands as whole blocks at a whole scale and keeps its logical extent at a fractional one;
// text gets the finer raster.
TEST(PictureTest, ScaledPicturesDrawPixelArtInBlocksAndTextAtDeviceResolution) {
    Picture art(2, 1);
    art.setPixel(0, 0, 0x000000);
    art.setPixel(1, 0, 0xFF0000);
    struct ScaleCase {
        double scale;
        QSize plane;
    } cases[] = {{2.0, QSize(20, 12)}, {3.0, QSize(30, 18)}, {1.5, QSize(15, 9)}};
    for (const ScaleCase& k : cases) {
        SCOPED_TRACE(k.scale);
        Picture p(10, 6, 32, k.scale);
        EXPECT_EQ(p.width(), 10);
        EXPECT_EQ(p.height(), 6);
        EXPECT_EQ(p.plane().size(), k.plane);
        p.graphics().drawPicture(art, 4, 2);
        const int s = static_cast<int>(k.scale);
        if (s == k.scale) {
            // Every device pixel of each block is the source pixel, with no blend at the seam.
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < 2 * s; ++dx)
                    EXPECT_EQ(p.plane().pixel(4 * s + dx, 2 * s + dy) & 0xFFFFFFu,
                              dx < s ? 0x000000u : 0xFF0000u)
                        << dx << "," << dy;
        }
        // Nothing lands outside the picture's logical place, and inside it no pixel is a blend,
        // at any scale.
        const QRect place(p.toDevice(4), p.toDevice(2), p.toDevice(2), p.toDevice(1));
        for (int y = 0; y < p.plane().height(); ++y)
            for (int x = 0; x < p.plane().width(); ++x) {
                const QRgb c = p.plane().pixel(x, y) & 0xFFFFFFu;
                if (!place.contains(x, y))
                    EXPECT_EQ(c, 0xFFFFFFu) << x << "," << y;
                else
                    EXPECT_TRUE(c == 0x000000u || c == 0xFF0000u) << x << "," << y;
            }
        EXPECT_EQ(p.pixel(5, 2), 0xFF0000u);
    }

    // Curves follow the device raster: the corner of a 4 x 4 oval is cut finer than a whole
    // logical pixel.
    Picture round(4, 4, 32, 2.0);
    round.graphics().setForeColor(0x000000);
    round.graphics().fillOval(0, 0, 4, 4);
    EXPECT_EQ(round.plane().pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(round.plane().pixel(1, 1) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(round.plane().pixel(7, 7) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(round.plane().pixel(4, 0) & 0xFFFFFFu, 0x000000u);

    // The same text at scale 2 is measured alike and drawn with more device pixels of ink.
    auto ink = [](double scale) {
        Picture p(40, 16, 32, scale);
        platform::Graphics& g = p.graphics();
        g.setTextFont(QStringLiteral("DejaVu Sans"));
        g.setTextSize(12);
        g.drawString(QStringLiteral("10:42"), 1, 12);
        int dark = 0;
        for (int y = 0; y < p.plane().height(); ++y)
            for (int x = 0; x < p.plane().width(); ++x)
                if (qRed(p.plane().pixel(x, y)) < 128) ++dark;
        return std::make_pair(dark, g.stringWidth(QStringLiteral("10:42")));
    };
    const auto one = ink(1.0), two = ink(2.0);
    EXPECT_NEAR(two.second, one.second, 1.0);
    EXPECT_GT(two.first, 3 * one.first);
}
