#pragma once

#include <QCheckBox>
#include <functional>

namespace ui {

// A check box whose Action runs at every change of its value, by a click or by code, and
// never when it is set to the value it already has.
class CheckBox : public QCheckBox {
  public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

    // The caption as shown: cut with "…" when the box's fixed size is too narrow for it; the
    // whole caption is then the box's tool tip.
    QString shownText() const;

    std::function<void()> Action;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
