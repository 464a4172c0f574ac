#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTimer>

#include "LocalRpcServer.h"
#include "UpdateFixture.h"
#include "app/App.h"
#include "settings/MiscPrefs.h"
#include "update/UpdateTimer.h"

namespace {

const QByteArray kNewer =
    "<?xml version=\"1.0\"?><methodResponse><value><struct>"
    "<member><name>version</name><value>2.0</value></member>"
    "<member><name>notes</name><value><array><data><value>Faster.</value></data></array>"
    "</value></member></struct></value></methodResponse>";

// Records the reply instead of handling it.
class RecordingSocket : public CurlHttpSocket {
  public:
    int received = 0;
    QByteArray content;

  protected:
    void Event_PageReceived(const QString&) override {
        ++received;
        content = Content;
    }
};

// The processes this one has started and not yet reaped. A request starts its curl within the
// call that makes it.
int childProcesses() {
    int count = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1] == self.toLatin1()) ++count;
    }
    return count;
}

bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

class UpdateRequestTest : public UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (QStandardPaths::findExecutable("curl").isEmpty()) GTEST_SKIP() << "curl is missing";
        qputenv("NO_PROXY", "127.0.0.1");
    }
};

TEST_F(UpdateRequestTest, CurlPostsTheBodyExactlyAndPassesNothingThroughAShell) {
    LocalRpcServer server("reply");
    ASSERT_TRUE(server.ok());
    auto socket = std::make_shared<RecordingSocket>();
    // A quote, line endings of all three kinds and shell syntax reach the server as data.
    socket->SetPostContent("a\"b\r\nc\rd\ne $(echo hi) `x` ;'q'", "text/xml");
    socket->Post(server.url() + "?x=1&y=$HOME");
    EXPECT_EQ(socket->received, 1);
    EXPECT_EQ(socket->content, "reply");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const QByteArray& r = requests[0];
    EXPECT_TRUE(r.startsWith("POST /rpc?x=1&y=$HOME HTTP/1.1\r\n")) << r.constData();
    EXPECT_TRUE(r.contains("\r\nContent-Type: text/xml\r\n")) << r.constData();
    EXPECT_TRUE(r.endsWith("\r\n\r\na\"b\\rc\\rd\\re $(echo hi) `x` ;'q'")) << r.constData();
}

TEST_F(UpdateRequestTest, AnAsynchronousRunHoldsItselfUntilItsReplyIsHandled) {
    LocalRpcServer server("late");
    ASSERT_TRUE(server.ok());
    std::weak_ptr<RecordingSocket> weak;
    {
        auto socket = std::make_shared<RecordingSocket>();
        weak = socket;
        socket->Yield = true;
        socket->SetPostContent("x", "text/xml");
        socket->Post(server.url());
        EXPECT_EQ(socket->received, 0);
        EXPECT_EQ(socket->ref, socket);
    }
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(waitFor([&] { return weak.expired(); }));
    EXPECT_EQ(server.requests().size(), 1u);
}

// Needs no curl: it runs where curl is missing too.
class UpdateWithoutCurlTest : public UpdateFixture {};

TEST_F(UpdateWithoutCurlTest, TheRequestEndsEmptyAndQuietly) {
    CurlHttpSocket::setProgram("/nonexistent/curl");
    for (bool async : {false, true}) {
        auto socket = std::make_shared<RecordingSocket>();
        socket->Yield = async;
        socket->content = "unset";
        socket->Post("http://127.0.0.1:9/rpc");
        EXPECT_TRUE(waitFor([&] { return socket->received == 1; })) << async;
        EXPECT_EQ(socket->content, "") << async;
        EXPECT_EQ(socket->ref, nullptr);
    }
    // A manual check with no curl tells the user it could not be completed.
    auto check = UpdateSocket::create("", true);
    EXPECT_TRUE(waitFor([&] { return !check->isRunning(); }));
    ASSERT_EQ(desktop->messages.size(), 1u);
    EXPECT_TRUE(desktop->messages[0].startsWith("Vorlix could not check for updates"));
    EXPECT_EQ(UpdateWindow::existing(), nullptr);
}

TEST_F(UpdateRequestTest, AManualCheckAsksTheServiceAndOffersTheNewVersion) {
    LocalRpcServer server(kNewer);
    ASSERT_TRUE(server.ok());
    UpdateSocket::setServiceAddress(server.url());
    QCoreApplication::setApplicationName("Vorlix.debug");
    UpdateSocket::create("2.0", true);  // ignored, but a manual check offers it all the same
    EXPECT_TRUE(waitFor([] { return UpdateWindow::existing() != nullptr; }));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].endsWith(UpdateSocket::requestBody("Vorlix").toUtf8()));
    UpdateWindow* w = UpdateWindow::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->latestVersion, "2.0");
    EXPECT_EQ(w->edtNotes()->toPlainText(), "Faster.\n\n");
    EXPECT_EQ(w->updateURL, App::siteAddress() + "/vorlix#download");
}

TEST_F(UpdateRequestTest, TheStartUpCheckRunsInTheBackground) {
    LocalRpcServer server(kNewer);
    ASSERT_TRUE(server.ok());
    UpdateSocket::setServiceAddress(server.url());
    MiscPrefs misc(platform::Dictionary::create());
    misc.setUpdateCheckPeriod(Globals::atStartOnly);
    UpdateTimer timer(misc);
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_TRUE(waitFor([] { return UpdateWindow::existing() != nullptr; }));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(desktop->messages.empty());
}

TEST_F(UpdateRequestTest, AnOversizedReplyIsDropped) {
    LocalRpcServer server(QByteArray(3 << 20, 'x'));
    ASSERT_TRUE(server.ok());
    for (bool async : {false, true}) {
        auto socket = std::make_shared<RecordingSocket>();
        socket->Yield = async;
        socket->Post(server.url());
        EXPECT_TRUE(waitFor([&] { return socket->received == 1; })) << async;
        EXPECT_TRUE(socket->content.isEmpty()) << async;
    }
}

TEST_F(UpdateWithoutCurlTest, ACheckStillRunningEndsWithTheProgram) {
    // A stand-in for curl that would hang well past the test.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString fake = bin.path() + "/curl";
    QFile script(fake);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CurlHttpSocket::setProgram(fake);

    auto socket = std::make_shared<RecordingSocket>();
    socket->Yield = true;
    socket->Post("http://127.0.0.1:9/rpc");
    std::weak_ptr<RecordingSocket> weak = socket;
    socket.reset();
    ASSERT_FALSE(weak.expired());  // it holds itself while curl runs
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
    EXPECT_TRUE(waitFor([&] { return weak.expired(); }));
}

// A manual check runs from the event loop: the loop turns while the service is silent, a
// second request while it runs starts nothing, and quitting ends it with nothing shown.
TEST_F(UpdateRequestTest, AManualCheckKeepsTheProgramRunningWhileTheServiceIsSilent) {
    LocalRpcServer server("", LocalRpcServer::Mode::Silent);
    ASSERT_TRUE(server.ok());
    UpdateSocket::setServiceAddress(server.url());
    std::weak_ptr<UpdateSocket> check = UpdateSocket::create("", true);
    ASSERT_FALSE(check.expired());
    EXPECT_TRUE(check.lock()->isRunning());
    bool ticked = false;
    QTimer::singleShot(50, [&] { ticked = true; });
    EXPECT_TRUE(waitFor([&] { return ticked && server.requests().size() == 1; }));

    const int running = childProcesses();
    EXPECT_EQ(UpdateSocket::create("", true), check.lock());
    EXPECT_EQ(UpdateSocket::create("", false), check.lock());
    EXPECT_EQ(childProcesses(), running);

    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
    EXPECT_TRUE(check.expired());
    EXPECT_TRUE(waitFor([&] { return server.clientLeft(); }));
    EXPECT_TRUE(desktop->messages.empty());
    EXPECT_EQ(UpdateWindow::existing(), nullptr);
}

// A reply with no length that never ends: curl is ended once the reply passes the cap, and the
// manual check ends as one with no answer: it says it could not be completed.
TEST_F(UpdateRequestTest, AnEndlessReplyEndsTheCheckAtTheCap) {
    LocalRpcServer server("", LocalRpcServer::Mode::Stream);
    ASSERT_TRUE(server.ok());
    UpdateSocket::setServiceAddress(server.url());
    auto check = UpdateSocket::create("", true);
    EXPECT_TRUE(waitFor([&] { return !check->isRunning(); }));
    EXPECT_TRUE(check->Content.isEmpty());
    EXPECT_TRUE(waitFor([&] { return server.clientLeft(); }));
    // Kernel buffers hold a few megabytes at most beyond what was read.
    EXPECT_LT(server.bytesSent(), 32 << 20);
    ASSERT_EQ(desktop->messages.size(), 1u);
    EXPECT_TRUE(desktop->messages[0].startsWith("Vorlix could not check for updates"));
    EXPECT_EQ(UpdateWindow::existing(), nullptr);
}

// The user pressing "Check Now" during the start-up check is told what it finds.
TEST_F(UpdateRequestTest, AManualRequestDuringAnAutomaticCheckMakesItReport) {
    const QByteArray upToDate =
        "<methodResponse><value><struct><member><name>version</name><value>1.2</value>"
        "</member></struct></value></methodResponse>";
    LocalRpcServer server(upToDate, LocalRpcServer::Mode::Answer, 300);
    ASSERT_TRUE(server.ok());
    UpdateSocket::setServiceAddress(server.url());
    auto automatic = UpdateSocket::create("", false);
    EXPECT_EQ(UpdateSocket::create("", true), automatic);
    EXPECT_TRUE(waitFor([&] { return !automatic->isRunning(); }));
    EXPECT_EQ(server.requests().size(), 1u);
    ASSERT_EQ(desktop->messages.size(), 1u);
    EXPECT_TRUE(desktop->messages[0].startsWith("Vorlix is up to date"));
}

// Needs no curl: a stand-in that never ends is ended at the time limit, either way of running.
TEST_F(UpdateWithoutCurlTest, ARunIsEndedAtItsTimeLimit) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString fake = bin.path() + "/curl";
    QFile script(fake);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho partial\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CurlHttpSocket::setProgram(fake);
    CurlHttpSocket::setTimeLimit(300);
    for (bool async : {false, true}) {
        auto socket = std::make_shared<RecordingSocket>();
        socket->Yield = async;
        socket->content = "unset";
        socket->Post("http://127.0.0.1:9/rpc");
        EXPECT_TRUE(waitFor([&] { return socket->received == 1; }, 5000)) << async;
        EXPECT_EQ(socket->content, "") << async;
        EXPECT_FALSE(socket->isRunning());
    }
}

// A finished request is gone before its process is; quitting then must reach neither.
TEST_F(UpdateWithoutCurlTest, QuittingAfterAFinishedRequestTouchesNothing) {
    CurlHttpSocket::setProgram("/nonexistent/curl");
    auto socket = std::make_shared<RecordingSocket>();
    socket->Yield = true;
    socket->Post("http://127.0.0.1:9/rpc");
    EXPECT_TRUE(waitFor([&] { return socket->received == 1; }));
    socket.reset();
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
}
