#include "app/App.h"

#include <QApplication>

#include "app/AppMenuBar.h"
#include "calendar/CalendarWindow.h"
#include "formatting/FormatterHooks.h"
#include "platform/StripBackend.h"
#include "platform/TimeChangeNotifier.h"
#include "settings/ColourMap.h"
#include "settings/Site.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/IconStyles.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusTime.h"
#include "statusbar/SystemEvents.h"
#include "statusbar/Tooltip.h"
#include "update/UpdateSocket.h"
#include "update/UpdateTimer.h"

namespace {
App* gInstance = nullptr;
}  // namespace

App::App() {
    gInstance = this;
    StatusHost::install(this);
    CalendarHost::install(this);
    PreferencesHost::install(this);
    UpdateHost::install(this);
    // The calendar view decides on the legacy rendering by the version of the stored settings,
    // which only the application can give it.
    CalendarPrefs::setStoredVersionSource([this] { return getPrefs().version(); });
}

App::~App() {
    // The tick and the listener go first so that nothing reaches a half-torn-down App.
    stop();
    calendarWindows_.closeAll();
    StatusHost::uninstall(this);
    CalendarHost::uninstall(this);
    PreferencesHost::uninstall(this);
    UpdateHost::uninstall(this);
    if (gInstance == this) {
        gInstance = nullptr;
        CalendarPrefs::setStoredVersionSource(nullptr);
        FormatterHooks::instance().reset();
        // The slots hold the elements; at the end of the run they leave the strip.
        if (time || date || clock || cal) StatusBar::reset();
    }
}

void App::stop() {
    timer.reset();
    events.reset();
    updates.reset();
}

App* App::instance() {
    return gInstance;
}

void App::fillColourMap() {
    colourMap = ColourMap::create();
}

void App::openPreferences() {
    settings_.openPreferences();
}

VorlixPrefs App::getPrefs() {
    return settings_.getPrefs();
}

bool App::savePrefs(VorlixPrefs root) {
    return settings_.savePrefs(root);
}

QString App::lastSaveError() {
    return settings_.lastSaveError();
}

QString App::colourToString(uint32_t colour) {
    return ColourMap::colourToString(colour);
}

uint32_t App::parseColour(const QString& text) {
    return ColourMap::parseColour(text);
}

QStringList App::getColours() {
    return ColourMap::names();
}

const std::vector<std::shared_ptr<ClockIcon>>& App::getClockIcons() {
    return IconStyleRegistry::instance().clockIcons;
}

std::shared_ptr<ClockIcon> App::getClockIcon(int32_t index) {
    const auto& icons = getClockIcons();
    if (index < 0 || index >= static_cast<int32_t>(icons.size())) return nullptr;
    return icons[index];
}

std::shared_ptr<CalendarIcon> App::getCalendarIcon(int32_t index) {
    const auto& icons = getCalendarIcons();
    if (index < 0 || index >= static_cast<int32_t>(icons.size())) return nullptr;
    return icons[index];
}

const std::vector<std::shared_ptr<CalendarIcon>>& App::getCalendarIcons() {
    return IconStyleRegistry::instance().calendarIcons;
}

QString App::siteAddress() {
    return Site::address();
}

void App::Event_Open() {
    // 1-4: the colour map, a fresh look at the time zone and the icon styles come before
    // any setting is read, since colours and styles are read through them.
    fillColourMap();
    platform::resetSystemTimeZone();
    IconStyles::registerAll(IconStyleRegistry::instance());
    // 5: the store; the first getPrefs below reads the file.
    openPreferences();

    // 6-7: the elements in the stored order, then the missing ones; each shows itself on its
    // stored side, and the slots fill in arrival order, so the stored order comes back.
    for (const QString& name : settings_.arrivalOrder()) makeElement(name);

    // 8: the tool tip.
    const TooltipPrefs tip = getPrefs().miscellaneous().tooltip();
    Tooltip::enableTime(tip.showTime());
    Tooltip::setTimeFormat(tip.timeFormat());
    Tooltip::enableDate(tip.showDate());
    Tooltip::setDateFormat(tip.dateFormat());
    Tooltip::setTimeFirst(tip.timeFirst());

    // 9: the stored sub-pixel switch for the two text elements.
    const bool subPixel = getPrefs().miscellaneous().subPixelAntialiasing();
    time->setDrawMenuBackground(subPixel);
    date->setDrawMenuBackground(subPixel);

    // 10: the calendar settings, which the formatter reads through its hooks.
    calendarWindows_.load(getPrefs().calendar());
    FormatterHooks& hooks = FormatterHooks::instance();
    hooks.weekBeginsOnMonday = [this] { return getWeekBeginsOnMonday(); };
    hooks.calendarWeekRule = [this] { return getCalendarWeekRule(); };
    hooks.calendarWeekStartMonth = [this] { return getCalendarWeekStartMonth(); };

    // 11: the first calendar window, hidden, ready to drop down; made once the bar is on
    // screen, since nothing can be clicked before that.
    platform::StripBackend::current()->afterFirstPaint([this] {
        if (App::instance() == this) calendarWindows_.preloadCurrent();
    });

    // 12-13: the time-change listener, then the clock tick. Its first tick runs here, before
    // the loop paints the strip, so the first paint shows every element's text and icon; the
    // ticks aligned on whole seconds follow from it.
    events = std::make_unique<SystemEvents>();
    timer = std::make_unique<ClockTimer>();
    timer->update();

    // 14: the automatic update check, whatever the stored period ("never" keeps it off).
    updates = std::make_unique<UpdateTimer>(getPrefs().miscellaneous());
}

void App::makeElement(const QString& name) {
    if (name.compare(QLatin1String("clock"), Qt::CaseInsensitive) == 0) {
        if (!clock) clock = StatusClock::create(getPrefs().time());
    } else if (name.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0) {
        if (!time) time = StatusTime::create(getPrefs().time());
    } else if (name.compare(QLatin1String("calendar"), Qt::CaseInsensitive) == 0) {
        if (!cal) cal = StatusCalendar::create(getPrefs().date());
    } else if (name.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0) {
        if (!date) date = StatusDate::create(getPrefs().date());
    }
}

AppMenuBar* App::menuBar() const {
    return commands_.menuBar();
}

AboutWindow* App::aboutWindow() const {
    return commands_.aboutWindow();
}

void App::Event_Deactivate() {
    StatusBar::setSelected(false, nullptr);
}

void App::installMenuBar(AppMenuBar* bar) {
    commands_.setMenuBar(bar);
    if (!bar) return;
    bar->setHandler(QStringLiteral("showPreferences"), [this] { return showPreferences(); });
    bar->setHandler(QStringLiteral("openHomePage"), [this] { return openHomePage(); });
    bar->setHandler(QStringLiteral("openFeatureRequest"), [this] { return openFeatureRequest(); });
    bar->setHandler(QStringLiteral("openBugReport"), [this] { return openBugReport(); });
    bar->setHandler(QStringLiteral("openOnlineHelp"), [this] { return openOnlineHelp(); });
    bar->setHandler(QStringLiteral("showAbout"), [this] { return showAbout(); });
    bar->setHandler(QStringLiteral("openDonationPage"), [this] { return openDonationPage(); });
    bar->setHandler(QStringLiteral("quit"), [this] { return quit(); });
}

bool App::showPreferences() {
    commands_.showPreferences();
    return false;
}

bool App::openHomePage() {
    commands_.openHomePage();
    return false;
}

bool App::openFeatureRequest() {
    reportBug(false);
    return false;
}

bool App::openBugReport() {
    reportBug(true);
    return false;
}

bool App::openOnlineHelp() {
    commands_.openOnlineHelp();
    return false;
}

bool App::showAbout() {
    commands_.showAbout();
    return false;
}

bool App::openDonationPage() {
    commands_.openDonationPage();
    return false;
}

bool App::quit() {
    commands_.quit();
    return false;
}

// Our windows activate themselves when shown; the desktop needs no further request.
void App::bringToFront() {}

void App::resetClock() {
    if (timer) timer->reset();
}

void App::saveTimeStatusHidden(bool iconHidden, bool textHidden) {
    settings_.saveTimeStatusHidden(iconHidden, textHidden);
}

void App::saveDateStatusHidden(bool iconHidden, bool textHidden) {
    settings_.saveDateStatusHidden(iconHidden, textHidden);
}

QStringList App::currentStatusOrder() {
    return SettingsFacade::currentStatusOrder();
}

void App::saveStatusOrder(const std::shared_ptr<StatusElement>& element) {
    settings_.saveStatusOrder(element);
}

void App::restoreStatusOrder() {
    VorlixPrefs root = getPrefs();
    const TimePrefs t = root.time();
    const DatePrefs d = root.date();
    auto reshow = [](const std::shared_ptr<StatusElement>& element, bool right) {
        if (!element) return;
        element->show(false, true);
        element->show(true, right);
    };
    // The elements the stored order lacks go where start-up put them, after the listed ones;
    // with nothing stored (no item ever dragged) that is the whole start-up arrangement.
    for (const QString& name : settings_.arrivalOrder()) {
        if (name.compare(QLatin1String("clock"), Qt::CaseInsensitive) == 0) {
            if (t.showIcon()) reshow(clock, t.iconRight());
        } else if (name.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0) {
            if (t.showText()) reshow(time, t.textRight());
        } else if (name.compare(QLatin1String("calendar"), Qt::CaseInsensitive) == 0) {
            if (d.showIcon()) reshow(cal, d.iconRight());
        } else if (name.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0) {
            if (d.showText()) reshow(date, d.textRight());
        }
    }
}

void App::saveIgnoredVersion(const QString& version) {
    settings_.saveIgnoredVersion(version);
}

void App::setUpdateFrequency(int32_t period) {
    if (period != Globals::never && !updates)
        updates = std::make_unique<UpdateTimer>(getPrefs().miscellaneous());
}

void App::checkForUpdates(bool notify) {
    UpdateSocket::create(getPrefs().miscellaneous().ignoredUpdate(), notify);
}

void App::setUseSubPixelAntialiasing(bool on) {
    if (time) {
        time->setDrawMenuBackground(on);
        time->refresh();
    }
    if (date) {
        date->setDrawMenuBackground(on);
        date->refresh();
    }
}

std::shared_ptr<CalendarWindow> App::preloadCalendar() {
    return calendarWindows_.preloadCalendar();
}

void App::splitCalendar() {
    calendarWindows_.splitCalendar();
}

void App::removeCalendar(const std::shared_ptr<CalendarWindow>& window) {
    removeCalendar(window.get());
}

void App::removeCalendar(CalendarWindow* window) {
    calendarWindows_.removeCalendar(window);
}

std::shared_ptr<StatusWindow> App::getCalendarWindow(int32_t month, int32_t year) {
    std::shared_ptr<CalendarWindow> window = getCalendar();
    if (window) window->setDate(month, year);
    return window;
}

void App::setShowCalendarWeeks(bool show) {
    calendarWindows_.setShowCalendarWeeks(show);
}

void App::setWeekBeginsOnMonday(bool monday) {
    calendarWindows_.setWeekBeginsOnMonday(monday);
}

bool App::checkCalendarType(const std::shared_ptr<CalendarWindow>& window, bool legacy) {
    return CalendarRegistry::checkCalendarType(window, legacy);
}

void App::setCalendarType(bool legacy) {
    calendarWindows_.setCalendarType(legacy);
}

void App::updateCalendars() {
    calendarWindows_.updateCalendars();
}

void App::refreshWeekTexts() {
    // A date format or the tool tip can show week numbers.
    if (date) {
        date->refresh();
        date->refreshTooltip();
    }
}

void App::setCalendarWeekRule(int32_t rule) {
    calendarWindows_.setCalendarWeekRule(rule);
    refreshWeekTexts();
}

void App::setCalendarWeekStartMonth(int32_t month) {
    calendarWindows_.setCalendarWeekStartMonth(month);
    refreshWeekTexts();
}

QString App::supportAddress(bool isBug, const QString& version, const QString& platform,
                            const QString& systemVersion) {
    return SupportPage::supportAddress(isBug, version, platform, systemVersion);
}

void App::reportBug(bool isBug) {
    support_.reportBug(isBug);
}

QString App::getPlatform() {
    return support_.getPlatform();
}

QString App::systemVersion() const {
    return support_.systemVersion();
}

void App::datetime(const QVariantList&) {
    // The values a caller may pass were parameters of a script; no settings program takes
    // them, so they are not passed on.
    commands_.openDateTimeSettings();
}

QList<QPair<QString, QStringList>> App::datetimePrograms(const QStringList& desktops) {
    return MenuCommands::datetimePrograms(desktops);
}
