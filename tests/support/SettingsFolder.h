#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/WholeFile.h"
#include "settings/Plists.h"

// A temporary Preferences folder for the length of one test, with the write seam put back
// afterwards.
class SettingsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        platform::WholeFile::setWriteCall(nullptr);
    }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString settingsFile() const { return path(QStringLiteral("com.quelmont.vorlix.plist")); }

    static void writeBytes(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    // From now on the disk takes only so many more bytes, then says it is full; short writes
    // on the way, as a real disk may make them.
    static void fillDiskAfter(qint64 room) {
        auto left = std::make_shared<qint64>(room);
        platform::WholeFile::setWriteCall([left](int fd, const char* data, size_t size) -> ssize_t {
            if (*left <= 0) {
                errno = ENOSPC;
                return -1;
            }
            const size_t n = std::min<size_t>({size, static_cast<size_t>(*left), 1000});
            const ssize_t written = ::write(fd, data, n);
            if (written > 0) *left -= written;
            return written;
        });
    }
    static QByteArray readBytes(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir dir;

  private:
    bool hadConfigHome = false;
    QByteArray oldConfigHome;
};
