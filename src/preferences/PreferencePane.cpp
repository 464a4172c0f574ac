/*
 * Gives panes their fixed size and finds the window around them through Qt's top-level lookup.
 */
#include "preferences/PreferencePane.h"

#include "platform/ui/RadioButton.h"
#include "preferences/MiscPreferences.h"
#include "preferences/PreferencesWindow.h"

PreferencePane::PreferencePane(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(534, 290);
}

PreferencesWindow* PreferencePane::preferencesWindow() const {
    // A pane without a parent is its own window(), so the cast yields nullptr there.
    return dynamic_cast<PreferencesWindow*>(window());
}

bool PreferencePane::showOnRight() const {
    const PreferencesWindow* w = preferencesWindow();
    return w && w->miscPane().rightAlignmentRadio().value();
}
