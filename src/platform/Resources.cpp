#include "platform/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// No path is compiled in: the folder is found from where the program itself lies, so an
// installed copy never reads a build tree, and a copy on its own finds nothing.
QString findFolder() {
    if (!QCoreApplication::instance()) return QString();
    return Resources::folderBeside(QCoreApplication::applicationDirPath());
}

// How far above its folder a program of the build tree may lie (tools/<name>/).
constexpr int kBuildTreeDepth = 2;
}  // namespace

QString Resources::folder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    static const QString found = findFolder();
    return found;
}

QString Resources::path(const QString& fileName) {
    const QString root = folder();
    // Without a folder, a name that resolves nowhere rather than one in the working folder.
    if (root.isEmpty()) return QString();
    return root + QLatin1Char('/') + fileName;
}

void Resources::setFolder(const QString& folder) {
    overrideFolder() = folder;
}

QString Resources::folderBeside(const QString& programFolder) {
    QDir dir(programFolder);
    const QString installed = dir.filePath(QStringLiteral(VORLIX_INSTALLED_RESOURCES));
    if (QFileInfo(installed).isDir()) return QDir(installed).canonicalPath();
    for (int up = 0; up <= kBuildTreeDepth; ++up) {
        if (QFileInfo(dir.filePath(QStringLiteral("CMakeCache.txt"))).isFile()) {
            const QString built = dir.filePath(QStringLiteral("Resources"));
            return QFileInfo(built).isDir() ? QDir(built).canonicalPath() : QString();
        }
        if (!dir.cdUp()) break;
    }
    return QString();
}

QString Resources::problem(const QStringList& required) {
    const QString root = folder();
    if (root.isEmpty()) {
        const QString program = QCoreApplication::instance()
                                    ? QCoreApplication::applicationDirPath()
                                    : QStringLiteral("its folder");
        return QStringLiteral("cannot find its pictures and word tables: no %1 beside %2")
            .arg(QStringLiteral(VORLIX_INSTALLED_RESOURCES), program);
    }
    // Looked up by name inside the one open folder: this runs at every start, before the
    // strip is shown, for every picture of the bundle.
    const int dir = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString missing;
    for (const QString& name : required) {
        struct stat info {};
        if (dir >= 0 && ::fstatat(dir, QFile::encodeName(name).constData(), &info, 0) == 0 &&
            S_ISREG(info.st_mode) && info.st_size > 0)
            continue;
        missing = QDir(root).filePath(name);
        break;
    }
    if (dir >= 0) ::close(dir);
    if (missing.isEmpty()) return QString();
    return QStringLiteral("cannot find its pictures and word tables: %1 is missing").arg(missing);
}

}  // namespace platform
