/*
 * Keeps the current application object reachable through one static pointer and passes settings,
 * colour and icon requests on to the classes that do the work. Settings travel as whole roots: a
 * caller takes one from getPrefs, changes it and hands it to savePrefs, and either call opens the
 * store if needed.
 */
#include "core/App.h"

#include "VorlixConfig.h"
#include "core/ColourMap.h"
#include "core/IconStyleRegistry.h"
#include "core/Preferences.h"

namespace {
App* gInstance = nullptr;
}  // namespace

App::App() {
    gInstance = this;
    // The calendar view decides on the legacy rendering by the version of the stored settings,
    // which only the application can give it.
    CalendarPrefs::setStoredVersionSource([this] { return getPrefs().version(); });
}

App::~App() {
    // If a second App was made later, destroying the older one must leave the newer one's pointer
    // and version source in place. The source captures a bare this, so it may not outlive its
    // object.
    if (gInstance == this) {
        gInstance = nullptr;
        CalendarPrefs::setStoredVersionSource(nullptr);
    }
}

App* App::instance() {
    return gInstance;
}

void App::fillColourMap() {
    colourMap = ColourMap::create();
}

void App::openPreferences() {
    // A repeated call destroys the earlier store, which invalidates pointers obtained from
    // preferences().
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
    // With three icons, indexes 0 to 2 are valid and 3 gives nullptr.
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
