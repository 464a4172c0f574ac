#pragma once

#include <QWidget>

namespace platform {

class Strip;

// The window of the real strip: paints the bar, the items and the highlight layers, and hands
// presses and double clicks to the item under the mouse.
class StripWidget : public QWidget {
    Q_OBJECT
  public:
    explicit StripWidget(Strip& strip);
    // Places the window over the primary screen's top edge.
    void place();
    // Sets the X11 window type, desktop and strut; nothing without X11.
    void markAsDock();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    Strip& strip_;
};

}  // namespace platform
