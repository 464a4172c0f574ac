#pragma once

#include <QTabWidget>
#include <functional>

namespace ui {

// Tabs with one page each; Change runs when the selected tab changes, by a click or by code.
class TabPanel : public QTabWidget {
  public:
    explicit TabPanel(QWidget* parent = nullptr);

    int value() const { return currentIndex(); }
    void setValue(int index) { setCurrentIndex(index); }

    std::function<void()> Change;
};

}  // namespace ui
