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

Date SystemClock::now(int& millisecond) const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return Date::fromEpoch(ts.tv_sec);
}

}  // namespace platform
