#include "platform/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

bool SingleInstance::isPrivateFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

QString SingleInstance::defaultFolder() {
    // A runtime folder that is not ours alone could hold a lock another user put there to
    // keep us from starting, so each candidate must be ours and private.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime)) return runtime;
    // Qt's fallback runtime folder is made private under the temporary folder, and is checked
    // again here all the same.
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(fallback)) return fallback;
    const QString cache = QDir::homePath() + QStringLiteral("/.cache/vorlix");
    if (!QFileInfo::exists(cache)) makePrivateFolder(cache);
    return cache;
}

bool SingleInstance::makePrivateFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

SingleInstance::SingleInstance(const QString& folder) {
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    if (!QDir(dir).exists()) makePrivateFolder(dir);  // only we may put a lock there
    path_ = QDir(dir).filePath(QStringLiteral("vorlix.lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // Stale only when its owner is gone, never by age: the program runs for days.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock() {
    if (lock_->isLocked()) return true;
    return lock_->tryLock(0);
}

void SingleInstance::unlock() {
    if (lock_->isLocked()) lock_->unlock();
}

bool SingleInstance::isLocked() const {
    return lock_->isLocked();
}

bool SingleInstance::anotherIsRunning() const {
    if (lock_->isLocked()) return false;
    QLockFile probe(path_);
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return true;
}

}  // namespace platform
