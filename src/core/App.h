#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/VorlixPrefs.h"
#include "platform/Dictionary.h"

class ClockIcon;
class CalendarIcon;
class Preferences;

// The one application object: the hub through which the other parts read and change the
// settings and reach the colour map and the icon styles. Start-up fills it step by step; it can
// be made in a test with a temporary settings folder and no event loop.
class App {
  public:
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The live application object, or nullptr when none exists.
    static App* instance();

    // Start-up steps that the later start-up code calls in its order: the colour map (step 1)
    // and the settings store (step 5). getPrefs opens the store itself if nobody has.
    void fillColourMap();
    void openPreferences();

    // A fresh root over a deep copy of the stored settings; the first call reads the file.
    virtual VorlixPrefs getPrefs();
    // Stamps the running version into the root and rewrites the settings file with its
    // entries. True when the file was written (callers may ignore it).
    virtual bool savePrefs(VorlixPrefs root);

    virtual QString colourToString(uint32_t colour);
    virtual uint32_t parseColour(const QString& text);
    // The colour map's names in map order, a new list each time.
    virtual QStringList getColours();

    // The icon-style registries themselves; style number n is at index n - 1.
    virtual const std::vector<std::shared_ptr<ClockIcon>>& getClockIcons();
    virtual std::shared_ptr<ClockIcon> getClockIcon(int32_t index);  // nullptr outside
    virtual std::shared_ptr<CalendarIcon> getCalendarIcon(int32_t index);
    virtual const std::vector<std::shared_ptr<CalendarIcon>>& getCalendarIcons();

    // The settings store (nullptr until opened), for start-up code and tests.
    Preferences* preferences() const { return prefs.get(); }

  protected:
    std::unique_ptr<Preferences> prefs;
    platform::DictionaryRef colourMap;
};
