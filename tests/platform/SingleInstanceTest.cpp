#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/SingleInstance.h"

using platform::SingleInstance;

TEST(SingleInstance, SecondStartIsToldThatOneRuns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = std::make_unique<SingleInstance>(dir.path());
    EXPECT_FALSE(first->anotherIsRunning());
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(first->tryLock());  // asking again keeps it
    EXPECT_FALSE(first->anotherIsRunning());

    SingleInstance second(dir.path());
    EXPECT_TRUE(second.anotherIsRunning());
    EXPECT_FALSE(second.tryLock());

    first.reset();
    EXPECT_FALSE(second.anotherIsRunning());
    EXPECT_TRUE(second.tryLock());
}

TEST(SingleInstance, MakesItsFolderPrivate) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("run"));
    SingleInstance one(folder);
    EXPECT_TRUE(one.tryLock());
    EXPECT_EQ(QFile::permissions(folder) &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
}

// The lock goes in $XDG_RUNTIME_DIR only when that folder is ours and private; a folder anyone
// may write to could hold a lock another user made to keep us from starting.
TEST(SingleInstance, TheRuntimeFolderIsUsedOnlyWhenOursAndPrivate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    // The fallback folders lie under the temporary folder: a private one, so a copy of the
    // program running on this machine does not hold the lock this test takes.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", dir.path().toUtf8());

    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                     QFile::ExeOther;
    struct Case {
        const char* name;
        QFile::Permissions permissions;
        bool used;
    } cases[] = {
        {"private", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, true},
        {"world-writable", all, false},
        {"readable by the group",
         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
             QFile::ExeGroup,
         false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFile::setPermissions(runtime, c.permissions)) << c.name;
        const QString folder = SingleInstance::defaultFolder();
        EXPECT_EQ(folder == runtime, c.used) << c.name;
        EXPECT_TRUE(SingleInstance::isPrivateFolder(folder)) << c.name;
    }

    // A stranger's lock in a shared folder does not stop us.
    QFile::setPermissions(runtime, all);
    {
        QFile stranger(runtime + QStringLiteral("/vorlix.lock"));
        ASSERT_TRUE(stranger.open(QIODevice::WriteOnly));
        stranger.write("1\nvorlix\nsomehost\n");
    }
    SingleInstance lock;
    EXPECT_FALSE(lock.anotherIsRunning());
    EXPECT_NE(lock.lockFilePath(), runtime + QStringLiteral("/vorlix.lock"));

    // Owned by someone else, even when private, it is not ours.
    if (geteuid() == 0) {
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
        EXPECT_NE(SingleInstance::defaultFolder(), runtime);
        EXPECT_FALSE(SingleInstance::isPrivateFolder(runtime));
    }
    // Missing, or a file.
    EXPECT_FALSE(SingleInstance::isPrivateFolder(dir.filePath(QStringLiteral("missing"))));
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(SingleInstance::isPrivateFolder(file.fileName()));

    if (had)
        qputenv("XDG_RUNTIME_DIR", old);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    if (hadTmp)
        qputenv("TMPDIR", oldTmp);
    else
        qunsetenv("TMPDIR");
}
