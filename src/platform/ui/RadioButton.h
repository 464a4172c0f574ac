#pragma once

#include <QRadioButton>
#include <functional>

namespace ui {

// A radio button of a group made of the buttons that share its parent and its name. Unlike
// Qt's own groups every button of the group may be off. Action runs only for the button that
// becomes the chosen one; a button switched off, by code or by another's choice, raises
// nothing.
class RadioButton : public QRadioButton {
  public:
    explicit RadioButton(const QString& caption, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

    std::function<void()> Action;

  protected:
    // A click on the chosen button keeps it chosen.
    void nextCheckState() override;

  private:
    void switchOffOthers();
};

}  // namespace ui
