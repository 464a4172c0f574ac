/*
 * Carries stored settings between one Preferences store and the rest of the program, opening the
 * store on first use. The small save methods share one cycle: take a fresh root from getPrefs,
 * change a section, put the section back into the root and hand the whole root to savePrefs. Since
 * the root is written whole, one held across another save would bring its older values back. The
 * status order is handled in both directions: currentStatusOrder turns the live bar items into
 * names for saving, and arrivalOrder turns stored names into a complete order.
 */
#include "app/SettingsFacade.h"

#include <cstdio>

#include "VorlixConfig.h"
#include "settings/Preferences.h"
#include "statusbar/StatusBar.h"
#include "statusbar/StatusCalendar.h"
#include "statusbar/StatusClock.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusTime.h"

SettingsFacade::SettingsFacade() = default;

// Defined here, where Preferences is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
SettingsFacade::~SettingsFacade() = default;

// Calling this again replaces the store and destroys the old one, so a pointer taken earlier from
// preferences() dangles.
void SettingsFacade::openPreferences() {
    prefs = std::make_unique<Preferences>(QStringLiteral("quelmont"), QStringLiteral("vorlix"));
    prefs->setKeysReadFirst(VorlixPrefs::storedKeys());
}

VorlixPrefs SettingsFacade::getPrefs() {
    if (!prefs) openPreferences();
    return VorlixPrefs(prefs->load(false));
}

bool SettingsFacade::savePrefs(VorlixPrefs root) {
    if (!prefs) openPreferences();
    root.setVersion(QStringLiteral(VORLIX_VERSION));
    if (prefs->save(root.getPrefs(), true)) return true;
    // Saves from a drag or the update window have nobody to tell; the preferences window
    // shows lastSaveError itself.
    std::fprintf(stderr, "vorlix: %s\n", qPrintable(lastSaveError()));
    return false;
}

QString SettingsFacade::lastSaveError() {
    if (!prefs) return QString();
    const QString file = prefs->filePath().isEmpty() ? prefs->fileName() : prefs->filePath();
    // The two-argument arg fills both places in one pass, so a "%2" inside the file name stays as
    // it is.
    return QStringLiteral("The settings could not be saved to \u201C%1\u201D: %2.")
        .arg(file, prefs->lastError());
}

// Stored names match in any letter case and unknown ones are dropped. A stored "Date", "date",
// "x", "clock" gives date, clock, and then the missing time and calendar in the order of kAll.
QStringList SettingsFacade::arrivalOrder() {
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

void SettingsFacade::saveTimeStatusHidden(bool iconHidden, bool textHidden) {
    VorlixPrefs root = getPrefs();
    // A flag that is false leaves its switch as stored; nothing here turns one back on.
    TimePrefs section = root.time();
    if (iconHidden) section.setShowIcon(false);
    if (textHidden) section.setShowText(false);
    root.setTime(section);
    savePrefs(root);
}

void SettingsFacade::saveDateStatusHidden(bool iconHidden, bool textHidden) {
    VorlixPrefs root = getPrefs();
    DatePrefs section = root.date();
    if (iconHidden) section.setShowIcon(false);
    if (textHidden) section.setShowText(false);
    root.setDate(section);
    savePrefs(root);
}

QStringList SettingsFacade::currentStatusOrder() {
    QStringList order;
    // An item of none of these four types adds no name.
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

void SettingsFacade::saveStatusOrder(const std::shared_ptr<StatusElement>& element) {
    VorlixPrefs root = getPrefs();
    root.setStatusOrder(currentStatusOrder());
    StatusElement* e = element.get();
    // Clock and time share the time section, as its icon and its text; calendar and date share the
    // date section the same way. A null or other element fails every cast, and only the order is
    // saved.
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

void SettingsFacade::saveIgnoredVersion(const QString& version) {
    VorlixPrefs root = getPrefs();
    MiscPrefs misc = root.miscellaneous();
    misc.setIgnoredUpdate(version);
    root.setMiscellaneous(misc);
    savePrefs(root);
}
