#pragma once

#include <QComboBox>
#include <QStringList>
#include <functional>
#include <optional>

namespace ui {

// An editable combo box: free text with rows offered as suggestions. TextChanged runs at
// every change of the text, typed, picked from the rows or set by code; Change runs when a
// row is picked. The rows never change by themselves: typed text is not added, and nothing
// is completed. A picked row is one edit of the field: Ctrl+Z gives back the text before it.
class ComboBox : public QComboBox {
  public:
    explicit ComboBox(QWidget* parent = nullptr);

    void addRow(const QString& text);
    void addRows(const QStringList& texts);
    int rowCount() const { return count(); }
    QString rowText(int index) const { return itemText(index); }

    QString text() const { return text_; }
    void setText(const QString& text);

    std::function<void()> TextChanged;
    std::function<void()> Change;

  private:
    // Makes the row just picked undoable: Ctrl+Z gives back the text it replaced.
    void keepUndoOfPickedRow();
    QString text_;
    // The text before the field was last replaced whole, until a row picked makes it undoable.
    std::optional<QString> replacedText_;
    bool quiet_ = false;
};

}  // namespace ui
