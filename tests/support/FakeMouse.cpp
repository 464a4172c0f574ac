/*
 * Plays one scripted step per button read; the position changes only then, and ticks advance only
 * with a FakeTicks installed.
 */
#include "support/FakeMouse.h"

#include "support/FakeTicks.h"

namespace platform {

bool FakeMouse::buttonDown() {
    ++reads_;
    if (!steps_.empty()) {
        const Step s = steps_.front();
        steps_.pop_front();
        pos_ = s.pos;
        down_ = s.down;
        if (s.ticks)
            if (auto* t = dynamic_cast<FakeTicks*>(&TickCounter::current())) t->advance(s.ticks);
    }
    return down_;
}

}  // namespace platform
