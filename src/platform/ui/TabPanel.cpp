/*
 * Passes Qt's tab change on to Change, after the index has moved.
 */
#include "platform/ui/TabPanel.h"

namespace ui {

TabPanel::TabPanel(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        if (Change) Change();
    });
}

}  // namespace ui
