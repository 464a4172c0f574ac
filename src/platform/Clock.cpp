#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

const Clock& Clock::current() {
    return *installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

Date SystemClock::now() const {
    return Date::fromEpoch(std::time(nullptr));
}

}  // namespace platform
