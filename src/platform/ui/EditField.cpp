/*
 * Compares Qt's textChanged with the last text reported, storing the new one first so TextChange
 * may set text itself.
 */
#include "platform/ui/EditField.h"

#include "platform/ui/ControlCharacterFilter.h"

namespace ui {

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new ControlCharacterFilter(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == last_) return;
        last_ = t;
        if (TextChange) TextChange();
    });
}

}  // namespace ui
