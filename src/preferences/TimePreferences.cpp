/*
 * Builds the controls for the clock icon and the time text, and passes their changes on to the
 * live menu-bar elements. The constructor lays the controls out and wires their callbacks to the
 * handlers; set fills them from a stored section and get reads them back into a new one. Handlers
 * ask the host for the element at the moment of use and leave it out when there is none. Icon
 * colour and text colour can be linked within the pane, and the Date pane can follow this one's
 * icon colour and font, so one change may travel on to further controls.
 */
#include "preferences/TimePreferences.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabOrder.h"
#include "preferences/DatePreferences.h"
#include "preferences/FontPreferences.h"
#include "preferences/IconColourPreferences.h"
#include "preferences/MinutesAndSecondsPopup.h"
#include "preferences/Popups.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/StyleTags.h"
#include "preferences/TimeFormatCombo.h"
#include "settings/TimePrefs.h"
#include "statusbar/ClockIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusTime.h"

namespace {
// Null without a host or when the host has no clock element, so callers test the result. Looking
// it up at each use avoids holding on to an element the host has since replaced.
std::shared_ptr<StatusClock> clockElement() {
    PreferencesHost* app = PreferencesHost::instance();
    return app ? app->getStatusClock() : nullptr;
}
std::shared_ptr<StatusTime> timeElement() {
    PreferencesHost* app = PreferencesHost::instance();
    return app ? app->getStatusTime() : nullptr;
}
}  // namespace

// The controls get this pane as their parent, so Qt deletes them with it.
TimePreferences::TimePreferences(QWidget* parent) : PreferencePane(QStringLiteral("Time"), parent) {
    // Two groups of width 260 at left 0 and 273 leave a gap of 13 and end at 533, just inside the
    // pane's width of 534.
    auto group = [this](const QString& title, int index, int left) {
        auto* g = ui::named(new QGroupBox(title, this), QStringLiteral("Group"), index);
        ui::place(g, left, 0, 260, 290);
    };
    auto label = [this](const QString& text, int index, int left, int top, int width) {
        auto* l = ui::named(new ui::StaticText(text, this), QStringLiteral("Label"), index);
        ui::place(l, left, top, width, 20);
    };
    group(QStringLiteral("Icon"), 0, 0);
    group(QStringLiteral("Text"), 1, 273);

    showIcon_ = ui::named(new ui::CheckBox(QStringLiteral("Show clock icon"), this),
                          QStringLiteral("ShowIconCheckbox"));
    ui::place(showIcon_, 15, 32, 139, 20);
    label(QStringLiteral("Style:"), 2, 17, 64, 63);
    style_ = ui::named(new ui::PopupMenu(this), QStringLiteral("StylePopup"));
    ui::place(style_, 85, 63, 157, 20);
    label(QStringLiteral("Display:"), 3, 17, 96, 63);
    hands_ = ui::named(new MinutesAndSecondsPopup(this), QStringLiteral("ShowMinutesAndSeconds"));
    ui::place(hands_, 85, 95, 157, 20);
    iconColour_ = ui::named(new IconColourPreferences(this), QStringLiteral("IconColour"));
    ui::place(iconColour_, 15, 159, 232, 52);

    showText_ = ui::named(new ui::CheckBox(QStringLiteral("Show time as text"), this),
                          QStringLiteral("ShowTextCheckbox"));
    ui::place(showText_, 290, 31, 148, 20);
    label(QStringLiteral("Format:"), 0, 292, 64, 63);
    format_ = ui::named(new TimeFormatCombo(this), QStringLiteral("FormatCombo"));
    ui::place(format_, 361, 63, 156, 20);
    flash_ = ui::named(new ui::CheckBox(QStringLiteral("Flash separators"), this),
                       QStringLiteral("FlashSeparatorsCheckbox"));
    ui::place(flash_, 290, 95, 140, 20);
    label(QStringLiteral("Separator symbol:"), 1, 292, 127, 128);
    separator_ = ui::named(new ui::EditField(this), QStringLiteral("SeparatorEditfield"));
    ui::place(separator_, 423, 126, 30, 22);
    font_ = ui::named(new FontPreferences(this), QStringLiteral("TimeFont"));
    ui::place(font_, 290, 159, 233, 116);

    // Tab follows the screen, the sub-panels' controls included.
    ui::orderTabsByPlace(this);

    // The rows go in before Change is assigned below, so filling the list cannot run
    // StylePopup_Change and put a style on the live clock.
    StylePopup_Open();
    showIcon_->Action = [this] { ShowIconCheckbox_Action(); };
    style_->Change = [this] { StylePopup_Change(); };
    hands_->Action = [this](bool m, bool s) { ShowMinutesAndSeconds_Action(m, s); };
    iconColour_->Changed = [this](uint32_t c) { IconColour_Changed(c); };
    iconColour_->SetSameColourAsText = [this] { IconColour_SetSameColourAsText(); };
    showText_->Action = [this] { ShowTextCheckbox_Action(); };
    format_->TextChanged = [this] { FormatCombo_TextChanged(); };
    flash_->Action = [this] { FlashSeparatorsCheckbox_Action(); };
    separator_->TextChange = [this] { SeparatorEditfield_TextChange(); };
    font_->Changed = [this] { TimeFont_Changed(); };
    font_->ColourChanged = [this] { TimeFont_ColourChanged(); };
}

void TimePreferences::ShowIconCheckbox_Action() {
    // The side is read from the Miscellaneous pane at the moment of the click, so an item ticked
    // again goes to the side chosen there now, not the one it had before.
    if (auto clock = clockElement()) clock->show(showIcon_->value(), showOnRight());
}

void TimePreferences::ShowTextCheckbox_Action() {
    if (auto time = timeElement()) time->show(showText_->value(), showOnRight());
}

void TimePreferences::StylePopup_Open() {
    PreferencesHost* app = PreferencesHost::instance();
    if (!app) return;
    for (const auto& style : app->getClockIcons()) {
        style_->addRow(style->getName());
        // The tag belongs to the row just added, the last one: after the first style rowCount() is
        // 1 and the tag goes on row 0. StylePopup_Change, set and get find the style by this tag
        // and not by its name.
        style_->setRowTag(style_->rowCount() - 1, QVariant::fromValue(style));
    }
}

void TimePreferences::StylePopup_Change() {
    const auto style = style_->rowTag(style_->listIndex()).value<std::shared_ptr<ClockIcon>>();
    // A selection without a style tag converts to a null pointer; the clock and the colour
    // controls then stay as they are.
    if (!style) return;
    // Done even without a clock element, because the colour controls depend on the style alone.
    iconColour_->setEnabled(style->isTintable());
    if (auto clock = clockElement()) {
        clock->setIconStyle(style);
        clock->refresh();
    }
}

void TimePreferences::ShowMinutesAndSeconds_Action(bool minutes, bool seconds) {
    // Both hands are set before the one refresh, so the icon is not redrawn with a half-applied
    // choice.
    if (auto clock = clockElement()) {
        clock->showMinuteHand(minutes);
        clock->showSecondHand(seconds);
        clock->refresh();
    }
}

void TimePreferences::IconColour_Changed(uint32_t colour) {
    if (auto clock = clockElement()) {
        clock->setColour(colour);
        clock->refresh();
    }
    // The link to the Date pane is ticked over there, so it is looked up through the window; a
    // pane outside a window skips this copy.
    if (const PreferencesWindow* w = preferencesWindow()) {
        DatePreferences& date = w->datePane();
        if (date.sameColourAsClockCheckbox().value())
            date.iconColour().set(iconColour_->get(), false);
    }
    // One half of the link between icon and text; TimeFont_ColourChanged copies the other way, so
    // whichever colour is changed last wins.
    if (iconColour_->isSameAsText()) font_->setColour(iconColour_->get());
}

void TimePreferences::IconColour_SetSameColourAsText() {
    // When the link is made the text's colour wins and the icon takes it over.
    iconColour_->set(font_->getColour(), true);
}

void TimePreferences::FormatCombo_TextChanged() {
    if (auto time = timeElement()) {
        time->setFormat(format_->text());
        time->refresh();
    }
    // The element has the new format before the clock is reset. The reset goes to the host, so it
    // happens without a time element too.
    if (PreferencesHost* app = PreferencesHost::instance()) app->resetClock();
}

void TimePreferences::FlashSeparatorsCheckbox_Action() {
    if (auto time = timeElement()) {
        time->setFlashSeparators(flash_->value());
        time->refresh();
    }
    if (PreferencesHost* app = PreferencesHost::instance()) app->resetClock();
}

void TimePreferences::SeparatorEditfield_TextChange() {
    if (auto time = timeElement()) time->setSeparator(separator_->text());
}

void TimePreferences::TimeFont_Changed() {
    if (const PreferencesWindow* w = preferencesWindow()) {
        DatePreferences& date = w->datePane();
        // Copies while the Date pane's link is ticked. PreferencesWindow::restoreStored unticks
        // that link before it refills the panes, or this copy would replace the stored date font.
        if (date.sameFontAsTimeCheckbox().value()) date.dateFont().set(font_->get(), false);
    }
}

void TimePreferences::TimeFont_ColourChanged() {
    if (iconColour_->isSameAsText()) iconColour_->set(font_->getColour(), true);
}

void TimePreferences::set(const TimePrefs& section) {
    // The targets are renewed at each fill, before the colour and font are set, so these two
    // controls work on the current elements.
    iconColour_->target = clockElement();
    font_->target = timeElement();
    // Showing an item asks showOnRight, which reads a radio button on the Miscellaneous pane;
    // PreferencesWindow::set therefore fills that pane before this one.
    showIcon_->setValue(section.showIcon());
    hands_->set(section.iconShows());
    // The stored number becomes a style object and the row with that same object is selected. If
    // no row carries it, the earlier selection stays.
    Popups::setByTag(
        *style_, QVariant::fromValue(IconStyleRegistry::instance().clockIcon(section.iconStyle())));
    iconColour_->set(section.iconColour(), true);
    showText_->setValue(section.showText());
    flash_->setValue(section.flashSeparators());
    separator_->setText(section.separator());
    format_->setText(section.format());
    font_->set(section.font(), true);
}

TimePrefs TimePreferences::get() const {
    // Starts from an empty section, so a setting that is not written below is absent from the
    // result.
    TimePrefs section(platform::Dictionary::create());
    section.setShowIcon(showIcon_->value());
    section.setIconShows(hands_->get());
    // The reverse of the lookup in set: the selected row's style object goes back to its number in
    // the registry.
    section.setIconStyle(IconStyleRegistry::instance().clockNumber(
        style_->rowTag(style_->listIndex()).value<std::shared_ptr<ClockIcon>>()));
    section.setIconColour(iconColour_->get());
    const auto clock = clockElement();
    // The side has no control on this pane, so it is taken from the live element; without one,
    // false is stored. The text's side below works the same way.
    section.setIconRight(clock && clock->isRightAligned());
    section.setShowText(showText_->value());
    section.setFlashSeparators(flash_->value());
    section.setSeparator(separator_->text());
    section.setFormat(format_->text());
    section.setFont(font_->get());
    const auto time = timeElement();
    section.setTextRight(time && time->isRightAligned());
    return section;
}
