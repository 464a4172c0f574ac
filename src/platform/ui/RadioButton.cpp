/*
 * Replaces Qt's exclusive grouping, which goes by parent alone, with one by parent and name. The
 * chosen button clears its siblings before its Action runs, so a handler finds one button on.
 */
#include "platform/ui/RadioButton.h"

namespace ui {

RadioButton::RadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    setAutoExclusive(false);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        switchOffOthers();
        if (Action) Action();
    });
}

void RadioButton::nextCheckState() {
    if (!isChecked()) setChecked(true);
}

void RadioButton::switchOffOthers() {
    QWidget* owner = parentWidget();
    if (!owner) return;
    for (RadioButton* other :
         owner->findChildren<RadioButton*>(objectName(), Qt::FindDirectChildrenOnly)) {
        // The sibling's own toggled handler returns at once for off, which ends the chain here.
        if (other != this && other->isChecked()) other->setChecked(false);
    }
}

}  // namespace ui
