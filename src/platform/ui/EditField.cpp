#include "platform/ui/EditField.h"

namespace ui {

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == last_) return;
        last_ = t;
        if (TextChange) TextChange();
    });
}

}  // namespace ui
