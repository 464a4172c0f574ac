#pragma once

#include <QString>

namespace platform {

// Keeps to one running program per user: a lock file in $XDG_RUNTIME_DIR when that folder is
// ours and private (mode 0700), else in Qt's private fallback runtime folder, checked the same
// way, else in ~/.cache/vorlix. The lock is the system's advisory lock on the open file, so
// the system lets go of it when its program ends however it ends: a lock left by a program
// that died is no lock, and taking one never waits for the disk.
class SingleInstance {
  public:
    // The folder defaults as above; tests give their own.
    explicit SingleInstance(const QString& folder = QString());
    ~SingleInstance();

    // Takes the lock; false when another program holds it. Once taken it is kept until
    // unlock() or until this object goes.
    bool tryLock();
    // Gives the lock up and removes its file; the next program may start.
    void unlock();
    bool isLocked() const;
    // Whether another program holds the lock now (false when we hold it ourselves).
    bool anotherIsRunning() const;
    QString lockFilePath() const { return path_; }

    static QString defaultFolder();
    // A folder owned by us that no one else may enter (mode 0700).
    static bool isPrivateFolder(const QString& folder);

  private:
    static bool makePrivateFolder(const QString& folder);
    // The lock file open and locked, or -1.
    static int lockedFile(const QString& path);

    QString path_;
    int fd_ = -1;
};

}  // namespace platform
