#pragma once

#include <QString>
#include <functional>

// What the menu-bar elements may do to an open preferences window: untick a check box of a
// pane, found by names, and have the Miscellaneous pane re-read the menu-bar alignment.
// The preferences window installs these while it is open; unset hooks do nothing.
struct PreferencesAccess {
    // pane: "Time", "DateDisplay" or "Miscellaneous"; control: e.g. "ShowTextCheckbox".
    std::function<void(const QString& pane, const QString& control, bool value)> setCheckBox;
    std::function<void()> updateAlignment;
    // Shows the window (made on first use) and brings it forward.
    std::function<void()> show;

    static PreferencesAccess& instance();
};
