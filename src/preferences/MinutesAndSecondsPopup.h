#pragma once

#include "preferences/StringValuePopup.h"

// Which hands the clock icon shows.
class MinutesAndSecondsPopup : public StringValuePopup {
  public:
    explicit MinutesAndSecondsPopup(QWidget* parent = nullptr);
};
