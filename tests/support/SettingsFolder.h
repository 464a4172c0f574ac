/*
 * Points XDG_CONFIG_HOME at a fresh temporary directory before each test and restores the
 * environment afterwards, with helpers to write and read raw files. A derived fixture that
 * overrides SetUp or TearDown must call these too.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "settings/Plists.h"

// A temporary Preferences folder for the length of one test, with the write seam put back
// afterwards.
class SettingsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Kept apart from the value because qgetenv returns an empty array for both an unset and
        // an empty variable.
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        Plists::setWriter(nullptr);
    }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString settingsFile() const { return path(QStringLiteral("com.quelmont.vorlix.plist")); }

    static void writeBytes(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    static QByteArray readBytes(const QString& file) {
        QFile in(file);
        // A file that can't be opened reads the same as an empty one.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir dir;

  private:
    bool hadConfigHome = false;
    QByteArray oldConfigHome;
};
