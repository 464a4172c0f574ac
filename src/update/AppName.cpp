/*
 * Reads the application's name and version from Qt on each call and falls back to built-in values
 * when Qt returns empty text.
 */
#include "update/AppName.h"

#include <QCoreApplication>

#include "VorlixConfig.h"

namespace AppName {

QString full() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral(VORLIX_APP_NAME) : name;
}

QString plain() {
    QString name = full();
    const int at = name.indexOf(QLatin1String(".debug"), 0, Qt::CaseSensitive);
    // Six is the length of ".debug", so whatever follows it stays.
    if (at >= 0) name.remove(at, 6);
    return name;
}

QString longVersion() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(VORLIX_VERSION) : version;
}

}  // namespace AppName
