/*
 * Runs the date tab: the controls for the calendar icon and the date text act at once on the
 * host's StatusCalendar and StatusDate, and set and get move the same settings to and from a
 * DatePrefs section. The tab is also linked to the Time tab, with which it can share icon colour
 * and font. Ticking a sharing box pulls the Time tab's value in, and while it stays ticked, later
 * changes made here are pushed out. A call to set also gives the colour and font sub-panels the
 * elements they work on.
 */
#include "preferences/DatePreferences.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/ui/CheckBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabOrder.h"
#include "preferences/DateFormatCombo.h"
#include "preferences/DayOrMonthPopup.h"
#include "preferences/FontPreferences.h"
#include "preferences/IconColourPreferences.h"
#include "preferences/Popups.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/StyleTags.h"
#include "preferences/TimePreferences.h"
#include "settings/DatePrefs.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusDate.h"

namespace {
std::shared_ptr<StatusCalendar> calendarElement() {
    // The result is null without a host, so the handlers test it before use. They ask again at
    // each event instead of keeping the element.
    PreferencesHost* app = PreferencesHost::instance();
    return app ? app->getStatusCalendar() : nullptr;
}
std::shared_ptr<StatusDate> dateElement() {
    PreferencesHost* app = PreferencesHost::instance();
    return app ? app->getStatusDate() : nullptr;
}
}  // namespace

DatePreferences::DatePreferences(QWidget* parent)
    : PreferencePane(QStringLiteral("DateDisplay"), parent) {
    auto group = [this](const QString& title, int index, int left) {
        auto* g = ui::named(new QGroupBox(title, this), QStringLiteral("Group"), index);
        ui::place(g, left, 0, 260, 290);
    };
    auto label = [this](const QString& text, int index, int left, int top) {
        auto* l = ui::named(new ui::StaticText(text, this), QStringLiteral("Label"), index);
        ui::place(l, left, top, 63, 20);
    };
    // Both frames are created before the controls, since Qt stacks later siblings above earlier
    // ones.
    group(QStringLiteral("Icon"), 0, 0);
    group(QStringLiteral("Text"), 1, 273);

    showIcon_ = ui::named(new ui::CheckBox(QStringLiteral("Show calendar icon"), this),
                          QStringLiteral("ShowIconCheckbox"));
    ui::place(showIcon_, 15, 32, 155, 20);
    label(QStringLiteral("Style:"), 1, 17, 64);
    style_ = ui::named(new ui::PopupMenu(this), QStringLiteral("StylePopup"));
    ui::place(style_, 85, 63, 157, 20);
    label(QStringLiteral("Display:"), 2, 17, 96);
    dayOrMonth_ = ui::named(new DayOrMonthPopup(this), QStringLiteral("ShowDayOrMonthPopup"));
    ui::place(dayOrMonth_, 85, 95, 157, 20);
    iconColour_ = ui::named(new IconColourPreferences(this), QStringLiteral("IconColour"));
    ui::place(iconColour_, 15, 127, 232, 52);
    sameColourAsClock_ =
        ui::named(new ui::CheckBox(QStringLiteral("Same colour as clock icon"), this),
                  QStringLiteral("SameColourAsClockCheckbox"));
    ui::place(sameColourAsClock_, 15, 191, 194, 20);

    showText_ = ui::named(new ui::CheckBox(QStringLiteral("Show date as text"), this),
                          QStringLiteral("ShowTextCheckbox"));
    ui::place(showText_, 290, 31, 143, 20);
    label(QStringLiteral("Format:"), 0, 292, 64);
    format_ = ui::named(new DateFormatCombo(this), QStringLiteral("FormatCombo"));
    ui::place(format_, 361, 63, 156, 20);
    font_ = ui::named(new FontPreferences(this), QStringLiteral("DateFont"));
    ui::place(font_, 290, 127, 233, 116);
    sameFontAsTime_ = ui::named(new ui::CheckBox(QStringLiteral("Same font as time text"), this),
                                QStringLiteral("SameFontAsTimeCheckbox"));
    ui::place(sameFontAsTime_, 290, 255, 176, 20);

    // Tab follows the screen, the sub-panels' controls included.
    ui::orderTabsByPlace(this);

    // The styles are listed before Change is attached, so filling the list cannot set an icon
    // style.
    StylePopup_Open();
    showIcon_->Action = [this] { ShowIconCheckbox_Action(); };
    style_->Change = [this] { StylePopup_Change(); };
    dayOrMonth_->Action = [this](bool d, bool m) { ShowDayOrMonthPopup_Action(d, m); };
    iconColour_->Changed = [this](uint32_t c) { IconColour_Changed(c); };
    iconColour_->SetSameColourAsText = [this] { IconColour_SetSameColourAsText(); };
    sameColourAsClock_->Action = [this] { SameColourAsClockCheckbox_Action(); };
    showText_->Action = [this] { ShowTextCheckbox_Action(); };
    format_->TextChanged = [this] { FormatCombo_TextChanged(); };
    font_->Changed = [this] { DateFont_Changed(); };
    font_->ColourChanged = [this] { DateFont_ColourChanged(); };
    sameFontAsTime_->Action = [this] { SameFontAsTimeCheckbox_Action(); };
}

void DatePreferences::ShowIconCheckbox_Action() {
    // The side is read at the moment of the click and goes along even when the icon is being
    // switched off.
    if (auto cal = calendarElement()) cal->show(showIcon_->value(), showOnRight());
}

void DatePreferences::ShowTextCheckbox_Action() {
    if (auto date = dateElement()) date->show(showText_->value(), showOnRight());
}

void DatePreferences::StylePopup_Open() {
    PreferencesHost* app = PreferencesHost::instance();
    if (!app) return;
    for (const auto& style : app->getCalendarIcons()) {
        style_->addRow(style->getName());
        // Each row carries its style object as a tag, so a choice is resolved without comparing
        // names, and the shared pointer keeps the style alive as long as the row. The tag goes on
        // the row just added, the last one.
        style_->setRowTag(style_->rowCount() - 1, QVariant::fromValue(style));
    }
}

void DatePreferences::StylePopup_Change() {
    const auto style = style_->rowTag(style_->listIndex()).value<std::shared_ptr<CalendarIcon>>();
    // A row without a tag gives a null pointer here, and then nothing changes.
    if (!style) return;
    // What can be edited depends on the style alone, so these controls are switched even when
    // there is no calendar element to update.
    iconColour_->setEnabled(style->isTintable());
    sameColourAsClock_->setEnabled(style->isTintable());
    dayOrMonth_->setEnabled(style->showsMonthOrDay());
    if (auto cal = calendarElement()) {
        cal->setIconStyle(style);
        cal->refresh();
    }
}

void DatePreferences::ShowDayOrMonthPopup_Action(bool weekday, bool month) {
    if (auto cal = calendarElement()) {
        cal->showDay(weekday);
        cal->showMonth(month);
        // Both flags are set first, so one refresh covers them together.
        cal->refresh();
    }
}

void DatePreferences::IconColour_Changed(uint32_t) {
    // Two links start here: the colour goes to the Time tab while the clock box is ticked, and to
    // the date text while the icon is marked as having the text's colour. The second argument of
    // set is false for values pushed to the Time tab and true wherever this tab loads its own
    // sub-panels.
    if (sameColourAsClock_->value()) {
        if (const PreferencesWindow* w = preferencesWindow())
            w->timePane().iconColour().set(iconColour_->get(), false);
    }
    if (iconColour_->isSameAsText()) font_->setColour(iconColour_->get());
}

void DatePreferences::IconColour_SetSameColourAsText() {
    // Copies the text colour once. DateFont_ColourChanged then keeps the icon in step when the
    // text colour changes later.
    iconColour_->set(font_->getColour(), true);
}

void DatePreferences::SameColourAsClockCheckbox_Action() {
    // Unticking only ends the link, and the icon keeps the colour it has.
    if (!sameColourAsClock_->value()) return;
    if (const PreferencesWindow* w = preferencesWindow())
        iconColour_->set(w->timePane().iconColour().get(), true);
}

void DatePreferences::FormatCombo_TextChanged() {
    if (auto date = dateElement()) {
        // The text goes on as it stands, an empty one included, so setFormat has to cope with
        // whatever the field holds.
        date->setFormat(format_->text());
        date->refresh();
    }
}

void DatePreferences::DateFont_Changed() {
    // Font changes leave this tab only while the box is ticked. Otherwise the Time tab keeps its
    // own font.
    if (!sameFontAsTime_->value()) return;
    if (const PreferencesWindow* w = preferencesWindow())
        w->timePane().timeFont().set(font_->get(), false);
}

void DatePreferences::DateFont_ColourChanged() {
    // The counterpart of the text link in IconColour_Changed: a new text colour reaches the icon
    // only while the two are marked as the same.
    if (iconColour_->isSameAsText()) iconColour_->set(font_->getColour(), true);
}

void DatePreferences::SameFontAsTimeCheckbox_Action() {
    if (!sameFontAsTime_->value()) return;
    // Ticking the box takes the Time tab's font and overwrites the one chosen here, not the other
    // way round.
    if (const PreferencesWindow* w = preferencesWindow())
        font_->set(w->timePane().timeFont().get(), true);
}

void DatePreferences::set(const DatePrefs& section) {
    // The targets come before any value, so the sub-panels already hold the current elements when
    // their own set runs below. They are fetched anew on each call, and either may be null.
    iconColour_->target = calendarElement();
    font_->target = dateElement();
    showIcon_->setValue(section.showIcon());
    dayOrMonth_->set(section.iconShows());
    // The section stores a number, while the rows are tagged with style objects, so the registry
    // turns one into the other. The get method goes the opposite way with calendarNumber.
    Popups::setByTag(*style_, QVariant::fromValue(
                                  IconStyleRegistry::instance().calendarIcon(section.iconStyle())));
    iconColour_->set(section.iconColour(), true);
    showText_->setValue(section.showText());
    format_->setText(section.format());
    font_->set(section.font(), true);
    sameFontAsTime_->setValue(section.sameFontAsTime());
}

DatePrefs DatePreferences::get() const {
    DatePrefs section(platform::Dictionary::create());
    section.setShowIcon(showIcon_->value());
    section.setIconShows(dayOrMonth_->get());
    section.setIconStyle(IconStyleRegistry::instance().calendarNumber(
        style_->rowTag(style_->listIndex()).value<std::shared_ptr<CalendarIcon>>()));
    section.setIconColour(iconColour_->get());
    const auto cal = calendarElement();
    // No control on this tab holds the side, so it is read from the live element. Without an
    // element it is stored as false.
    section.setIconRight(cal && cal->isRightAligned());
    section.setShowText(showText_->value());
    section.setFormat(format_->text());
    section.setFont(font_->get());
    section.setSameFontAsTime(sameFontAsTime_->value());
    const auto date = dateElement();
    // The text's side comes from the date element in the same way, independently of the icon's.
    section.setTextRight(date && date->isRightAligned());
    return section;
}
