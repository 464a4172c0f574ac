#pragma once

#include "preferences/StringValuePopup.h"

// The calendar window's level; it carries the rows of DayOrMonthPopup.
class FloatLevelPopup : public StringValuePopup {
  public:
    explicit FloatLevelPopup(QWidget* parent = nullptr);
};
