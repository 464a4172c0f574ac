#include "statusbar/SystemEvents.h"

#include "platform/Clock.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusHost.h"
#include "statusbar/StatusItem.h"

SystemEvents::SystemEvents() {
    Listen();
}

void SystemEvents::Event_TimeDateChanged() {
    platform::resetSystemTimeZone();
    // One reading of the new time for every window and item redrawn here.
    const platform::HeldMoment held(platform::Clock::current().now());
    StatusHost* app = StatusHost::instance();
    if (app) {
        app->resetClock();
        app->updateCalendars();
    }
    // The slot takes the element's current tool tip with the redraw.
    for (const auto& item : StatusBar::getItems())
        if (item->getProxy()) item->refresh();
}
