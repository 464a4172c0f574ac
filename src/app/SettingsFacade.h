#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "settings/VorlixPrefs.h"

class Preferences;
class StatusElement;

// The one door to the settings file. Every reader takes its own copy of the stored settings
// with getPrefs and hands it back whole with savePrefs; on top of these, the few writes that
// the menu-bar elements and the update window make without the preferences window, and the
// order in which the stored elements arrive in the bar.
class SettingsFacade {
  public:
    SettingsFacade();
    ~SettingsFacade();
    SettingsFacade(const SettingsFacade&) = delete;
    SettingsFacade& operator=(const SettingsFacade&) = delete;

    // Opens the store; the first getPrefs reads the file. getPrefs and savePrefs open it
    // themselves if nobody has.
    void openPreferences();
    // The store (nullptr until opened).
    Preferences* preferences() const { return prefs.get(); }

    // A fresh root over a deep copy of the stored settings; the first call reads the file.
    VorlixPrefs getPrefs();
    // Stamps the running version into the root and rewrites the settings file with its
    // entries. True when the file was written (callers may ignore it).
    bool savePrefs(VorlixPrefs root);
    // Why the last savePrefs failed: a sentence naming the file and the system's reason.
    QString lastSaveError();

    // An element dragged out of the bar: only the switch named true is stored off.
    void saveTimeStatusHidden(bool iconHidden, bool textHidden);
    void saveDateStatusHidden(bool iconHidden, bool textHidden);
    // The order of everything in the bar, and the side of the element that was moved.
    void saveStatusOrder(const std::shared_ptr<StatusElement>& element);
    void saveIgnoredVersion(const QString& version);

    // The elements in the bar as the stored order names them, right group first.
    static QStringList currentStatusOrder();
    // The order the elements arrive in the bar: the stored order, then the ones it lacks.
    QStringList arrivalOrder();

    void setPrefsWindowVisible(bool visible) { prefsWindowVisible = visible; }
    bool getPrefsWindowVisible() const { return prefsWindowVisible; }

  private:
    std::unique_ptr<Preferences> prefs;
    bool prefsWindowVisible = false;
};
