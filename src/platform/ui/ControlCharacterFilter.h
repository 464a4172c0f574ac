#pragma once

#include <QValidator>

namespace ui {

// Keeps control characters (NUL, line breaks, tabs, escapes) out of a one-line text field,
// whether typed, pasted, committed by an input method or set by code: the rest of the text
// is kept as given. A NUL would end the text when it is stored, and none of the others has
// a meaning in a format or a separator. A line break or a tab becomes a space, as the bar
// shows it, so a stored format that holds one comes back from the window as it was seen
// rather than with two words run together.
class ControlCharacterFilter : public QValidator {
  public:
    explicit ControlCharacterFilter(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

    static bool isControl(QChar c) { return c.category() == QChar::Other_Control; }
};

}  // namespace ui
