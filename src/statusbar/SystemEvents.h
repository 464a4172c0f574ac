#pragma once

#include "platform/TimeChangeNotifier.h"

// Hears that the system's time or date was changed and brings every element and calendar up
// to date at once.
class SystemEvents : public platform::TimeChangeNotifier {
  public:
    // Starts listening at once.
    SystemEvents();

    // Public so a test can raise it without setting the system clock.
    void Event_TimeDateChanged() override;
};
