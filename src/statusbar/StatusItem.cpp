#include "statusbar/StatusItem.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/Screens.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusProxy.h"

using platform::Colour;
using platform::Graphics;
using platform::Picture;

StatusItem::StatusItem() {
    // Drawn at the strip's scale, so text is as sharp as the screen shows it.
    const int h = menuBarHeight();
    const double s = platform::MenuBarScale();
    cachedImageBlack_ = std::make_unique<Picture>(1, h - 1, 32, s);
    cachedSelectedImageBlack_ = std::make_unique<Picture>(1, h, 32, s);
    cachedImageWhite_ = std::make_unique<Picture>(1, h - 1, 32, s);
    cachedSelectedImageWhite_ = std::make_unique<Picture>(1, h, 32, s);
}

StatusItem::~StatusItem() = default;

int StatusItem::menuBarHeight() {
    return platform::menuBarHeight();
}

void StatusItem::refresh() {
    imageOutdated_ = true;
    selectedImageOutdated_ = true;
    if (auto slot = getProxy()) slot->refresh();
}

void StatusItem::setProxy(const std::shared_ptr<StatusProxy>& slot) {
    proxy_ = slot;
}

std::shared_ptr<StatusProxy> StatusItem::getProxy() const {
    return proxy_.lock();
}

std::shared_ptr<StatusWindow> StatusItem::getWin(bool flag) {
    return Event_getWindow(flag);
}

QString StatusItem::getTooltipText() {
    return makeTooltipText();
}

void StatusItem::refreshTooltip() {
    if (auto slot = getProxy()) slot->refreshTooltip();
}

bool StatusItem::isRightAligned() const {
    auto slot = getProxy();
    return slot && slot->isRight();
}

void StatusItem::setRemoved() {
    Event_removed();
}

void StatusItem::setMoved() {
    Event_moved();
}

int32_t StatusItem::getWidth() const {
    return cachedImageBlack_->width();
}

int32_t StatusItem::getHeight() const {
    return cachedImageBlack_->height();
}

void StatusItem::setDrawMenuBackground(bool on) {
    drawMenuBackground_ = on;
}

void StatusItem::expandImage(int width) {
    // The strip may have moved to a screen of another scale since the last rendering.
    const double s = platform::MenuBarScale();
    if (width == getWidth() && s == cachedImageBlack_->scale()) return;
    const int w = std::max(1, width);
    const int h = cachedImageBlack_->height();
    cachedImageBlack_ = std::make_unique<Picture>(w, h, 32, s);
    cachedImageWhite_ = std::make_unique<Picture>(w, h, 32, s);
}

void StatusItem::extractAlpha(Picture& black, Picture& white, int width, int height) {
    QImage& dark = black.plane();
    QImage& light = white.plane();
    // The bounds are logical; the planes of a scaled picture hold device pixels.
    width = std::min({black.toDevice(width), dark.width(), light.width()});
    height = std::min({black.toDevice(height), dark.height(), light.height()});
    // Most pixels are the bare grounds, or repeat their neighbour: the last pair's answer is
    // kept and reused.
    bool known = false;
    QRgb lastDark = 0, lastLight = 0, outDark = 0, outLight = 0;
    for (int y = 0; y < height; ++y) {
        auto* d = reinterpret_cast<QRgb*>(dark.scanLine(y));
        auto* l = reinterpret_cast<QRgb*>(light.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (known && d[x] == lastDark && l[x] == lastLight) {
                d[x] = outDark;
                l[x] = outLight;
                continue;
            }
            lastDark = d[x];
            lastLight = l[x];
            known = true;
            const int rd = qRed(d[x]);
            double a = rd / 255.0 + 1 - qRed(l[x]) / 255.0;
            if (a <= 0) {
                // Nothing drawn in either rendering: fully transparent, colour left alone.
                l[x] = qRgb(255, 255, 255);
            } else {
                // Only a drawing that differs between the two renderings goes past opaque;
                // take it as opaque rather than let the mask go negative.
                a = std::min(a, 1.0);
                const int v = static_cast<int>((1 - a) * 255);
                l[x] = qRgb(v, v, v);
                // A channel other than red can exceed the opacity read from red; keep it a
                // colour.
                auto channel = [a](int c) { return std::min(255, static_cast<int>(c / a)); };
                d[x] = qRgb(channel(rd), channel(qGreen(d[x])), channel(qBlue(d[x])));
            }
            outDark = d[x];
            outLight = l[x];
        }
    }
}

QImage StatusItem::getCachedImage() {
    if (!imageOutdated_) return barImage_;
    expandImage(Event_getImageWidth());

    Graphics& dark = cachedImageBlack_->graphics();
    dark.setForeColor(kDarkGround);
    dark.fillRect(0, 0, dark.width(), dark.height());
    Event_paint(dark, false);

    Graphics& light = cachedImageWhite_->graphics();
    light.clearRect(0, 0, light.width(), light.height());
    Event_paint(light, false);

    extractAlpha(*cachedImageBlack_, *cachedImageWhite_, getWidth(), getHeight());
    barImage_ = Picture::toImage(*cachedImageBlack_, cachedImageWhite_.get());
    imageOutdated_ = false;
    return barImage_;
}

std::pair<int, int> StatusItem::highlightBand(int pictureWidth) const {
    if (const auto slot = getProxy()) return StatusBar::highlightBand(*slot);
    return {0, pictureWidth};
}

QImage StatusItem::getCachedSelectedImage() {
    // The picture is a piece of its group's band: a neighbour that comes, goes or changes its
    // width moves the band's ends, and the piece is drawn again.
    if (!selectedImageOutdated_ &&
        highlightBand(cachedSelectedImageBlack_->width()) == selectedBand_)
        return cgSelectedImage_;
    const int w = Event_getImageWidth();
    const double s = platform::MenuBarScale();
    if (cachedSelectedImageBlack_->width() != w + 8 || cachedSelectedImageBlack_->scale() != s) {
        const int h = cachedSelectedImageBlack_->height();
        cachedSelectedImageBlack_ = std::make_unique<Picture>(std::max(1, w) + 8, h, 32, s);
        cachedSelectedImageWhite_ = std::make_unique<Picture>(std::max(1, w) + 8, h, 32, s);
    }

    Graphics& dark = cachedSelectedImageBlack_->graphics();
    dark.setForeColor(0x000000);
    dark.fillRect(0, 0, dark.width(), dark.height());
    drawMenuBackground(dark, true);
    {
        Graphics c = dark.clip(4, 0, getWidth(), getHeight());
        Event_paint(c, true);
    }

    Graphics& light = cachedSelectedImageWhite_->graphics();
    light.clearRect(0, 0, light.width(), light.height());
    drawMenuBackground(light, true);
    {
        Graphics c = light.clip(4, 0, getWidth(), getHeight());
        Event_paint(c, true);
    }

    // The bounds come from the normal image, so its last row keeps the renderings as they are.
    extractAlpha(*cachedSelectedImageBlack_, *cachedSelectedImageWhite_, getWidth() + 8,
                 getHeight());
    cgSelectedImage_ =
        Picture::toImage(*cachedSelectedImageBlack_, cachedSelectedImageWhite_.get());
    selectedBand_ = highlightBand(cachedSelectedImageBlack_->width());
    selectedImageOutdated_ = false;
    return cgSelectedImage_;
}

void StatusItem::drawMenuBackground(Graphics& g, bool selected) {
    // Without a theme call we paint our own selected-title look: a rounded accent band with a
    // pixel of air above and below. Being the same on both grounds it comes out opaque, and
    // its cut corners and the air come out transparent. The band spans the whole selected
    // group and this picture is the piece of it over the slot, so the corners are rounded
    // only at the group's two ends. An element without a slot is a band of its own.
    if (!selected) return;
    const auto [left, right] = highlightBand(g.width());
    const int w = right - left;
    const int h = g.height() - 2;
    const int r = std::min({4, w / 2, h / 2});
    if (h <= 0 || w <= 0) return;
    const Colour saved = g.foreColor();
    g.setForeColor(kHighlightColour);
    g.fillRect(left + r, 1, w - 2 * r, h);
    g.fillRect(left, 1 + r, w, h - 2 * r);
    g.fillOval(left, 1, 2 * r, 2 * r);
    g.fillOval(right - 2 * r, 1, 2 * r, 2 * r);
    g.fillOval(left, 1 + h - 2 * r, 2 * r, 2 * r);
    g.fillOval(right - 2 * r, 1 + h - 2 * r, 2 * r, 2 * r);
    g.setForeColor(saved);
}
