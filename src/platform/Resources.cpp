#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "VorlixConfig.h"

// Where the installed data folder lies from the installed program's folder; the build works it
// out from the install directories.
#ifndef VORLIX_INSTALLED_RESOURCES
#define VORLIX_INSTALLED_RESOURCES "../share/vorlix"
#endif

namespace platform {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString findFolder() {
    if (QCoreApplication::instance()) {
        const QString beside = Resources::folderBeside(QCoreApplication::applicationDirPath());
        if (!beside.isEmpty()) return beside;
    }
    // Programs in subfolders of the build tree (tools) use the build's folder.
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

QString Resources::folderBeside(const QString& programFolder) {
    const QDir dir(programFolder);
    for (const char* relative : {VORLIX_INSTALLED_RESOURCES, "Resources"}) {
        const QString candidate = dir.filePath(QString::fromUtf8(relative));
        if (QFileInfo(candidate).isDir()) return QDir(candidate).canonicalPath();
    }
    return QString();
}

}  // namespace platform
