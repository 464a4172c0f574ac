#pragma once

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

// One style of the calendar page in the menu bar: the page at icon size (16 x 17) with a
// highlighted silhouette and a tinted copy (a style's from the first time it is shown), and for a
// date the page with the day of the month and, for the styles that have it, a band with the weekday
// or month from the language's strips. The day digits come from the digit strip "numbers.pct".
class CalendarIcon {
  public:
    CalendarIcon(const QString& name, std::shared_ptr<platform::Picture> picture,
                 platform::Colour colour, bool tintable, bool showMonthOrDay, bool textInverted);
    // Style 1 to 4; any other number gives a blank white page that is tintable with a band.
    CalendarIcon(const QString& name, int32_t style);
    virtual ~CalendarIcon();

    virtual bool isTintable() const { return tintable; }
    virtual QString getName() const { return name; }
    virtual int32_t getWidth() const { return width; }
    virtual int32_t getHeight() const { return height; }
    // A new picture of width x height with a mask: the page, the day of now and, where the
    // style has the band and month or day is asked for, the weekday (day wins) or month. For a
    // screen of another scale the page, band and digits are those drawn for that scale.
    virtual std::shared_ptr<platform::Picture> getImage(const platform::Date& now, bool month,
                                                        bool day, platform::Colour colour,
                                                        bool highlighted, double scale = 1.0);
    virtual bool showsMonthOrDay() const { return showMonthOrDay; }
    bool isTextInverted() const { return textInverted; }

    // The tint cache, for tests.
    platform::Colour getTintedColour() const { return tintedColour; }
    int tintRenderCount() const { return tintRenders; }

    // Where the day number stands when it is drawn as text: the x of its left edge, the wrap
    // width and whether it is condensed, for a text of the given width.
    struct DayText {
        int x;
        int wrapWidth;
        bool condense;
    };
    static DayText dayTextPlacement(int day, double textWidth);

  private:
    // A style's page at the given scale: its picture and mask, or a blank white page.
    static std::shared_ptr<platform::Picture> drawPage(int32_t style, double scale = 1.0);
    // Takes the page at icon size and makes its silhouette and tinted copy from it.
    void adoptPage(std::shared_ptr<platform::Picture> picture);
    void setTintedImage(platform::Colour colour);
    // The pages for a screen scale other than 1, made on first use.
    IconTint::Faces& facesAt(double scale);
    void drawMonthOrDay(platform::Graphics& g, const platform::Date& now, bool day,
                        platform::Colour colour);
    void drawDate(platform::Graphics& g, const platform::Date& now, platform::Colour colour,
                  int32_t top);

    std::shared_ptr<platform::Picture> image;
    bool showMonthOrDay = true;
    platform::Colour defaultColour = 0;
    std::shared_ptr<platform::Picture> selectedImage;
    std::shared_ptr<platform::Picture> tintedImage;
    QString name;
    int32_t width = 0;
    int32_t height = 0;
    bool tintable = true;
    platform::Colour tintedColour = 0;
    bool textInverted = false;
    int tintRenders = 0;
    // The style number the page was drawn from; 0 for a style made from a picture.
    int32_t style = 0;
    std::vector<IconTint::Faces> scaledFaces;
};
