#pragma once

#include "preferences/StringValuePopup.h"

// What the calendar icon shows besides the date: the date only, with the weekday or with
// the month.
class DayOrMonthPopup : public StringValuePopup {
  public:
    explicit DayOrMonthPopup(QWidget* parent = nullptr);
    // Shared with FloatLevelPopup.
    static std::vector<Row> rows();
};
