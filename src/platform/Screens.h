#pragma once

#include <QRect>
#include <memory>

#include "platform/StripLayout.h"

namespace platform {

// The menu bar's height in pixels: the strip's height.
inline int MenuBarHeightMBS() {
    return StripLayout::kHeight;
}

// Geometry of the main screen, in its own coordinates (origin at its top left): its frame and
// the area left free by docks and panels, ours included.
class Screens {
  public:
    virtual ~Screens() = default;
    virtual QRect frame() = 0;
    virtual QRect available() = 0;
    int Left() { return frame().left(); }
    int Top() { return frame().top(); }
    int Width() { return frame().width(); }
    int Height() { return frame().height(); }
    int AvailableLeft() { return available().left(); }
    int AvailableTop() { return available().top(); }
    int AvailableWidth() { return available().width(); }
    int AvailableHeight() { return available().height(); }

    static Screens& current();
    // nullptr restores the system screens.
    static void install(std::shared_ptr<Screens> screens);
};

// The primary screen as Qt knows it.
class SystemScreens : public Screens {
  public:
    QRect frame() override;
    QRect available() override;
};

}  // namespace platform
