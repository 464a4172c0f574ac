#pragma once

#include <QPoint>
#include <QRect>
#include <memory>

#include "platform/StripLayout.h"

class QScreen;

namespace platform {

// The menu bar's height in pixels: the strip's height.
inline int menuBarHeight() {
    return StripLayout::kHeight;
}

// Main coordinates are what the program compares and places things in: logical pixels (Qt's
// device-independent ones) with the origin at the strip's top-left corner, which is the top
// left of the primary monitor unless another panel stands above or beside the strip, or the
// window manager put the strip elsewhere. Only the edges that talk to the X server (struts, the
// pointer) deal in device pixels, and they convert here.
class Screens {
  public:
    virtual ~Screens() = default;
    // The main screen from the strip's top-left corner down, as wide as the strip, and the area
    // left free by docks and panels, ours included; both in main coordinates.
    virtual QRect frame() = 0;
    virtual QRect available() = 0;
    // Where main (0, 0) lies among Qt's global logical coordinates.
    virtual QPoint origin() { return {}; }
    // Device pixels per logical pixel on the main screen.
    virtual double deviceScale() { return 1.0; }
    int Left() { return frame().left(); }
    int Top() { return frame().top(); }
    int Width() { return frame().width(); }
    int Height() { return frame().height(); }
    int AvailableLeft() { return available().left(); }
    int AvailableWidth() { return available().width(); }

    QPoint toGlobal(QPoint main) { return main + origin(); }
    QPoint fromGlobal(QPoint global) { return global - origin(); }

    static Screens& current();
    // nullptr restores the system screens.
    static void install(std::shared_ptr<Screens> screens);

    // A monitor's frame in X's root-window pixels. Qt keeps each monitor's top-left corner where
    // the X server has it and divides only its size by the scale.
    static QRect nativeGeometry(const QScreen* screen);
    // A point in root-window pixels as a global logical point: relative to the monitor that
    // holds it (the primary one when none does), rounded down to the logical pixel it falls in.
    static QPoint logicalFromNative(QPoint native);
    // A window's corner in root-window pixels as a global logical point, rounded to the nearest
    // logical pixel as Qt places windows.
    static QPoint logicalCornerFromNative(QPoint native);
    // The device length of a logical one on a screen of the given scale, rounded as Qt rounds
    // window sizes.
    static int toDevice(int logical, double scale);
};

// The primary screen as Qt knows it, seen from the strip: the strip tells it where it stands.
class SystemScreens : public Screens {
  public:
    QRect frame() override;
    QRect available() override;
    QPoint origin() override;
    double deviceScale() override;
    // The strip's rectangle in Qt's global logical coordinates: where the window system last
    // reported it, or where it asked to stand before any report.
    static void setStripFrame(const QRect& global);
};

// Device pixels per logical pixel of the strip: what pictures for the strip are drawn at.
inline double MenuBarScale() {
    return Screens::current().deviceScale();
}

}  // namespace platform
