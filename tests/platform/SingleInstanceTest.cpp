#include <gtest/gtest.h>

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
