#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Picture.h"
#include "statusbar/IconTint.h"

namespace platform {
class Date;
class Graphics;
}  // namespace platform

// One face style of the analogue clock in the menu bar. The face is kept at icon size
// (17 x 17) together with a highlighted silhouette and a tinted copy, a drawn style's from the
// first time it is shown; getImage enlarges the face four times and draws the hands on the
// enlargement, which the clock item reduces again so that the hands come out smooth.
class ClockIcon {
  public:
    ClockIcon(const QString& name, std::shared_ptr<platform::Picture> picture,
              platform::Colour colour, bool tintable);
    // Style 1 to 6; any other number gives a dark grey disc.
    ClockIcon(const QString& name, int32_t style);
    virtual ~ClockIcon();

    // A new picture of 4 x width by 4 x height with a mask: the face and the hands for now.
    // For a screen of another scale the picture is made for that scale: the face drawn for it
    // and the hands drawn on its own pixels, not a 1x drawing enlarged.
    virtual std::shared_ptr<platform::Picture> getImage(const platform::Date& now, bool seconds,
                                                        bool minutes, platform::Colour colour,
                                                        bool highlighted, double scale = 1.0);
    virtual int32_t getWidth() const { return width; }
    virtual bool isTintable() const { return tintable; }
    virtual int32_t getHeight() const { return height; }
    virtual QString getName() const { return name; }

    // Where the hands run on a target of width w (the enlargement is 68 wide).
    static QLine hourHandLine(int hour, int minute, int w);
    static QLine minuteHandLine(int minute, int w);
    static QLine secondHandLine(int second, int w);
    // The marks of the drawn faces on the 68 x 68 drawing: style 3's dot i (the oval's box)
    // and the tick i of styles 4 and 5.
    static QRect dotRect(int i);
    static QLine tickLine(int style, int i);

    // The tint cache, for tests: the colour the tinted face was last made for and how many
    // times it has been made.
    platform::Colour getTintedColour() const { return tintedColour; }
    int tintRenderCount() const { return tintRenders; }

  private:
    void drawHourHand(const platform::Date& now, platform::Graphics& g);
    void drawMinuteHand(const platform::Date& now, platform::Graphics& g);
    void drawSecondHand(const platform::Date& now, platform::Graphics& g);
    static std::shared_ptr<platform::Picture> drawClockFace(int32_t style, double scale = 1.0);
    // Takes the face at icon size and makes its silhouette and tinted copy from it.
    void adoptFace(std::shared_ptr<platform::Picture> picture);
    // The faces for a screen scale other than 1, made on first use.
    IconTint::Faces& facesAt(double scale);
    void setTintedImage(platform::Colour colour);

    platform::Colour defaultColour = 0;
    QString name;
    bool tintable = false;
    std::shared_ptr<platform::Picture> image;
    std::shared_ptr<platform::Picture> selectedImage;
    int32_t width = 0;
    int32_t height = 0;
    std::shared_ptr<platform::Picture> tintedImage;
    platform::Colour tintedColour = 0;
    int tintRenders = 0;
    // The style number the face was drawn from; 0 for a style made from a picture, which has
    // no drawing at other scales.
    int32_t style = 0;
    std::vector<IconTint::Faces> scaledFaces;
};
