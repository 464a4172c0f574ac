/*
 * Hands painting to the Paint handler with a painter valid only during that call.
 */
#include "platform/ui/Canvas.h"

#include <QPainter>

namespace ui {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (Paint) Paint(g);
}

}  // namespace ui
