#pragma once

#include <functional>

// What the menu-bar elements may do to an open preferences window: tick or untick the show
// check box of an item, and have the Miscellaneous pane re-read the menu-bar alignment.
// The preferences window installs these while it is open; unset hooks do nothing.
struct PreferencesAccess {
    // The menu-bar items, each shown or hidden by a check box of the window: the clock icon
    // and the time text on the Time tab, the calendar icon and the date text on the Date tab.
    enum class Item { Clock, Time, Calendar, Date };

    std::function<void(Item item, bool value)> setCheckBox;
    std::function<void()> updateAlignment;
    // Shows the window (made on first use) and brings it forward.
    std::function<void()> show;

    static PreferencesAccess& instance();
};
