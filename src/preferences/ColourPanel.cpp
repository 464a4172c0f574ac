/*
 * Turns Qt's colour dialog into a live editor for one pop-up at a time, passing on each change of
 * colour except those that set itself causes.
 */
#include "preferences/ColourPanel.h"

#include "preferences/ColourPopup.h"

ColourPanel::ColourPanel(ColourPopup* popup, uint32_t colour) {
    // Every step of a drag is reported, and there is nothing to confirm.
    setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    setWindowTitle(QStringLiteral("Colours"));
    connect(this, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
        if (setting_) return;
        Event_Changed(static_cast<uint32_t>(c.rgb() & 0xFFFFFF));
    });
    set(popup, colour);
}

void ColourPanel::set(ColourPopup* popup, uint32_t colour) {
    target_ = popup;
    // setCurrentColor emits currentColorChanged, and without this flag loading a colour would be
    // sent back to the pop-up as the user's choice.
    setting_ = true;
    setCurrentColor(QColor::fromRgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    setting_ = false;
}

void ColourPanel::Event_Changed(uint32_t colour) {
    // The QPointer turns null when the pop-up is destroyed.
    if (target_) target_->set(colour);
}
