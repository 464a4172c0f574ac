#pragma once

#include <QLabel>

namespace ui {

// A one-line label of plain text in a fixed size. A text wider than the label is cut with "…"
// and given whole as the label's tool tip.
class StaticText : public QLabel {
  public:
    explicit StaticText(const QString& text, QWidget* parent = nullptr);

    // The text as shown.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
