/*
 * Keeps a colour in step with a list of named rows and lets all pop-ups share one colour panel,
 * created on first need. Choosing a named row parses its text into a colour and raises Action.
 * Choosing "Custom..." opens the panel, whose changes come back through set, which selects a
 * matching row or puts a "#" row in front.
 */
#include "preferences/ColourPopup.h"

#include <QCoreApplication>
#include <QPointer>

#include "preferences/ColourPanel.h"
#include "preferences/PreferencesHost.h"

namespace {
const QString kCustom = QStringLiteral("Custom...");

QPointer<ColourPanel>& sharedPanel() {
    static QPointer<ColourPanel> panel;
    return panel;
}

void deleteSharedPanel() {
    delete sharedPanel().data();
}

QStringList colourNames() {
    PreferencesHost* app = PreferencesHost::instance();
    return app ? app->getColours() : QStringList();
}

uint32_t parse(const QString& text) {
    PreferencesHost* app = PreferencesHost::instance();
    return app ? app->parseColour(text) : 0;
}
}  // namespace

ColourPopup::ColourPopup(QWidget* parent) : ui::PopupMenu(parent) {
    Event_Open();
    // "Custom..." chosen while it is already the shown row (the panel was closed without a
    // change) is no change of row, yet the user asks for the panel again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!isCustomRow(index)) return;
        const ColourPanel* panel = sharedPanel().data();
        // If the change of row has already opened the panel for this pop-up, it is not opened
        // twice.
        if (!panel || !panel->isVisible() || panel->target() != this) openPanel();
    });
}

bool ColourPopup::isCustomRow(int index) const {
    return index >= 0 && index == rowCount() - 1 && rowText(index) == kCustom;
}

void ColourPopup::openPanel() {
    QPointer<ColourPanel>& panel = sharedPanel();
    if (panel) {
        panel->set(this, colour);
    } else {
        panel = new ColourPanel(this, colour);
        // The panel lives for the run; it goes with the application object.
        qAddPostRoutine(deleteSharedPanel);
    }
    panel->show();
    panel->raise();
}

void ColourPopup::Event_Open() {
    addRows(colourNames());
    addRow(kCustom);
}

ColourPanel* ColourPopup::colourPanel() {
    return sharedPanel().data();
}

void ColourPopup::set(uint32_t c) {
    // The colour member starts at 0, so without the flag a first set(0) would be dropped and no
    // row selected.
    if (initialised && c == colour) return;
    initialised = true;
    colour = c;
    const QStringList names = colourNames();
    // An extra row is recognised by its text differing from the first name of the map. It goes
    // before the search, so extra rows do not pile up.
    if (rowCount() > 0 && !names.isEmpty() && rowText(0) != names.first()) removeRow(0);
    // The last row is "Custom...", which is no colour, so the search stops one short of it: with
    // 10 rows, i ends at 8.
    for (int i = 0; i <= rowCount() - 2; ++i) {
        if (parse(rowText(i)) == c) {
            setListIndex(i);
            return;
        }
    }
    PreferencesHost* app = PreferencesHost::instance();
    const QString digits = app ? app->colourToString(c) : QString::number(c, 16).toUpper();
    insertRow(0, QStringLiteral("#") + digits);
    setListIndex(0);
    if (Action) Action(c);
}

void ColourPopup::Event_Change() {
    const int i = listIndex();
    if (i < 0) return;
    if (isCustomRow(i)) {
        openPanel();
        // The colour held so far stays in force until the panel reports another.
        return;
    }
    colour = parse(rowText(i));
    if (Action) Action(colour);
}
