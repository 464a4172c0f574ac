#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/PopupMenu.h"

// Which week of the year is week 1: the three week-number rules, the ISO rule first.
class CalendarWeekRulePopup : public ui::PopupMenu {
  public:
    explicit CalendarWeekRulePopup(QWidget* parent = nullptr);

    // Keeps the rule and selects its row; a number that is no rule is kept and selects none.
    void set(int32_t rule);
    int32_t get() const { return value; }

    std::function<void(int32_t)> Action;

  protected:
    void Event_Change() override;

  private:
    int32_t value = 0;
};
