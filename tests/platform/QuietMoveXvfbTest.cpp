/*
 * Checks that a window can be moved on the X server while Qt keeps its old idea of where it is.
 * The outer test starts an Xvfb and runs this same program again as a child on that display. The
 * child does the moving and compares the server's coordinates, Qt's own position and a count of
 * Move events. Its verdict comes back as the printed gtest summary.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "e2e/XServer.h"
#include "platform/EventLoop.h"
#include "platform/QuietMove.h"
#include "platform/X11.h"

using namespace platform;

namespace {

// Where the server has the window's corner, in root pixels.
QPoint onServer(xcb_window_t w) {
    xcb_connection_t* c = X11::connection();
    // Translating the window's own origin to the root asks the server itself, so Qt's stored
    // position plays no part. The reply belongs to the caller and is freed below.
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, w, X11::rootWindow(c), 0, 0), nullptr);
    // The tests expect no window at (-1, -1), so a failed query fails the comparison.
    if (!r) return QPoint(-1, -1);
    const QPoint at(r->dst_x, r->dst_y);
    std::free(r);
    return at;
}

// Keeps the event loop turning for 300 ms, so that late events from the server reach Qt before
// anything is checked. Without the wait, a count of zero moves would prove nothing.
void settle() {
    QElapsedTimer s;
    s.start();
    while (s.elapsed() < 300) processEventsBriefly();
}

struct MoveCounter : QObject {
    explicit MoveCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Counts and returns false, so the window still gets the event.
        if (e->type() == QEvent::Move) ++moves;
        return false;
    }
    int moves = 0;
};

}  // namespace

// Runs in the child process that the test below starts on its own X server; skipped otherwise.
TEST(QuietMove, MovedInChild) {
    if (qEnvironmentVariable("VORLIX_QUIET_MOVE_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the child of TheServerMovesTheWindowAndQtHearsNothing";
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setGeometry(100, 100, 200, 200);
    ASSERT_TRUE(e2e::showExposed(window));
    settle();
    const auto id = xcb_window_t(window.winId());
    // Installed after the window has settled, so the moves of its first placement are not counted.
    MoveCounter counter(&window);

    // Wholly off the screen: 200 pixels wide at -400, it ends at -200.
    ASSERT_TRUE(QuietMove::instance().moveTo(&window, QPoint(-400, -350)));
    settle();
    EXPECT_EQ(onServer(id), QPoint(-400, -350));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    ASSERT_TRUE(QuietMove::instance().moveBack(&window));
    settle();
    EXPECT_EQ(onServer(id), QPoint(100, 100));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_EQ(counter.moves, 0) << "Qt heard of the quiet moves";
    EXPECT_TRUE(window.windowHandle()->isExposed());

    // A move of Qt's own after them is heard as ever.
    window.move(300, 250);
    settle();
    EXPECT_EQ(onServer(id), QPoint(300, 250));
    EXPECT_EQ(window.pos(), QPoint(300, 250));
    EXPECT_GE(counter.moves, 1);
}

TEST(QuietMove, TheServerMovesTheWindowAndQtHearsNothing) {
    if (qEnvironmentVariable("VORLIX_QUIET_MOVE_CHILD") == QLatin1String("1")) GTEST_SKIP();
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess server;
    const int display = e2e::startXvfb(server, 1280, 800);
    ASSERT_GE(display, 0) << "could not start Xvfb";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VORLIX_QUIET_MOVE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=QuietMove.MovedInChild")});
    // A child that hangs is stopped after a minute, so the test still ends and shows its output.
    if (!child.waitForFinished(60000)) e2e::stopProcess(child);
    e2e::stopProcess(server);
    const QByteArray out = child.readAll();
    // A skipped test is not counted as passed, so this line also proves that the child's test
    // really ran.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
}
