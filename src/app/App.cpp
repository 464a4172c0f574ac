#include "app/App.h"

#include <QApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>
#include <algorithm>

#include "VorlixConfig.h"
#include "app/AboutWindow.h"
#include "app/MenuBar1.h"
#include "calendar/CalendarFactory.h"
#include "calendar/CalendarWindow.h"
#include "formatting/FormatterHooks.h"
#include "platform/Desktop.h"
#include "platform/StripBackend.h"
#include "platform/TimeChangeNotifier.h"
#include "settings/ColourMap.h"
#include "settings/Preferences.h"
#include "settings/Site.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/IconStyles.h"
#include "statusbar/PreferencesAccess.h"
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
    // A copy: a closing window may take itself off the list.
    const auto torn = calendars;
    for (const auto& w : torn) w->close();
    calendars.clear();
    if (calendar) calendar->close();
    calendar.reset();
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
    prefs = std::make_unique<Preferences>(QStringLiteral("quelmont"), QStringLiteral("vorlix"));
}

VorlixPrefs App::getPrefs() {
    if (!prefs) openPreferences();
    return VorlixPrefs(prefs->load(false));
}

bool App::savePrefs(VorlixPrefs root) {
    if (!prefs) openPreferences();
    root.setVersion(QStringLiteral(VORLIX_VERSION));
    return prefs->save(root.getPrefs(), true);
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
    for (const QString& name : arrivalOrder()) makeElement(name);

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
    const CalendarPrefs settings = getPrefs().calendar();
    useLegacyCalendar = settings.useLegacyCalendar();
    showCalendarWeeks = settings.calendarWeeks();
    calendarWeekRule = settings.calendarWeekRule();
    calendarWeekStartMonth = settings.calendarWeekStartMonth();
    weekBeginsOnMonday = settings.weekBeginsOnMonday();
    FormatterHooks& hooks = FormatterHooks::instance();
    hooks.weekBeginsOnMonday = [this] { return getWeekBeginsOnMonday(); };
    hooks.calendarWeekRule = [this] { return getCalendarWeekRule(); };
    hooks.calendarWeekStartMonth = [this] { return getCalendarWeekStartMonth(); };

    // 11: the first calendar window, hidden, ready to drop down; made once the bar is on
    // screen, since nothing can be clicked before that.
    platform::StripBackend::current()->afterFirstPaint([this] {
        if (App::instance() == this && !calendar) calendar = preloadCalendar();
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

QStringList App::arrivalOrder() {
    // Each element once, at its first name: a name stored twice would make a second element
    // that nothing can hide. Once all four are named, the rest of the list, however long, has
    // nothing left to place.
    static const QStringList kAll = {QStringLiteral("clock"), QStringLiteral("time"),
                                     QStringLiteral("calendar"), QStringLiteral("date")};
    QStringList order;
    for (const QString& name : getPrefs().statusOrder()) {
        const QString n = name.toLower();
        if (kAll.contains(n) && !order.contains(n)) order << n;
        if (order.size() == kAll.size()) break;
    }
    for (const QString& n : kAll)
        if (!order.contains(n)) order << n;
    return order;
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

MenuBar1* App::menuBar() const {
    return menuBar_;
}

AboutWindow* App::aboutWindow() const {
    return about_;
}

void App::Event_Deactivate() {
    StatusBar::setSelected(false, nullptr);
}

void App::installMenuBar(MenuBar1* bar) {
    menuBar_ = bar;
    if (!bar) return;
    bar->setHandler(QStringLiteral("FilePreferences"), [this] { return FilePreferences(); });
    bar->setHandler(QStringLiteral("mnuQuelmont"), [this] { return mnuQuelmont(); });
    bar->setHandler(QStringLiteral("HelpRequestFeature"), [this] { return HelpRequestFeature(); });
    bar->setHandler(QStringLiteral("HelpReportBug"), [this] { return HelpReportBug(); });
    bar->setHandler(QStringLiteral("HelpOnlineHelp"), [this] { return HelpOnlineHelp(); });
    bar->setHandler(QStringLiteral("mnuAbout"), [this] { return mnuAbout(); });
    bar->setHandler(QStringLiteral("mnuDonate"), [this] { return mnuDonate(); });
    bar->setHandler(QStringLiteral("FileQuit"), [this] { return FileQuit(); });
}

bool App::FilePreferences() {
    if (const auto& show = PreferencesAccess::instance().show) show();
    return false;
}

bool App::mnuQuelmont() {
    platform::Desktop::current().ShowURL(QUrl(siteAddress()));
    return false;
}

bool App::HelpRequestFeature() {
    reportBug(false);
    return false;
}

bool App::HelpReportBug() {
    reportBug(true);
    return false;
}

bool App::HelpOnlineHelp() {
    platform::Desktop::current().ShowURL(
        QUrl(siteAddress() + QStringLiteral("/vorlix/details#faq")));
    return false;
}

bool App::mnuAbout() {
    if (!about_) about_ = new AboutWindow();
    about_->show();
    about_->raise();
    about_->activateWindow();
    return false;
}

bool App::mnuDonate() {
    platform::Desktop::current().ShowURL(QUrl(siteAddress() + QStringLiteral("/vorlix#donations")));
    return false;
}

bool App::FileQuit() {
    // Our windows go with the loop; nothing of ours stays behind.
    if (about_) about_->close();
    QCoreApplication::exit(0);
    return false;
}

// Our windows activate themselves when shown; the desktop needs no further request.
void App::bringToFront() {}

void App::resetClock() {
    if (timer) timer->reset();
}

void App::saveTimeStatusHidden(bool iconHidden, bool textHidden) {
    VorlixPrefs root = getPrefs();
    TimePrefs section = root.time();
    if (iconHidden) section.setShowIcon(false);
    if (textHidden) section.setShowText(false);
    root.setTime(section);
    savePrefs(root);
}

void App::saveDateStatusHidden(bool iconHidden, bool textHidden) {
    VorlixPrefs root = getPrefs();
    DatePrefs section = root.date();
    if (iconHidden) section.setShowIcon(false);
    if (textHidden) section.setShowText(false);
    root.setDate(section);
    savePrefs(root);
}

QStringList App::currentStatusOrder() {
    QStringList order;
    for (const auto& item : StatusBar::getItems()) {
        if (dynamic_cast<StatusClock*>(item.get()))
            order << QStringLiteral("clock");
        else if (dynamic_cast<StatusDate*>(item.get()))
            order << QStringLiteral("date");
        else if (dynamic_cast<StatusCalendar*>(item.get()))
            order << QStringLiteral("calendar");
        else if (dynamic_cast<StatusTime*>(item.get()))
            order << QStringLiteral("time");
    }
    return order;
}

void App::saveStatusOrder(const std::shared_ptr<StatusElement>& element) {
    VorlixPrefs root = getPrefs();
    root.setStatusOrder(currentStatusOrder());
    StatusElement* e = element.get();
    if (dynamic_cast<StatusClock*>(e) || dynamic_cast<StatusTime*>(e)) {
        TimePrefs section = root.time();
        if (dynamic_cast<StatusClock*>(e))
            section.setIconRight(e->isRightAligned());
        else
            section.setTextRight(e->isRightAligned());
        root.setTime(section);
    }
    if (dynamic_cast<StatusDate*>(e) || dynamic_cast<StatusCalendar*>(e)) {
        DatePrefs section = root.date();
        if (dynamic_cast<StatusCalendar*>(e))
            section.setIconRight(e->isRightAligned());
        else
            section.setTextRight(e->isRightAligned());
        root.setDate(section);
    }
    savePrefs(root);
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
    for (const QString& name : arrivalOrder()) {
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
    VorlixPrefs root = getPrefs();
    MiscPrefs misc = root.miscellaneous();
    misc.setIgnoredUpdate(version);
    root.setMiscellaneous(misc);
    savePrefs(root);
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
    return CalendarFactory::make(useLegacyCalendar, weekBeginsOnMonday, showCalendarWeeks);
}

void App::splitCalendar() {
    if (calendar) calendars.push_back(calendar);
    calendar = preloadCalendar();
}

void App::removeCalendar(const std::shared_ptr<CalendarWindow>& window) {
    removeCalendar(window.get());
}

void App::removeCalendar(CalendarWindow* window) {
    const auto it = std::find_if(calendars.begin(), calendars.end(),
                                 [window](const auto& w) { return w.get() == window; });
    if (it != calendars.end()) calendars.erase(it);
}

std::shared_ptr<StatusWindow> App::getCalendarWindow(int32_t month, int32_t year) {
    std::shared_ptr<CalendarWindow> window = getCalendar();
    if (window) window->setDate(month, year);
    return window;
}

void App::setShowCalendarWeeks(bool show) {
    showCalendarWeeks = show;
    if (calendar) calendar->setShowCalendarWeeks(show);
    for (const auto& w : calendars) w->setShowCalendarWeeks(show);
}

void App::setWeekBeginsOnMonday(bool monday) {
    weekBeginsOnMonday = monday;
    if (calendar) calendar->setWeekBeginsOnMonday(monday);
    for (const auto& w : calendars) w->setWeekBeginsOnMonday(monday);
}

bool App::checkCalendarType(const std::shared_ptr<CalendarWindow>& window, bool legacy) {
    return CalendarFactory::isLegacy(*window) == legacy;
}

void App::setCalendarType(bool legacy) {
    useLegacyCalendar = legacy;
    StatusBar::setSelected(false, nullptr);
    if (calendar && !checkCalendarType(calendar, legacy)) {
        const auto old = calendar;
        calendar = preloadCalendar();
        if (calendar) calendar->clone(*old);
        old->close();
    }
    for (auto& slot : calendars) {
        if (!slot || checkCalendarType(slot, legacy)) continue;
        const auto old = slot;
        auto replacement = preloadCalendar();
        if (!replacement) continue;  // keep a window rather than leave a hole in the list
        slot = replacement;
        slot->clone(*old);
        old->close();
    }
}

void App::updateCalendars() {
    // A copy: a redraw may close a window, which then leaves the list.
    const auto torn = calendars;
    for (const auto& w : torn) w->refresh();
    if (calendar) calendar->refresh();
}

void App::refreshWeekTexts() {
    if (showCalendarWeeks) {
        const auto torn = calendars;
        for (const auto& w : torn)
            w->setCalendarWeekSettings(calendarWeekRule, calendarWeekStartMonth);
        if (calendar) calendar->setCalendarWeekSettings(calendarWeekRule, calendarWeekStartMonth);
    }
    // A date format or the tool tip can show week numbers.
    if (date) {
        date->refresh();
        date->refreshTooltip();
    }
}

void App::setCalendarWeekRule(int32_t rule) {
    calendarWeekRule = rule;
    refreshWeekTexts();
}

void App::setCalendarWeekStartMonth(int32_t month) {
    calendarWeekStartMonth = month;
    refreshWeekTexts();
}

QString App::supportAddress(bool isBug, const QString& version, const QString& platform,
                            const QString& systemVersion) {
    // Every value is encoded: the system's version text is outside input, and a stray "&" or
    // "#" in it must not change what the address asks for.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString url = siteAddress() + QStringLiteral("/support?product=Vorlix&version=") + enc(version);
    if (!isBug) return url + QStringLiteral("&severity=Feature%20Request");
    return url + QStringLiteral("&platform=") + enc(platform) + QStringLiteral("&system=") +
           enc(systemVersion);
}

void App::reportBug(bool isBug) {
    const QString address = supportAddress(isBug, QStringLiteral(VORLIX_VERSION),
                                           isBug ? getPlatform() : QString(), systemVersion());
    platform::Desktop::current().ShowURL(QUrl::fromEncoded(address.toLatin1()));
}

QString App::getPlatform() {
    // The processor the program was built for, which is what a fault depends on.
    if (appType.isEmpty()) appType = QSysInfo::buildCpuArchitecture();
    return appType;
}

QString App::systemVersion() const {
    // The distribution, the kernel and the machine's own processor, which may differ from the
    // one the program was built for (a 32-bit build on a 64-bit system).
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}

void App::datetime(const QVariantList&) {
    // The values a caller may pass were parameters of a script; no settings program takes
    // them, so they are not passed on. First found wins.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const auto& [program, arguments] : datetimePrograms(desktops)) {
        if (platform::Desktop::current().runProgram(program, arguments, false)) return;
    }
}

QList<QPair<QString, QStringList>> App::datetimePrograms(const QStringList& desktops) {
    // Each desktop's own date-and-time settings as Debian ships them (the desktop named as its
    // menu entry's OnlyShowIn names it); the generic one last.
    struct Candidate {
        const char* desktop;
        const char* program;
        const char* argument;
    };
    static const Candidate candidates[] = {
        {"GNOME", "gnome-control-center", "datetime"},    // gnome-control-center
        {"KDE", "systemsettings", "kcm_clock"},           // systemsettings, plasma-desktop
        {"X-Cinnamon", "cinnamon-settings", "calendar"},  // cinnamon
        {"MATE", "mate-time-admin", nullptr},             // mate-control-center
        {"LXQt", "lxqt-admin-time", nullptr},             // lxqt-admin
        {"Budgie", "budgie-control-center", "datetime"},  // budgie-control-center
        {nullptr, "time-admin", nullptr},                 // gnome-system-tools
    };
    QList<QPair<QString, QStringList>> first;
    QList<QPair<QString, QStringList>> rest;
    // The running desktop's own first, in the order XDG_CURRENT_DESKTOP names them.
    for (const QString& d : desktops) {
        for (const Candidate& c : candidates) {
            if (c.desktop && d.compare(QLatin1String(c.desktop), Qt::CaseInsensitive) == 0)
                first.append({QLatin1String(c.program),
                              c.argument ? QStringList{QLatin1String(c.argument)} : QStringList()});
        }
    }
    for (const Candidate& c : candidates) {
        QPair<QString, QStringList> entry{
            QLatin1String(c.program),
            c.argument ? QStringList{QLatin1String(c.argument)} : QStringList()};
        if (!first.contains(entry)) rest.append(entry);
    }
    return first + rest;
}
