#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "platform/Picture.h"

namespace platform {

// Drawing into one plane of a Picture (its colour plane, or its mask when made from the
// mask's graphics). Coordinates are whole pixels; callers truncate reals toward zero, which
// is what C++ does when a double is passed.
//
// The pen is a block: every point of a line paints the penWidth x penHeight block
// whose top-left corner is that point, so a pen hangs down and to the right of its path.
// Shapes are not antialiased; text is, in grey only (no sub-pixel colour fringes).
//
// A Graphics refers to its picture and must not outlive it.
class Graphics {
  public:
    explicit Graphics(Picture* target);

    // Size of the drawing area (the clip's size for a clipped graphics).
    int width() const { return clip_.width(); }
    int height() const { return clip_.height(); }
    // Device pixels per logical pixel of the picture drawn into: what a picture drawn here
    // should be made for to come out sharp.
    double scale() const { return target_->scale(); }

    Colour foreColor() const { return foreColor_; }
    void setForeColor(Colour c) { foreColor_ = c & 0xFFFFFFu; }
    void setPenWidth(int w) { penWidth_ = w; }
    void setPenHeight(int h) { penHeight_ = h; }

    // Rectangles and ovals with top-left (x, y) and size w x h, in the fore colour;
    // clearRect fills with white.
    void fillRect(int x, int y, int w, int h);
    void clearRect(int x, int y, int w, int h);
    // The frame lies inside the rectangle, penWidth wide at the sides, penHeight at top and
    // bottom.
    void drawRect(int x, int y, int w, int h);
    void fillOval(int x, int y, int w, int h);
    // Both end points included.
    void drawLine(int x1, int y1, int x2, int y2);

    // Draws p at its own size with its top-left at (x, y), composited through p's mask.
    void drawPicture(const Picture& p, int x, int y);
    // Draws the source rectangle (sx, sy, sw, sh) of p scaled into (x, y, w, h): reductions
    // are averaged (smooth), enlargements copy pixels.
    void drawPicture(const Picture& p, int x, int y, int w, int h, int sx, int sy, int sw, int sh);

    // Text. The size is in pixels (72-dpi points); "System" or "" is the desktop's font.
    QString textFont() const { return textFont_; }
    void setTextFont(const QString& family) { textFont_ = family; }
    int textSize() const { return textSize_; }
    void setTextSize(int size) { textSize_ = size; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    // The font the text settings stand for.
    QFont font() const;

    // Advance width of s in pixels.
    double stringWidth(const QString& s) const;
    // Height of s laid out at the wrap width (0: no wrapping).
    double stringHeight(const QString& s, int wrapWidth) const;
    int textAscent() const;
    // Draws s with its baseline at y. With a wrap width s is broken into lines at spaces, or,
    // with condense, kept on one line and squeezed into the width (narrower spacing first,
    // then narrower glyphs).
    void drawString(const QString& s, int x, int y, int wrapWidth = 0, bool condense = false);

    // A graphics that draws only inside the rectangle, with its origin at the rectangle's
    // top-left corner; the text and pen settings are copied.
    Graphics clip(int x, int y, int w, int h) const;

  private:
    Picture* target_;
    QRect clip_;    // in the plane's coordinates; its top-left is the origin
    QRect bounds_;  // where drawing may land: the clip within every enclosing clip
    Colour foreColor_ = 0;
    int penWidth_ = 1;
    int penHeight_ = 1;
    QString textFont_ = QStringLiteral("System");
    int textSize_ = 12;
    bool bold_ = false;
    bool italic_ = false;
};

}  // namespace platform
