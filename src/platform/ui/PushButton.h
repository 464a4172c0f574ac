#pragma once

#include <QPushButton>
#include <functional>

namespace ui {

// A push button whose Action runs when it is pressed.
class PushButton : public QPushButton {
  public:
    explicit PushButton(const QString& caption, QWidget* parent = nullptr);

    std::function<void()> Action;
};

}  // namespace ui
