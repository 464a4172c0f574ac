#pragma once

#include <deque>
#include <initializer_list>

#include "platform/Mouse.h"

namespace platform {

// A scripted mouse. Each read of the button takes the next step of the script, if any, so a
// loop that polls the button once per pass sees one step per pass; after the last step the
// mouse stays where that step left it.
class FakeMouse : public Mouse {
  public:
    struct Step {
        QPoint pos;
        bool down = false;
        int ticks = 0;  // the installed FakeTicks moves on by this much when the step is taken
    };

    QPoint position() override { return pos_; }
    bool buttonDown() override;
    void set(QPoint pos, bool down) {
        pos_ = pos;
        down_ = down;
    }
    void script(std::initializer_list<Step> steps) { steps_.insert(steps_.end(), steps); }
    void clearScript() { steps_.clear(); }
    size_t stepsLeft() const { return steps_.size(); }
    int buttonReads() const { return reads_; }

  private:
    QPoint pos_;
    bool down_ = false;
    std::deque<Step> steps_;
    int reads_ = 0;
};

}  // namespace platform
