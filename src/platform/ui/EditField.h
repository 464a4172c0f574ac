#pragma once

#include <QLineEdit>
#include <functional>

namespace ui {

// A one-line edit field; TextChange runs at every change of its text, typed or set by code,
// and not when it is set to the text it already holds. Control characters never enter it.
class EditField : public QLineEdit {
  public:
    explicit EditField(QWidget* parent = nullptr);

    QString text() const { return QLineEdit::text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }

    std::function<void()> TextChange;

  private:
    QString last_;
};

}  // namespace ui
