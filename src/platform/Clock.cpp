/*
 * Holds two process-wide values behind function statics: the installed clock and the pointer to
 * the held moment.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {
// Built at first use, so it is ready even for a caller that runs during static initialisation.
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
const Date*& heldMoment() {
    static const Date* moment = nullptr;
    return moment;
}
}  // namespace

// The reference is good only until the next install(), which may destroy the clock.
const Clock& Clock::current() {
    return *installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

const Date* Clock::held() {
    return heldMoment();
}

// outer_ must take the old pointer before the body replaces it; holds therefore have to end in
// reverse order.
HeldMoment::HeldMoment(const Date& moment) : moment_(moment), outer_(heldMoment()) {
    heldMoment() = &moment_;
}

HeldMoment::~HeldMoment() {
    heldMoment() = outer_;
}

Date SystemClock::now() const {
    int millisecond = 0;
    return now(millisecond);
}

Date SystemClock::now(int& millisecond) const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return Date::fromEpoch(ts.tv_sec);
}

}  // namespace platform
