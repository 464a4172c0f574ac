/*
 * Works out the user's configuration folder from the environment and, on request, creates it.
 * path() only computes the name, while ensurePath() walks that name from the root down, making
 * each missing folder and reporting the system's reason when a step fails.
 */
#include "platform/PreferencesFolder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace platform {

QString PreferencesFolder::path() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored and HOME decides instead.
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return QString();
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

// Returns an empty string on failure, with the reason in error if given; on success error is left
// untouched.
QString PreferencesFolder::ensurePath(QString* error) {
    const QString folder = path();
    const auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return QString();
    };
    if (folder.isEmpty()) return fail(QStringLiteral("There is no home folder (HOME is not set)"));
    const QFileInfo info(folder);
    if (info.isDir()) return folder;
    // A fresh account may have no config folder yet; make it, and the folders above it, as
    // private as the base-directory convention asks. Each step says why it failed.
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at;
    for (const QString& part : parts) {
        at += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(at);
        struct stat st;
        // stat follows symbolic links, so a link to a folder passes as one.
        if (::stat(name.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return fail(QString::fromLocal8Bit(std::strerror(ENOTDIR)));
            continue;
        }
        if (errno != ENOENT) return fail(QString::fromLocal8Bit(std::strerror(errno)));
        // EEXIST is accepted because another process may make the folder between the stat and this
        // call. Folders already made stay in place if a later step fails.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return folder;
}

}  // namespace platform
