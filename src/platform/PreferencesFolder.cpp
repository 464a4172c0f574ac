#include "platform/PreferencesFolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString PreferencesFolder::path() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return QString();
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString PreferencesFolder::ensurePath() {
    const QString folder = path();
    if (folder.isEmpty()) return QString();
    const QFileInfo info(folder);
    if (info.isDir()) return folder;
    if (info.exists()) return QString();  // something else is in the way
    // A fresh account may have no config folder yet; make it as private as the base-directory
    // convention asks.
    if (!QDir().mkpath(folder)) return QString();
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

}  // namespace platform
