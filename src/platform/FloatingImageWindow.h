#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

class OverlayWindow;

// The window of a floating overlay: frameless, above everything, never taking clicks or focus.
class FloatingImageWindow : public QWidget {
    Q_OBJECT
  public:
    // Whether a compositor blends the window: asked of the X server, or given by a test.
    enum class Compositing { Detect, Composited, Shaped };
    explicit FloatingImageWindow(Compositing compositing = Compositing::Detect);
    // Takes the overlay's picture, place, opacity and visibility.
    void follow(const OverlayWindow& overlay);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    double opacity_ = 1.0;
    bool composited_ = false;
};

}  // namespace platform
