#pragma once

#include "platform/ui/ComboBox.h"

// The date-format field with its templates.
class DateFormatCombo : public ui::ComboBox {
  public:
    explicit DateFormatCombo(QWidget* parent = nullptr);
    static QStringList templates();
};
