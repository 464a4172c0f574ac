#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>

namespace platform {

// Reading and replacing small files whole, the way a settings file must be handled: only a
// regular file is ever read or written (a FIFO, a device or a folder at the path is refused
// without being opened for long or touched), and a write either puts the complete new file in
// place or leaves the old one exactly as it was. Failures come with the system's reason.
class WholeFile {
  public:
    enum class ReadResult {
        Read,        // bytes holds the file (at most maxBytes + 1 of it)
        Missing,     // nothing at the path
        NotRegular,  // a folder, FIFO, device or socket (or a link to one): left alone
        Failed,      // there, but it could not be opened or read
    };
    // Reads the file at path; error receives the system's reason when it is not Read or Missing.
    static ReadResult read(const QString& path, qint64 maxBytes, QByteArray* bytes,
                           QString* error = nullptr);

    // Replaces the file at path with bytes: written to a new file in the same folder, every
    // write checked, flushed to the disk, then renamed over the old one. A symbolic link to a
    // regular file is followed and the file it names is replaced in its own folder; a path that
    // is not a regular file, or a link to anything else, is refused. An existing file that the
    // user may not write is refused too, and the new file keeps the old one's permissions.
    // False on any failure, with error set to the system's reason; the old file is untouched
    // and no temporary file is left behind.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // The write(2) call a save goes through, so a test can make the disk fill up at any byte;
    // an empty function restores the system's.
    using WriteCall = std::function<ssize_t(int fd, const char* data, size_t size)>;
    static void setWriteCall(WriteCall call);
};

}  // namespace platform
