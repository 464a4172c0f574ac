#pragma once

#include <QImage>
#include <memory>

#include "platform/OverlayWindow.h"

class StatusProxy;

// The half-transparent copy of an element that follows the mouse during a Ctrl-drag, and
// the poof that plays where an element is dropped off the strip. A floating window that never
// takes clicks.
class DragOverlay : public platform::OverlayWindow {
  public:
    DragOverlay();

    // Shows the slot's element over the slot, inside its 4-pixel margin.
    void set(const std::shared_ptr<StatusProxy>& slot);
    // Plays the poof in place of the floating image, then hides; returns when it is over.
    void playPoof();

    // How long each poof frame stays, in ticks of 1/60 second.
    static constexpr int kFrameTicks = 5;
    static constexpr int kFrameSize = 40;
    static constexpr int kFrames = 5;

    // The poof sprite: five 40 x 40 frames stacked from top to bottom, read on first use.
    const QImage& poofSprite();

  private:
    QImage sprite;
    bool spriteLoaded = false;
};
