/*
 * Gives tests a screen whose frame, usable area, origin and scale are plain values, changeable at
 * any time.
 */
#pragma once

#include <QRect>

#include "platform/Screens.h"
#include "platform/StripLayout.h"

namespace platform {

class FakeScreens : public Screens {
  public:
    // By default the usable area starts below the strip and is shorter by its height, so both
    // together fill the 1280 by 800 frame.
    explicit FakeScreens(QRect frame = QRect(0, 0, 1280, 800),
                         QRect available = QRect(0, StripLayout::kHeight, 1280,
                                                 800 - StripLayout::kHeight))
        : frame_(frame), available_(available) {}
    QRect frame() override { return frame_; }
    QRect available() override { return available_; }
    QPoint origin() override { return origin_; }
    double deviceScale() override { return scale_; }
    void set(QRect frame, QRect available) {
        frame_ = frame;
        available_ = available;
    }
    void setOrigin(QPoint origin) { origin_ = origin; }
    void setDeviceScale(double scale) { scale_ = scale; }

  private:
    QRect frame_;
    QRect available_;
    QPoint origin_;
    double scale_ = 1.0;
};

}  // namespace platform
