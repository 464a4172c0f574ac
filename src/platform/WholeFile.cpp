#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

WholeFile::WriteCall& writeCallSlot() {
    static WholeFile::WriteCall call;
    return call;
}

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegular(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? reason(EISDIR) : QStringLiteral("Not a regular file");
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// The file a save replaces: the path itself, or the regular file a symbolic link at the path
// leads to. Empty when the path must not be written through; exists tells whether there is
// a file to replace, and st describes it then.
QByteArray targetOf(const QByteArray& path, bool* exists, struct stat* st, QString* error) {
    *exists = false;
    if (::lstat(path.constData(), st) != 0) {
        if (errno == ENOENT) return path;
        setError(error, reason(errno));
        return QByteArray();
    }
    if (S_ISLNK(st->st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.constData(), resolved)) {
            setError(error, reason(errno));  // a dangling link or a loop
            return QByteArray();
        }
        if (::stat(resolved, st) != 0) {
            setError(error, reason(errno));
            return QByteArray();
        }
        if (!S_ISREG(st->st_mode)) {
            setError(error, notRegular(*st));
            return QByteArray();
        }
        *exists = true;
        return QByteArray(resolved);
    }
    if (!S_ISREG(st->st_mode)) {
        setError(error, notRegular(*st));
        return QByteArray();
    }
    *exists = true;
    return path;
}

// Opens a new file beside the target under the name "<target>.XXXXXX".
int createTemporary(const QByteArray& target, mode_t mode, QByteArray* name) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = target + '.';
        for (int i = 0; i < 6; ++i)
            candidate += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::open(candidate.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) {
            *name = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const WholeFile::WriteCall& call = writeCallSlot();
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = call ? call(fd, data, left) : ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress and no reason: the disk takes no more
            errno = ENOSPC;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const QByteArray& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename reaches the disk too; not every file system can say so
    ::close(fd);
}

}  // namespace

WholeFile::ReadResult WholeFile::read(const QString& path, qint64 maxBytes, QByteArray* bytes,
                                      QString* error) {
    bytes->clear();
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return ReadResult::Missing;
    // Non-blocking, so that a FIFO cannot hold the open; it is refused below.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        const int openError = errno;
        struct stat st;
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            setError(error, notRegular(st));
            return ReadResult::NotRegular;
        }
        setError(error, reason(openError));
        return ReadResult::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        setError(error, reason(errno));
        ::close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, notRegular(st));
        ::close(fd);
        return ReadResult::NotRegular;
    }
    // One byte past the cap, so that a file beyond it is recognised without reading it all.
    const qint64 wanted = maxBytes + 1;
    bytes->resize(static_cast<qsizetype>(qMin<qint64>(wanted, qMax<qint64>(st.st_size, 0) + 1)));
    qint64 have = 0;
    for (;;) {
        if (have == bytes->size()) {
            if (have >= wanted) break;
            bytes->resize(static_cast<qsizetype>(qMin<qint64>(wanted, have * 2 + 4096)));
        }
        const ssize_t n =
            ::read(fd, bytes->data() + have, static_cast<size_t>(bytes->size() - have));
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, reason(errno));
            ::close(fd);
            bytes->clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        have += n;
    }
    ::close(fd);
    bytes->resize(static_cast<qsizetype>(have));
    return ReadResult::Read;
}

bool WholeFile::write(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        setError(error, reason(ENOENT));
        return false;
    }
    bool exists = false;
    struct stat st;
    const QByteArray target = targetOf(name, &exists, &st, error);
    if (target.isEmpty()) return false;
    // A file the user made read-only is one the user does not want changed.
    if (exists && ::access(target.constData(), W_OK) != 0) {
        setError(error, reason(errno));
        return false;
    }

    QByteArray temporary;
    const int fd = createTemporary(target, exists ? (st.st_mode & 07777) : 0666, &temporary);
    if (fd < 0) {
        setError(error, reason(errno));
        return false;
    }
    if (exists) {
        // The replacement keeps the old file's permissions and, where we may, its owner.
        ::fchmod(fd, st.st_mode & 07777);
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only the superuser may give a file away; the user's own file is the user's.
        }
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int failure = written ? errno : writeError;
        ::unlink(temporary.constData());
        setError(error, reason(failure));
        return false;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int failure = errno;
        ::unlink(temporary.constData());
        setError(error, reason(failure));
        return false;
    }
    syncFolder(target);
    return true;
}

void WholeFile::setWriteCall(WriteCall call) {
    writeCallSlot() = std::move(call);
}

}  // namespace platform
