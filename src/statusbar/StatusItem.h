#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Picture.h"

namespace platform {
class Graphics;
}
class StatusProxy;
class StatusWindow;

// Root of every menu-bar element. It renders the element's own drawing twice, on a dark and
// on a white ground, and derives colour and opacity per pixel from the pair, so antialiased
// edges blend with whatever lies behind the strip. Both images are cached until refresh().
class StatusItem {
  public:
    // The strip's height at the moment the element is made decides its image heights.
    StatusItem();
    virtual ~StatusItem();
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;

    // Marks both images outdated and has the slot, if any, take the new image.
    virtual void refresh();
    // Called by the slot only.
    virtual void setProxy(const std::shared_ptr<StatusProxy>& slot);
    // The highlighted image: the selected-title background with the element on it, as wide as
    // the slot (element width + 8) and as tall as the strip.
    virtual QImage getCachedSelectedImage();
    virtual std::shared_ptr<StatusWindow> getWin(bool flag);
    // Size of the normal image as last sized.
    virtual int32_t getWidth() const;
    virtual int32_t getHeight() const;
    virtual std::shared_ptr<StatusProxy> getProxy() const;
    virtual QString getTooltipText();
    virtual void refreshTooltip();
    virtual bool isRightAligned() const;
    virtual void setRemoved();
    virtual void setMoved();
    virtual void setDrawMenuBackground(bool on);
    // The normal image, premultiplied.
    virtual QImage getCachedImage();

    bool getDrawMenuBackground() const { return drawMenuBackground_; }
    bool isImageOutdated() const { return imageOutdated_; }
    // The two planes, for checks of the alpha step.
    const platform::Picture& imageColourPlane() const { return *cachedImageBlack_; }
    const platform::Picture& imageMaskPlane() const { return *cachedImageWhite_; }
    const platform::Picture& selectedColourPlane() const { return *cachedSelectedImageBlack_; }

    // The strip's height, H.
    static int menuBarHeight();
    // The ground of the dark rendering of the normal image.
    static constexpr platform::Colour kDarkGround = 0x101010;
    // Our selected-title look: a rounded accent-blue block.
    static constexpr platform::Colour kHighlightColour = 0x3584E4;

    // Turns a dark and a white rendering into colour and mask, in place, over the given
    // columns and rows: the dark plane becomes the colour, the white plane the mask.
    static void extractAlpha(platform::Picture& black, platform::Picture& white, int width,
                             int height);

  protected:
    virtual std::shared_ptr<StatusWindow> Event_getWindow(bool flag) {
        (void)flag;
        return nullptr;
    }
    virtual void Event_paint(platform::Graphics& g, bool highlighted) {
        (void)g;
        (void)highlighted;
    }
    virtual int32_t Event_getImageWidth() { return 0; }
    virtual QString makeTooltipText() { return QString(); }
    virtual void Event_moved() {}
    virtual void Event_removed() {}

  private:
    void expandImage(int width);
    void drawMenuBackground(platform::Graphics& g, bool selected);
    // Where the band of the highlight lies in this element's highlighted picture.
    std::pair<int, int> highlightBand(int pictureWidth) const;

    std::weak_ptr<StatusProxy> proxy_;
    QImage barImage_;
    bool selectedImageOutdated_ = true;
    std::unique_ptr<platform::Picture> cachedImageBlack_;
    bool imageOutdated_ = true;
    QImage cgSelectedImage_;
    // The band the highlighted image was drawn as a piece of (see drawMenuBackground).
    std::pair<int, int> selectedBand_{0, 0};
    std::unique_ptr<platform::Picture> cachedSelectedImageBlack_;
    std::unique_ptr<platform::Picture> cachedImageWhite_;
    std::unique_ptr<platform::Picture> cachedSelectedImageWhite_;
    bool drawMenuBackground_ = false;
};
