#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

#include "platform/DisplayLoss.h"

using platform::DisplayLoss;

namespace {

QStringList gPassedOn;

void record(QtMsgType, const QMessageLogContext&, const QString& text) {
    gPassedOn << text;
}

// Watches with a scripted connection and an end that only counts, behind a handler that
// records what reaches it.
class DisplayLossTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gPassedOn.clear();
        previous_ = qInstallMessageHandler(record);
        DisplayLoss::setConnectionProbe([this] { return broken_; });
        DisplayLoss::setEnd([this](int status) { ends_ << status; });
        DisplayLoss::watch([this] { ++shutDowns_; });
    }
    void TearDown() override {
        DisplayLoss::reset();
        qInstallMessageHandler(previous_);
    }

    bool broken_ = false;
    int shutDowns_ = 0;
    QList<int> ends_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

TEST_F(DisplayLossTest, MessagesPassOnWhileTheConnectionHolds) {
    qWarning("an ordinary warning");
    EXPECT_EQ(gPassedOn, QStringList{"an ordinary warning"});
    EXPECT_EQ(shutDowns_, 0);
    EXPECT_TRUE(ends_.isEmpty());
}

TEST_F(DisplayLossTest, TheFirstMessageAfterTheBreakShutsDownOnceAndEndsWithStatusOne) {
    broken_ = true;
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_TRUE(gPassedOn.isEmpty()) << "the shutdown's own line stands in for Qt's";
    EXPECT_EQ(shutDowns_, 1);
    EXPECT_EQ(ends_, QList<int>{1});
    // Whatever the shutdown or anything after it logs is shown as usual, and it runs once.
    qWarning("later");
    EXPECT_EQ(gPassedOn, QStringList{"later"});
    EXPECT_EQ(shutDowns_, 1);
}

TEST_F(DisplayLossTest, NeitherAnotherThreadNorAFinishedRunTakesTheShutdown) {
    broken_ = true;
    QThread* other = QThread::create([] { qWarning("from another thread"); });
    other->start();
    other->wait();
    delete other;
    EXPECT_EQ(gPassedOn, QStringList{"from another thread"});
    EXPECT_EQ(shutDowns_, 0);

    DisplayLoss::stopWatching();
    qWarning("after the run");
    EXPECT_EQ(gPassedOn, (QStringList{"from another thread", "after the run"}));
    EXPECT_EQ(shutDowns_, 0);
    EXPECT_TRUE(ends_.isEmpty());
}

TEST(DisplayLossOffX11, NoConnectionIsNoBrokenConnection) {
    // The tests run offscreen: there is no X connection to break.
    EXPECT_FALSE(DisplayLoss::connectionBroken());
}
