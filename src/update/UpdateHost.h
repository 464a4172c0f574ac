#pragma once

#include <QString>

#include "platform/HostSlot.h"
#include "settings/VorlixPrefs.h"

// What the update check asks of the application: the stored settings, keeping an ignored
// version, and quitting to install. The application object implements it and installs
// itself at start-up; a test installs a fake.
class UpdateHost : public platform::HostSlot<UpdateHost> {
  public:
    virtual ~UpdateHost() = default;

    virtual VorlixPrefs getPrefs() = 0;
    virtual void saveIgnoredVersion(const QString& version) = 0;
    virtual bool quit() = 0;
};
