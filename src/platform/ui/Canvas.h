#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace ui {

// A plain drawing surface: its background is erased before each Paint, and it takes no focus.
class Canvas : public QWidget {
  public:
    explicit Canvas(QWidget* parent = nullptr);

    std::function<void(QPainter& g)> Paint;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
