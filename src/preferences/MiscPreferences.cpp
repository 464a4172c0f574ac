/*
 * Runs the pane for settings that belong to no single menu-bar item. Tool tip controls write to
 * Tooltip at once and refresh it, the alignment buttons hide and show the status items again, and
 * antialiasing and update checks go through PreferencesHost when one exists. set() fills the
 * controls from a MiscPrefs, but takes alignment from the status bar and launch at login from the
 * autostart entries. get() gathers the controls into a new MiscPrefs and also hands the update
 * period to the host.
 */
#include "preferences/MiscPreferences.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/ui/CheckBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabOrder.h"
#include "preferences/DateFormatCombo.h"
#include "preferences/LoginItems.h"
#include "preferences/Popups.h"
#include "preferences/PreferencesHost.h"
#include "preferences/TimeFormatCombo.h"
#include "settings/Globals.h"
#include "settings/MiscPrefs.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusElement.h"
#include "statusbar/Tooltip.h"

MiscPreferences::MiscPreferences(QWidget* parent)
    : PreferencePane(QStringLiteral("Miscellaneous"), parent) {
    // All labels share one name, so the index tells them apart; it does not follow the order of
    // creation.
    auto label = [this](const QString& text, int index, int left, int top, int width) {
        auto* l = ui::named(new ui::StaticText(text, this), QStringLiteral("Label"), index);
        ui::place(l, left, top, width, 20);
        return l;
    };
    launch_ = ui::named(new ui::CheckBox(QStringLiteral("Launch Vorlix at login"), this),
                        QStringLiteral("LaunchAtLoginCheckbox"));
    ui::place(launch_, 0, 0, 181, 20);
    label(QStringLiteral("Check for updates:"), 3, 2, 33, 121);
    updates_ = ui::named(new ui::PopupMenu(this), QStringLiteral("UpdatesPopup"));
    ui::place(updates_, 135, 32, 157, 20);
    checkNow_ = ui::named(new ui::PushButton(QStringLiteral("Check Now"), this),
                          QStringLiteral("CheckNowButton"));
    ui::place(checkNow_, 302, 32, 101, 20);
    label(QStringLiteral("Menu alignment:"), 0, 2, 65, 121);
    left_ = ui::named(new ui::RadioButton(QStringLiteral("Left"), this),
                      QStringLiteral("AlignmentRadio"), 0);
    ui::place(left_, 135, 65, 53, 20);
    right_ = ui::named(new ui::RadioButton(QStringLiteral("Right"), this),
                       QStringLiteral("AlignmentRadio"), 1);
    ui::place(right_, 194, 65, 62, 20);
    subPixel_ = ui::named(
        new ui::CheckBox(QStringLiteral("Use sub-pixel antialiasing for menu text"), this),
        QStringLiteral("SubPixelAntialiasingCheckbox"));
    ui::place(subPixel_, 0, 97, 282, 20);
    label(QStringLiteral("Language:"), 1, 2, 128, 121)->hide();
    auto* language = ui::named(new ui::PopupMenu(this), QStringLiteral("LanguagePopup"));
    ui::place(language, 133, 128, 157, 20);
    language->hide();
    // The tool tip controls are children of the pane, not of this box, so their places are in pane
    // coordinates: the box spans 161 to 290 from the top and "Show time" sits at 193. They are
    // created after the box and so stack above it.
    auto* group =
        ui::named(new QGroupBox(QStringLiteral("Tool Tip"), this), QStringLiteral("Group"));
    ui::place(group, 0, 161, 534, 129);
    time_ = ui::named(new ui::CheckBox(QStringLiteral("Show time"), this),
                      QStringLiteral("TimeCheckbox"));
    ui::place(time_, 19, 193, 95, 20);
    label(QStringLiteral("Format:"), 5, 135, 192, 63);
    timeFormat_ = ui::named(new TimeFormatCombo(this), QStringLiteral("TimeFormat"));
    ui::place(timeFormat_, 201, 193, 156, 20);
    date_ = ui::named(new ui::CheckBox(QStringLiteral("Show date"), this),
                      QStringLiteral("DateCheckbox"));
    ui::place(date_, 19, 224, 95, 20);
    label(QStringLiteral("Format:"), 4, 135, 224, 63);
    dateFormat_ = ui::named(new DateFormatCombo(this), QStringLiteral("DateFormat"));
    ui::place(dateFormat_, 201, 224, 156, 20);
    label(QStringLiteral("Order:"), 2, 135, 257, 63);
    order_ = ui::named(new ui::PopupMenu(this), QStringLiteral("OrderPopup"));
    ui::place(order_, 200, 256, 172, 20);
    order_->addRow(QStringLiteral("Time first, then date"));
    order_->addRow(QStringLiteral("Date first, then time"));
    order_->setListIndex(0);

    ui::orderTabsByPlace(this);
    // A virtual call from a constructor runs this class's version, so an override in a subclass is
    // not used here.
    UpdatesPopup_Open();
    // Attached last, so the row selected above cannot reach Tooltip before set() supplies real
    // values. The lambdas call virtual handlers, which a subclass can override.
    order_->Change = [this] { OrderPopup_Change(); };
    time_->Action = [this] { TimeCheckbox_Action(); };
    date_->Action = [this] { DateCheckbox_Action(); };
    timeFormat_->TextChanged = [this] { TimeFormat_TextChanged(); };
    dateFormat_->Change = [this] { DateFormat_Change(); };
    dateFormat_->TextChanged = [this] { DateFormat_TextChanged(); };
    left_->Action = [this] { AlignmentRadio_Action(0); };
    right_->Action = [this] { AlignmentRadio_Action(1); };
    subPixel_->Action = [this] { SubPixelAntialiasingCheckbox_Action(); };
    checkNow_->Action = [this] { CheckNowButton_Action(); };
}

// Row 0 means time first; set() and get() use the same mapping, so the two rows must keep their
// order.
void MiscPreferences::OrderPopup_Change() {
    Tooltip::setTimeFirst(order_->listIndex() == 0);
    Tooltip::refresh();
}

void MiscPreferences::TimeCheckbox_Action() {
    Tooltip::enableTime(time_->value());
    Tooltip::refresh();
}

void MiscPreferences::DateCheckbox_Action() {
    Tooltip::enableDate(date_->value());
    Tooltip::refresh();
}

void MiscPreferences::TimeFormat_TextChanged() {
    Tooltip::setTimeFormat(timeFormat_->text());
    Tooltip::refresh();
}

// Does the same as DateFormat_TextChanged, so a list choice that raises both callbacks just sets
// the same text twice.
void MiscPreferences::DateFormat_Change() {
    Tooltip::setDateFormat(dateFormat_->text());
    Tooltip::refresh();
}

void MiscPreferences::DateFormat_TextChanged() {
    Tooltip::setDateFormat(dateFormat_->text());
    Tooltip::refresh();
}

void MiscPreferences::UpdatesPopup_Open() {
    const std::pair<const char*, int> rows[] = {{"Never", Globals::never},
                                                {"At launch time", Globals::atStartOnly},
                                                {"Weekly", Globals::everyWeek},
                                                {"Daily", Globals::everyDay}};
    for (const auto& [text, tag] : rows) {
        updates_->addRow(QString::fromLatin1(text));
        // The new row is the last one, hence rowCount() - 1. set() and get() work by tag, so
        // captions and row order can change freely, but a second call would add the rows again.
        updates_->setRowTag(updates_->rowCount() - 1, QVariant(tag));
    }
}

void MiscPreferences::AlignmentRadio_Action(int index) {
    // Until the first set() has filled the pane, a change of these buttons must not move the
    // status items.
    if (!initialised) return;
    // Loops over its own copy of the list, so hiding and showing elements cannot disturb the
    // iteration.
    const auto items = StatusBar::getItems();
    for (const auto& item : items) {
        // Items that are not StatusElements stay where they are.
        auto element = std::dynamic_pointer_cast<StatusElement>(item);
        if (!element) continue;
        if (index == 1) {
            // An element already on the right is skipped, which spares it a needless hide and
            // show; the left branch shows each element again.
            if (element->isRightAligned()) continue;
            element->show(false, true);
            element->show(true, true);
        } else {
            element->show(false, true);
            element->show(true, false);
        }
    }
}

void MiscPreferences::SubPixelAntialiasingCheckbox_Action() {
    // Without a host nothing is applied now, but get() still records the checkbox.
    if (PreferencesHost* app = PreferencesHost::instance())
        app->setUseSubPixelAntialiasing(subPixel_->value());
}

void MiscPreferences::CheckNowButton_Action() {
    if (PreferencesHost* app = PreferencesHost::instance()) app->checkForUpdates(true);
}

void MiscPreferences::set(const MiscPrefs& section) {
    const TooltipPrefs tip = section.tooltip();
    time_->setValue(tip.showTime());
    timeFormat_->setText(tip.timeFormat());
    date_->setValue(tip.showDate());
    dateFormat_->setText(tip.dateFormat());
    order_->setListIndex(tip.timeFirst() ? 0 : 1);
    if (PreferencesHost* app = PreferencesHost::instance()) app->restoreStatusOrder();
    // Kept for get(), which falls back on it when neither alignment button is on. The buttons
    // themselves follow the items' real sides.
    defaultMenuAlignRight = section.menuAlignRight();
    updateAlignment();
    subPixel_->setValue(section.subPixelAntialiasing());
    // The period is wrapped as an int because the rows were tagged with ints.
    Popups::setByTag(*updates_, QVariant(static_cast<int>(section.updateCheckPeriod())));
    // Set after updateAlignment(), so on the first fill the button changes made there do not move
    // items.
    initialised = true;
    // Asks the autostart entries rather than the section, since an entry can be changed outside
    // the program.
    launch_->setValue(isLoginItem());
}

MiscPrefs MiscPreferences::get() const {
    MiscPrefs section(platform::Dictionary::create());
    TooltipPrefs tip(platform::Dictionary::create());
    tip.setShowTime(time_->value());
    tip.setTimeFormat(timeFormat_->text());
    tip.setShowDate(date_->value());
    tip.setDateFormat(dateFormat_->text());
    tip.setTimeFirst(order_->listIndex() == 0);
    section.setTooltip(tip);
    // With items on both sides neither button stands for the whole bar, so the preference that
    // set() received is saved unchanged.
    if (left_->value())
        section.setMenuAlignRight(false);
    else if (right_->value())
        section.setMenuAlignRight(true);
    else
        section.setMenuAlignRight(defaultMenuAlignRight);
    section.setSubPixelAntialiasing(subPixel_->value());
    section.setUpdateCheckPeriod(updates_->rowTag(updates_->listIndex()).toInt());
    // Besides collecting values, this call makes the host adopt the chosen update period.
    if (PreferencesHost* app = PreferencesHost::instance())
        app->setUpdateFrequency(section.updateCheckPeriod());
    section.setLaunchAtLogin(launch_->value());
    return section;
}

// One item on the right rules out Left and one on the left rules out Right, so a mixed bar clears
// both flags. Each item counts here, even one that AlignmentRadio_Action would not move.
void MiscPreferences::updateAlignment() {
    bool allLeft = true;
    bool allRight = true;
    for (const auto& item : StatusBar::getItems()) {
        if (item->isRightAligned())
            allLeft = false;
        else
            allRight = false;
    }
    left_->setValue(allLeft);
    right_->setValue(allRight);
}

bool MiscPreferences::isLoginItem() {
    return LoginItems::isLoginItem();
}

bool MiscPreferences::addToLoginItems(QString* error) {
    return LoginItems::add(error);
}

bool MiscPreferences::removeFromLoginItems(QString* error) {
    return LoginItems::remove(error);
}
