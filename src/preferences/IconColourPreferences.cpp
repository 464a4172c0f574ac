/*
 * Lets the user tint one menu-bar icon. A picked colour goes to target first, if there is one, and
 * then to the owner through Changed, so the owner finds the icon already updated. The checkbox
 * does no colouring itself; it asks the owner to do it through SetSameColourAsText.
 */
#include "preferences/IconColourPreferences.h"

#include <QLabel>

#include "platform/ui/CheckBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/StaticText.h"
#include "preferences/ColourPopup.h"
#include "statusbar/StatusElement.h"

IconColourPreferences::IconColourPreferences(QWidget* parent) : QWidget(parent) {
    resize(232, 52);
    auto* label =
        ui::named(new ui::StaticText(QStringLiteral("Colour:"), this), QStringLiteral("Label"));
    ui::place(label, 2, 1, 63, 20);
    colour_ = ui::named(new ColourPopup(this), QStringLiteral("Colour"));
    ui::place(colour_, 70, 0, 157, 20);
    same_ = ui::named(new ui::CheckBox(QStringLiteral("Same colour as text"), this),
                      QStringLiteral("SameColourAsTextCheckbox"));
    ui::place(same_, 0, 32, 156, 20);
    colour_->Action = [this](uint32_t c) { Colour_Action(c); };
    same_->Action = [this] { SameColourAsTextCheckbox_Action(); };
}

void IconColourPreferences::Colour_Action(uint32_t colour) {
    if (target) {
        target->setColour(colour);
        target->refresh();
    }
    if (Changed) Changed(colour);
}

// Only ticking asks for the text's colour; unticking leaves the current colour as it is.
void IconColourPreferences::SameColourAsTextCheckbox_Action() {
    if (same_->value() && SetSameColourAsText) SetSameColourAsText();
}

// Touches the colour pop-up alone; the checkbox keeps its state, so the owner sets that
// separately.
void IconColourPreferences::set(uint32_t colour, bool) {
    colour_->set(colour);
}

uint32_t IconColourPreferences::get() const {
    return colour_->get();
}

bool IconColourPreferences::isSameAsText() const {
    return same_->value();
}
