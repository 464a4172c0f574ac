#include "platform/ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // Qt reports a toggle only for a real change, from the mouse and from setChecked alike.
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (Action) Action();
    });
}

}  // namespace ui
