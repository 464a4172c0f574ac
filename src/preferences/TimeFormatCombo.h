#pragma once

#include "platform/ui/ComboBox.h"

// The time-format field with its templates.
class TimeFormatCombo : public ui::ComboBox {
  public:
    explicit TimeFormatCombo(QWidget* parent = nullptr);
    static QStringList templates();
};
