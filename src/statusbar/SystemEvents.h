#pragma once

#include <memory>

namespace platform {
class TimeChangeNotifier;
}

// Listens for the system's notice that the time or the date was changed, and then brings
// every element and calendar up to date at once.
class SystemEvents {
public:
    SystemEvents();
    ~SystemEvents();

    void Listen();
    // Public so tests can raise it without changing the system clock.
    void Event_TimeDateChanged();

private:
    std::unique_ptr<platform::TimeChangeNotifier> notifier;
};
