#pragma once

#include <QWidget>
#include <optional>

#include "platform/StripLayout.h"

namespace platform {

class Strip;

// The window of the real strip: paints the bar, the items and the highlight layers, and hands
// presses and double clicks to the item under the mouse.
class StripWidget : public QWidget {
    Q_OBJECT
  public:
    explicit StripWidget(Strip& strip);
    // Places the window at the top of the primary screen in the space other panels leave free;
    // true when the place or what it reserves changed.
    bool place();
    // The window system reports the window's top-left corner (global logical pixels) after it
    // was mapped or moved; what the program places from it follows.
    void positionReported(QPoint at);
    // Sets the X11 window type, desktop and strut; nothing without X11.
    void markAsDock();
    const StripLayout::Stand& stand() const { return stand_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void tellScreens();

    Strip& strip_;
    StripLayout::Stand stand_;
    std::optional<QPoint> reported_;
};

}  // namespace platform
