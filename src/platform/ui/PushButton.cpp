/*
 * Turns auto-default off so that Enter in a dialog does not pick this button.
 */
#include "platform/ui/PushButton.h"

namespace ui {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Action) Action();
    });
}

}  // namespace ui
