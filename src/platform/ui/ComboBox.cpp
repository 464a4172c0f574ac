#include "platform/ui/ComboBox.h"

#include <QLineEdit>

#include "platform/ui/ControlCharacterFilter.h"

namespace ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setValidator(new ControlCharacterFilter(this));
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (quiet_ || t == text_) return;
        // Qt puts a picked row into the field wholesale, which forgets the field's undo.
        replacedText_ = lineEdit()->isUndoAvailable() ? std::optional<QString>() : text_;
        text_ = t;
        if (TextChanged) TextChanged();
    });
    connect(this, &QComboBox::activated, this, [this](int) {
        if (quiet_) return;
        keepUndoOfPickedRow();
        if (Change) Change();
    });
}

void ComboBox::keepUndoOfPickedRow() {
    if (!replacedText_ || lineEdit()->text() != text_ || lineEdit()->isUndoAvailable()) return;
    // The row is typed over the text it replaced, as one edit that Ctrl+Z takes back.
    const QString before = *replacedText_;
    replacedText_.reset();
    quiet_ = true;
    lineEdit()->setText(before);
    lineEdit()->selectAll();
    lineEdit()->insert(text_);
    quiet_ = false;
}

void ComboBox::addRow(const QString& text) {
    // Qt makes the first row current and copies it into the field; the text stays ours.
    quiet_ = true;
    addItem(text);
    setCurrentIndex(-1);
    setEditText(text_);
    quiet_ = false;
}

void ComboBox::addRows(const QStringList& texts) {
    for (const QString& t : texts) addRow(t);
}

void ComboBox::setText(const QString& text) {
    if (text == text_) return;
    setEditText(text);
    replacedText_.reset();
    // Ours is what the field shows, which drops the characters it refuses.
    const QString shown = currentText();
    if (text_ != shown) {
        text_ = shown;
        if (TextChanged) TextChanged();
    }
}

}  // namespace ui
