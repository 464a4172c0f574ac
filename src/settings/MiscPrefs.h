#pragma once

#include <QString>

#include "settings/Globals.h"
#include "settings/PrefsAccessor.h"
#include "settings/TooltipPrefs.h"

// The miscellaneous settings, which live at the root of the settings file.
class MiscPrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    // The stored "tiptext" section itself; without one, a new section carried over from the
    // older flat keys (not stored until it is set back).
    TooltipPrefs tooltip() const;
    void setTooltip(const TooltipPrefs& tooltip);
    bool menuAlignRight() const;  // true by default
    void setMenuAlignRight(bool right);
    // everyDay, everyWeek, atStartOnly or never; without a stored period, never when the
    // older "checkForUpdates" was off, else every day.
    Globals::RefreshPeriod updateCheckPeriod() const;
    // A value other than the four stores "", which reads as no stored period.
    void setUpdateCheckPeriod(int32_t period);
    QString ignoredUpdate() const;
    void setIgnoredUpdate(const QString& version);
    bool subPixelAntialiasing() const;  // true by default
    void setSubPixelAntialiasing(bool on);
    bool launchAtLogin() const;
    void setLaunchAtLogin(bool on);
};
