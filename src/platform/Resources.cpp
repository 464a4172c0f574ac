#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "VorlixConfig.h"

namespace platform {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString findFolder() {
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        candidates << exeDir + QStringLiteral("/../share/vorlix")
                   << exeDir + QStringLiteral("/Resources");
    }
    candidates << QStringLiteral(VORLIX_BUILD_RESOURCES_DIR);
    for (const QString& c : candidates) {
        if (QFileInfo(c).isDir()) return QDir(c).canonicalPath();
    }
    return QStringLiteral(VORLIX_BUILD_RESOURCES_DIR);
}
}  // namespace

QString Resources::folder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    static const QString found = findFolder();
    return found;
}

QString Resources::path(const QString& fileName) {
    return folder() + QLatin1Char('/') + fileName;
}

void Resources::setFolder(const QString& folder) {
    overrideFolder() = folder;
}

}  // namespace platform
