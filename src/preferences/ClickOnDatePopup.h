#pragma once

#include "preferences/StringValuePopup.h"

// What a click on a day of the calendar does.
class ClickOnDatePopup : public StringValuePopup {
  public:
    explicit ClickOnDatePopup(QWidget* parent = nullptr);
};
