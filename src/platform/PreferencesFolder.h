#pragma once

#include <QString>

namespace platform {

// The user's Preferences folder: $XDG_CONFIG_HOME, or ~/.config when that is unset or not an
// absolute path. Looked up afresh at every call, so a changed environment is seen at once.
class PreferencesFolder {
  public:
    // The folder's path, or "" when there is no home to put it in.
    static QString path();
    // The folder's path, created (private to the user) when missing; "" when it cannot be,
    // with error set to the reason.
    static QString ensurePath(QString* error = nullptr);
};

}  // namespace platform
