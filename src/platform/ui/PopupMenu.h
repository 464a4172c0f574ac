#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace ui {

// A pop-up menu of rows, each with a text and an optional tag. It starts with no row
// selected, and adding or removing rows never selects one by itself. Change runs at every
// change of the selected row, by the user or by code (setListIndex), never for a row chosen
// again.
class PopupMenu : public QComboBox {
  public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void addRow(const QString& text);
    void addRows(const QStringList& texts);
    void insertRow(int index, const QString& text);
    void removeRow(int index);
    int rowCount() const { return count(); }
    QString rowText(int index) const { return itemText(index); }
    QVariant rowTag(int index) const { return itemData(index); }
    void setRowTag(int index, const QVariant& tag) { setItemData(index, tag); }

    // -1 while no row is selected.
    int listIndex() const { return index_; }
    void setListIndex(int index);
    // The selected row's text, "" while none is.
    QString text() const { return index_ < 0 ? QString() : itemText(index_); }

    // The selected row's text as the closed pop-up shows it: cut with "…" when it is wider
    // than the pop-up, whose size is fixed; the whole text is then its tool tip.
    QString shownText() const;
    void showPopup() override;

    std::function<void()> Change;

  protected:
    virtual void Event_Change() {
        if (Change) Change();
    }
    void paintEvent(QPaintEvent* event) override;

  private:
    // Puts Qt's current row back to ours after Qt moved it on its own.
    void sync();
    int index_ = -1;
    bool quiet_ = false;
};

}  // namespace ui
