#pragma once

namespace platform {

class OverlayWindow;

// What shows an overlay on the display: the strip's highlight layer or a floating window. The
// overlay tells its view after every change of what is flushed, where it is, or whether it shows.
class OverlayView {
  public:
    virtual ~OverlayView() = default;
    virtual void overlayChanged(const OverlayWindow& overlay) = 0;
};

}  // namespace platform
