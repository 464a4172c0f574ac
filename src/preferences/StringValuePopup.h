#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/ui/PopupMenu.h"

// A pop-up over a stored text: each row stands for one stored value and two switches that
// its owner applies. The value is kept apart from the selected row, so it survives while the
// pop-up is disabled and shows its first row.
class StringValuePopup : public ui::PopupMenu {
  public:
    struct Row {
        QString text;
        QString value;
        bool first;
        bool second;
    };

    StringValuePopup(std::vector<Row> rows, QWidget* parent = nullptr);

    // Keeps the value, then selects its row (letter case ignored); any other text selects the
    // first row. While disabled the first row stays shown, and a value of another row raises
    // Action with that row's switches, as a change of row would.
    void set(const QString& value);
    QString get() const { return value; }
    // Enabling shows the kept value's row again, disabling shows the first row; neither
    // raises Action nor changes the kept value.
    void setEnabled(bool enabled);

    // Raised with the chosen row's two switches.
    std::function<void(bool, bool)> Action;

  protected:
    void Event_Change() override;

  private:
    bool ownEnabled() const { return !testAttribute(Qt::WA_Disabled); }
    // The row standing for a value: the first unless another row's value matches.
    int rowOf(const QString& value) const;
    std::vector<Row> rows;
    QString value;
};
