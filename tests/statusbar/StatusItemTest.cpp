#include <QImage>

#include "StatusFixture.h"
#include "statusbar/StatusItem.h"
#include "statusbar/StatusProxy.h"

using platform::Graphics;
using platform::Picture;

namespace {
constexpr int H = 22;

class StatusItemTest : public StatusFixture {};

TEST_F(StatusItemTest, EmptyElementGivesOneColumnOfFaintWhite) {
    auto e = probe(0);
    const QImage image = e->getCachedImage();
    EXPECT_EQ(image.size(), QSize(1, H - 1));
    for (int y = 0; y < H - 1; ++y) {
        EXPECT_EQ(e->imageMaskPlane().pixel(0, y), 0xEFEFEFu) << y;  // grey 239
        EXPECT_EQ(e->imageColourPlane().pixel(0, y), 0xFFFFFFu) << y;
    }
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 16);
}

TEST_F(StatusItemTest, OpaqueAndPartlyCoveredPixels) {
    auto e = probe(6);
    e->painter = [](Graphics& g, bool) {
        g.setForeColor(0x000000);
        g.fillRect(0, 0, 1, 1);
        g.setForeColor(0x3366CC);
        g.fillRect(1, 0, 1, 1);
    };
    e->getCachedImage();
    EXPECT_EQ(e->imageMaskPlane().pixel(0, 0), 0x000000u);
    EXPECT_EQ(e->imageColourPlane().pixel(0, 0), 0x000000u);
    EXPECT_EQ(e->imageMaskPlane().pixel(1, 0), 0x000000u);
    EXPECT_EQ(e->imageColourPlane().pixel(1, 0), 0x3366CCu);
    EXPECT_EQ(e->imageMaskPlane().pixel(2, 0), 0xEFEFEFu);
}

// The alpha step on hand-made pairs of renderings, including drawings that differ between
// the two grounds.
TEST(StatusItemAlpha, PairsOfRenderings) {
    struct Case {
        platform::Colour dark, light, colour;
        int mask;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0x000000, 255},  // nothing drawn anywhere: transparent, untouched
        {0x808080, 0x808080, 0x808080, 0},    // opaque grey
        {0x7F0000, 0xFF7F7F, 0xFF0000, 128},  // red at half opacity
        {0xFF0000, 0x000000, 0xFF0000, 0},    // brighter on dark: taken as opaque
        {0x10FF10, 0xFFFFFF, 0xFFFFFF, 239},  // green beyond the red opacity: capped
    };
    for (const Case& c : cases) {
        Picture black(1, 1), white(1, 1);
        black.setPixel(0, 0, c.dark);
        white.setPixel(0, 0, c.light);
        StatusItem::extractAlpha(black, white, 1, 1);
        EXPECT_EQ(Picture::maskGreyOf(white.pixel(0, 0)), c.mask) << std::hex << c.dark;
        EXPECT_EQ(black.pixel(0, 0), c.colour) << std::hex << c.dark;
    }
}

TEST_F(StatusItemTest, ImagesAreCachedUntilRefresh) {
    auto e = probe(12);
    const QImage first = e->getCachedImage();
    const QImage again = e->getCachedImage();
    EXPECT_EQ(e->paints, 2);  // the dark and the white rendering, once
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    e->getCachedSelectedImage();
    e->getCachedSelectedImage();
    EXPECT_EQ(e->paints, 4);
    e->refresh();
    e->getCachedImage();
    EXPECT_EQ(e->paints, 6);
}

TEST_F(StatusItemTest, WidthChangeResizesBothImages) {
    auto e = probe(40);
    e->getCachedImage();
    EXPECT_EQ(e->getCachedSelectedImage().size(), QSize(48, H));
    e->width = 52;
    e->refresh();
    EXPECT_EQ(e->getCachedImage().width(), 52);
    EXPECT_EQ(e->getCachedSelectedImage().width(), 60);
    const Picture* plane = &e->selectedColourPlane();
    e->refresh();
    e->getCachedSelectedImage();
    EXPECT_EQ(plane, &e->selectedColourPlane());  // same width: the pictures are reused
}

TEST_F(StatusItemTest, HighlightedImageDrawsTheElementFourPixelsIn) {
    auto e = probe(10);
    e->painter = [](Graphics& g, bool highlighted) {
        if (!highlighted) return;
        EXPECT_EQ(g.width(), 10);
        g.setForeColor(0xFFFFFF);
        g.fillRect(0, 0, g.width(), g.height());
    };
    e->getCachedImage();
    const QImage image = e->getCachedSelectedImage();
    const int mid = H / 2;
    // The margins show the accent background only, the element's drawing fills 4..13.
    EXPECT_EQ(e->selectedColourPlane().pixel(2, mid), StatusItem::kHighlightColour);
    EXPECT_EQ(e->selectedColourPlane().pixel(4, mid), 0xFFFFFFu);
    EXPECT_EQ(e->selectedColourPlane().pixel(13, mid), 0xFFFFFFu);
    EXPECT_EQ(e->selectedColourPlane().pixel(15, mid), StatusItem::kHighlightColour);
    EXPECT_EQ(qAlpha(image.pixel(2, mid)), 255);
    // Rounded corners stay clear.
    EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
}

// For a screen at scale 2 the element draws into device pixels: the image keeps its logical
// size, and every device pixel, not just the top-left quarter, gets its alpha. An element drawn
// before the strip went to that screen follows at its next rendering.
TEST_F(StatusItemTest, AtScaleTwoTheImageHoldsDevicePixelsAndAllGetTheirAlpha) {
    auto screens = std::make_shared<platform::FakeScreens>();
    platform::Screens::install(screens);
    auto e = probe(10);
    e->painter = [](Graphics& g, bool) {
        g.setForeColor(0x000000);
        g.fillRect(0, 0, g.width() / 2, g.height());
    };
    EXPECT_EQ(e->getCachedImage().devicePixelRatio(), 1.0);
    e->getCachedSelectedImage();
    screens->setDeviceScale(2.0);
    e->refresh();
    const QImage image = e->getCachedImage();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.size(), QSize(20, 2 * (H - 1)));
    EXPECT_EQ(e->getWidth(), 10);
    EXPECT_EQ(e->getHeight(), H - 1);
    const int lastRow = 2 * (H - 1) - 1;
    EXPECT_EQ(qAlpha(image.pixel(9, lastRow)), 255);  // drawn
    EXPECT_EQ(qAlpha(image.pixel(19, lastRow)), 16);  // untouched: the faint white
    const QImage selected = e->getCachedSelectedImage();
    EXPECT_EQ(selected.deviceIndependentSize().toSize(), QSize(18, H));
    // The element's drawing ends 4 pixels in from the right, the accent shows there.
    EXPECT_EQ(qAlpha(selected.pixel(2 * 15, 2 * (H - 2))), 255);
}

TEST_F(StatusItemTest, MenuBackgroundFlagChangesNoPixel) {
    auto e = probe(8);
    e->painter = [](Graphics& g, bool) {
        g.setForeColor(0x204060);
        g.fillOval(0, 2, 8, 8);
    };
    const QImage before = e->getCachedImage().copy();
    e->setDrawMenuBackground(true);
    e->refresh();
    EXPECT_EQ(e->getCachedImage(), before);
}

TEST_F(StatusItemTest, WithoutSlot) {
    auto e = probe();
    EXPECT_FALSE(e->isRightAligned());
    EXPECT_EQ(e->getProxy(), nullptr);
    e->refreshTooltip();
    e->refresh();
    EXPECT_TRUE(e->isImageOutdated());
    EXPECT_EQ(e->getWin(false), nullptr);  // no application: no calendar
}
}  // namespace
