#pragma once

#include "platform/ui/ComboBox.h"

// The time-format field with its templates.
class TimeFormatCombo : public ui::ComboBox {
  public:
    explicit TimeFormatCombo(QWidget* parent = nullptr);
    static QStringList templates();
};

// The date-format field with its templates.
class DateFormatCombo : public ui::ComboBox {
  public:
    explicit DateFormatCombo(QWidget* parent = nullptr);
    static QStringList templates();
};
