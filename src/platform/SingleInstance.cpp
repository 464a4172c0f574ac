#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

QString SingleInstance::defaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    // Qt's fallback runtime folder is checked to be ours and private; a folder under /tmp
    // that another user made first could otherwise keep us from starting.
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!fallback.isEmpty()) return fallback;
    return QDir::homePath() + QStringLiteral("/.cache/vorlix");
}

SingleInstance::SingleInstance(const QString& folder) {
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    if (!QDir(dir).exists()) {
        QDir().mkpath(dir);
        // Only we may put a lock there.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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
