/*
 * Lays out the Calendar tab and sends each change the user makes straight to the PreferencesHost,
 * when there is one. Settings come in through set, which loads the controls, and go out through
 * get, which builds a new section from them. Each change handler first passes its value to the
 * host and then calls updatePreview, so the picture is asked for after the change. The picture
 * waits in a member until the canvas paints it through PreviewCanvas_Paint. Some controls are
 * created hidden, and the hidden click pop-up still takes part in set and get.
 */
#include "preferences/CalendarPreferences.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

#include "calendar/CalendarWindow.h"
#include "formatting/Languages.h"
#include "platform/PictureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TabOrder.h"
#include "preferences/CalendarWeekRulePopup.h"
#include "preferences/ClickOnDatePopup.h"
#include "preferences/FloatLevelPopup.h"
#include "preferences/Popups.h"
#include "preferences/PreferencesHost.h"
#include "settings/CalendarPrefs.h"

CalendarPreferences::CalendarPreferences(QWidget* parent)
    : PreferencePane(QStringLiteral("Calendar"), parent) {
    auto label = [this](const QString& text, int index, int left, int top, int width, bool shown) {
        auto* l = ui::named(new ui::StaticText(text, this), QStringLiteral("Label"), index);
        ui::place(l, left, top, width, 20);
        // Qt leaves an explicitly hidden child hidden when its parent is shown, so these labels
        // stay away when the tab appears.
        l->setVisible(shown);
    };
    // The frame is a sibling of the controls, not their parent, and comes first because Qt stacks
    // later siblings on top. Created after them, it would lie over them.
    auto* options =
        ui::named(new QGroupBox(QStringLiteral("Options"), this), QStringLiteral("Group"), 0);
    ui::place(options, 0, 0, 260, 290);
    legacy_ = ui::named(new ui::CheckBox(QStringLiteral("Use legacy calendar"), this),
                        QStringLiteral("LegacyCalendarCheckbox"));
    ui::place(legacy_, 15, 32, 158, 20);
    label(QStringLiteral("Style:"), 0, 18, 236, 63, false);
    style_ = ui::named(new ui::PopupMenu(this), QStringLiteral("StylePopup"));
    ui::place(style_, 85, 235, 157, 20);
    style_->hide();
    label(QStringLiteral("Click on date:"), 2, 17, 203, 92, false);
    click_ = ui::named(new ClickOnDatePopup(this), QStringLiteral("ClickPopup"));
    ui::place(click_, 119, 202, 121, 20);
    click_->hide();
    weeks_ = ui::named(new ui::CheckBox(QStringLiteral("Show calendar weeks"), this),
                       QStringLiteral("CalendarWeeksCheckbox"));
    ui::place(weeks_, 15, 96, 170, 20);
    placement_ = ui::named(new FloatLevelPopup(this), QStringLiteral("PlacementPopup"));
    ui::place(placement_, 99, 170, 141, 20);
    placement_->hide();
    monday_ = ui::named(new ui::CheckBox(QStringLiteral("Week begins on Monday"), this),
                        QStringLiteral("WeekBeginsOnMondayCheckbox"));
    ui::place(monday_, 15, 64, 189, 20);
    label(QStringLiteral("Begin:"), 3, 17, 128, 50, true);
    rule_ = ui::named(new CalendarWeekRulePopup(this), QStringLiteral("WeeksRulePopup"));
    ui::place(rule_, 66, 128, 73, 20);
    month_ = ui::named(new ui::PopupMenu(this), QStringLiteral("WeeksMonthPopup"));
    ui::place(month_, 169, 128, 73, 20);
    label(QStringLiteral("of"), 4, 147, 128, 17, true);
    auto* previewBox =
        ui::named(new QGroupBox(QStringLiteral("Preview"), this), QStringLiteral("Group"), 1);
    ui::place(previewBox, 273, 0, 260, 290);
    label(QStringLiteral("Placement:"), 1, 17, 171, 72, false);
    canvas_ = ui::named(new ui::Canvas(this), QStringLiteral("PreviewCanvas"));
    ui::place(canvas_, 283, 23, 240, 260);

    // This has to wait until every control is placed, since the order of creation is not that of
    // the screen: the Monday box at height 64 is created after the weeks box at height 96.
    ui::orderTabsByPlace(this);
    // The months are added before the Change handler is attached below, so filling the list cannot
    // reach the host. A virtual call made in a constructor runs this class's version, not a
    // subclass's override.
    WeeksMonthPopup_Open();
    legacy_->Action = [this] { LegacyCalendarCheckbox_Action(); };
    weeks_->Action = [this] { CalendarWeeksCheckbox_Action(); };
    monday_->Action = [this] { WeekBeginsOnMondayCheckbox_Action(); };
    rule_->Action = [this](int32_t rule) { WeeksRulePopup_Action(rule); };
    month_->Change = [this] { WeeksMonthPopup_Change(); };
    canvas_->Paint = [this](QPainter& g) { PreviewCanvas_Paint(g); };
}

void CalendarPreferences::set(const CalendarPrefs& prefs) {
    legacy_->setValue(prefs.useLegacyCalendar());
    monday_->setValue(prefs.weekBeginsOnMonday());
    weeks_->setValue(prefs.calendarWeeks());
    // Months are stored from 1 and rows count from 0, so a stored 3 selects row 2, March. The get
    // method adds the 1 back.
    month_->setListIndex(prefs.calendarWeekStartMonth() - 1);
    rule_->set(prefs.calendarWeekRule());
    click_->set(prefs.clickOnDateAction());
    Popups::setByText(*style_, prefs.calendarStyle());
}

CalendarPrefs CalendarPreferences::get() const {
    // The section starts from a new dictionary, so what was last given to set survives only as far
    // as the controls hold it.
    CalendarPrefs prefs(platform::Dictionary::create());
    prefs.setUseLegacyCalendar(legacy_->value());
    prefs.setWeekBeginsOnMonday(monday_->value());
    prefs.setCalendarWeeks(weeks_->value());
    prefs.setCalendarWeekStartMonth(month_->listIndex() + 1);
    // The pop-up returns the number it keeps rather than one worked out from its row, so a number
    // that matches no rule, say 7, comes back unchanged.
    prefs.setCalendarWeekRule(rule_->get());
    prefs.setClickOnDateAction(click_->get());
    prefs.setCalendarStyle(style_->text());
    return prefs;
}

void CalendarPreferences::updatePreview() {
    PreferencesHost* app = PreferencesHost::instance();
    const auto window = app ? app->getCalendar() : nullptr;
    // Until a calendar window exists there is nothing to picture.
    preview = window ? window->getPreview() : QImage();
    canvas_->update();
}

void CalendarPreferences::LegacyCalendarCheckbox_Action() {
    // The type is switched before the preview is refreshed, so getCalendar is asked for its window
    // after the switch.
    if (PreferencesHost* app = PreferencesHost::instance()) app->setCalendarType(legacy_->value());
    updatePreview();
    hide();
    show();
}

void CalendarPreferences::WeekBeginsOnMondayCheckbox_Action() {
    if (PreferencesHost* app = PreferencesHost::instance())
        app->setWeekBeginsOnMonday(monday_->value());
    updatePreview();
}

void CalendarPreferences::CalendarWeeksCheckbox_Action() {
    if (PreferencesHost* app = PreferencesHost::instance())
        app->setShowCalendarWeeks(weeks_->value());
    updatePreview();
}

void CalendarPreferences::WeeksRulePopup_Action(int32_t) {
    // The argument can be ignored because the pop-up updates its kept rule before it raises
    // Action, so get already returns the new one.
    if (PreferencesHost* app = PreferencesHost::instance()) app->setCalendarWeekRule(rule_->get());
    updatePreview();
}

void CalendarPreferences::WeeksMonthPopup_Open() {
    // Rows are appended without clearing the list, so this must run once only. A second run would
    // put January at row 12 as well, which the handlers would read as month 13.
    for (int32_t m = 1; m <= 12; ++m) month_->addRow(Languages::getMonth(m));
}

void CalendarPreferences::WeeksMonthPopup_Change() {
    if (PreferencesHost* app = PreferencesHost::instance())
        app->setCalendarWeekStartMonth(month_->listIndex() + 1);
    updatePreview();
}

void CalendarPreferences::PreviewCanvas_Paint(QPainter& g) {
    if (preview.isNull()) return;
    // The shadow is built at the first paint that has a preview and then kept. If the picture
    // cannot be found, the image stays null, the preview is drawn without it and the next paint
    // looks again.
    if (shadowImage.isNull()) {
        // Black, showing through where the shadow picture is dark.
        const auto shadow = platform::PictureCache::get(QStringLiteral("shadow.png"));
        if (shadow) {
            // QImage leaves new pixels uninitialised, so the loops below must write every one of
            // them.
            shadowImage = QImage(shadow->width(), shadow->height(), QImage::Format_ARGB32);
            for (int y = 0; y < shadow->height(); ++y) {
                for (int x = 0; x < shadow->width(); ++x) {
                    const int grey = platform::Picture::maskGreyOf(shadow->plane().pixel(x, y));
                    // The grey level is turned into opacity the other way round: 0 gives alpha
                    // 255, solid black, 200 gives 55, and 255 gives 0, fully clear.
                    shadowImage.setPixel(x, y, qRgba(0, 0, 0, 255 - grey));
                }
            }
        }
    }
    const int w = canvas_->width();
    const int h = canvas_->height();
    g.eraseRect(0, 0, w, h);
    if (!shadowImage.isNull()) g.drawImage(0, 0, shadowImage);
    // Centres the picture. On a canvas 240 wide, a preview of 200 starts at 20, and one of 260
    // starts at -10, losing 10 pixels on each side. The cast drops a half, so 19.5 becomes 19.
    const int left = static_cast<int>((w - preview.width()) / 2.0);
    const int top = static_cast<int>((h - preview.height()) / 2.0);
    g.drawImage(left, top, preview);
}
