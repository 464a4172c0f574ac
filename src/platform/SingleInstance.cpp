#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
}

SingleInstance::~SingleInstance() {
    unlock();
}

int SingleInstance::lockedFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // A holder that gives up removes the file; one opened just before that is no longer the
    // file the name leads to, and a lock on it would keep no one out: open it again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

bool SingleInstance::tryLock() {
    if (fd_ >= 0) return true;
    fd_ = lockedFile(path_);
    if (fd_ < 0) return false;
    // Who holds it, for a reader; the lock itself is the system's, so nothing is synced.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd_, pid.constData(), size_t(pid.size()));
    }
    return true;
}

void SingleInstance::unlock() {
    if (fd_ < 0) return;
    // Removed while still held, so the next program makes a new file rather than locking
    // this one as it goes.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

bool SingleInstance::isLocked() const {
    return fd_ >= 0;
}

bool SingleInstance::anotherIsRunning() const {
    if (fd_ >= 0) return false;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

}  // namespace platform
