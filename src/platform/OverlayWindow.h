#pragma once

#include <QImage>
#include <QRect>
#include <memory>

namespace platform {

class OverlayView;
class StripBackend;

// A borderless picture above everything, drawn into through its context and shown at a place
// on the main screen (origin top left). OnStrip overlays are a layer the strip paints over its
// items, so clicks still reach the items; Floating overlays are a separate stay-on-top window
// that never takes clicks (the drag image and the poof).
class OverlayWindow {
  public:
    enum class Placement { OnStrip, Floating };

    // The drawing context. Its origin is the overlay's lower-left corner with y upward, as the
    // slot and drag code expects; nothing reaches the display before Flush().
    class DrawingContext {
      public:
        explicit DrawingContext(OverlayWindow& w) : w_(w) {}
        void ClearRect(double x, double y, double width, double height);
        void DrawPicture(const QImage& image, double x, double y, double width, double height);
        void Flush();

      private:
        QRect toCanvas(double x, double y, double width, double height) const;
        OverlayWindow& w_;
    };

    explicit OverlayWindow(Placement placement = Placement::Floating);
    virtual ~OverlayWindow();
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    // (Re)makes the overlay at a place and size: hidden, fully transparent, opaque, taking
    // clicks. Gives 0 on success, -1 for an empty size.
    int Create(int left, int top, int width, int height);
    bool isCreated() const { return created_; }
    Placement placement() const { return placement_; }

    void Show();
    void Hide();
    bool isVisible() const { return visible_; }

    DrawingContext Context() { return DrawingContext(*this); }

    int Left() const { return frame_.left(); }
    int Top() const { return frame_.top(); }
    int Width() const { return frame_.width(); }
    int Height() const { return frame_.height(); }
    QRect frame() const { return frame_; }
    void setLeft(int left);
    void setTop(int top);
    // Resizing keeps what was drawn at the top left and clears the rest.
    void setWidth(int width);
    void setHeight(int height);

    // The overlay's opacity: 1 opaque, 0.5 half transparent.
    double Transparency() const { return opacity_; }
    void setTransparency(double opacity);

    // What was last flushed, in top-left coordinates: what the display shows.
    const QImage& shownImage() const { return shown_; }
    // How many times the overlay was flushed; lets a test count animation frames.
    int flushCount() const { return flushCount_; }

  private:
    void resizeCanvas(QSize size);
    void changed();

    Placement placement_;
    std::shared_ptr<StripBackend> strip_;
    std::unique_ptr<OverlayView> view_;
    bool created_ = false;
    bool visible_ = false;
    QRect frame_;
    double opacity_ = 1.0;
    QImage canvas_;
    QImage shown_;
    int flushCount_ = 0;
};

}  // namespace platform
