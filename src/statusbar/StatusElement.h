#pragma once

#include <memory>

#include "formatting/RefreshPeriod.h"
#include "platform/Date.h"
#include "statusbar/PreferencesAccess.h"
#include "statusbar/StatusItem.h"

// Everything that can stand in the menu bar: a refresh unit, the two questions the clock tick
// asks, the window and tool-tip answers every element gives alike, and showing and hiding.
class StatusElement : public StatusItem, public std::enable_shared_from_this<StatusElement> {
  public:
    StatusElement();

    // Seconds until this element next needs a tick.
    virtual int32_t getUpdatePeriod(const platform::Date& now) const;
    // Whether the element's unit rolled over between the previous tick `last` and `now`.
    virtual bool isUpdateDue(const platform::Date& now, const platform::Date& last) const;
    // Puts the element into the menu bar on the given side, or takes it out. An element that
    // is already shown stays where it is.
    virtual void show(bool visible, bool right);

    int32_t getPeriod() const { return period; }

    // The rules for a unit, shared with the tool tip.
    static int32_t updatePeriodFor(int32_t unit, const platform::Date& now);
    static bool isDueFor(int32_t unit, const platform::Date& now, const platform::Date& last);

  protected:
    std::shared_ptr<StatusWindow> Event_getWindow(bool flag) override;
    QString makeTooltipText() override;

    // Subclasses share calls to the facade.
    static void resetClock();
    static bool prefsWindowVisible();
    // After a drag off the bar: unticks the element's box in an open preferences window and
    // has the window re-read the alignment.
    static void untickInPrefsWindow(PreferencesAccess::Item item);
    // After a drag within the bar: the alignment buttons follow and the order is stored.
    void saveMove();

    int32_t period = Globals::everyDay;
};

// The tint shared by the two icon elements.
class StatusIcon : public StatusElement {
  public:
    // Shows at the next refresh.
    virtual void setColour(platform::Colour c) { colour = c; }
    platform::Colour getColour() const { return colour; }

  protected:
    platform::Colour colour = 0;
};
