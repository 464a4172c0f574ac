#include "preferences/PreferencePane.h"

#include "platform/ui/RadioButton.h"
#include "preferences/PreferencesWindow.h"

PreferencePane::PreferencePane(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(534, 290);
}

QWidget* PreferencePane::pane(const QString& name) const {
    auto* w = dynamic_cast<PreferencesWindow*>(window());
    return w ? w->pane(name) : nullptr;
}

bool PreferencePane::showOnRight() const {
    auto* right = control<ui::RadioButton>(QStringLiteral("Miscellaneous"),
                                           QStringLiteral("AlignmentRadio"), 1);
    return right && right->value();
}
