/*
 * Checks the strip and the outside click watcher against a real X server. Outer tests start an
 * Xvfb and run this same program again as a child, with an environment variable telling the two
 * roles apart. The dock test waits for the child to print "ready", inspects the windows over its
 * own X connection while the child holds them up, then closes the child's input to let it finish.
 * The click test instead waits for the child to end and reads its gtest summary.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "e2e/XServer.h"
#include "platform/EventLoop.h"
#include "platform/OutsideClickWatcher.h"
#include "platform/OverlayWindow.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "platform/StripLayout.h"
#include "platform/X11.h"

using namespace platform;

namespace {

// Draws the text on a transparent ground, just as wide as the text runs. The size is in pixels, so
// the width does not follow the screen's resolution. The alpha left around the letters is what
// lets the highlight below recolour them.
QImage textImage(const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const int w = QFontMetrics(font).horizontalAdvance(text);
    QImage img(w, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(QColor(0x1d, 0x1d, 0x1f));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

QImage clockImage() {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1d, 0x1d, 0x1f), 1.4));
    // With a pen 1.4 wide the ring reaches from 0.8 to 15.2, so it fits the 16 pixels uncut.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return img;
}

// Asks without blocking whether the other end has closed our input. Poll returns at once, and the
// read happens only when there is something to report: end of file gives 0 and so true. A byte
// that does arrive is swallowed and counts as still open.
bool stdinClosed() {
    pollfd fd{0, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return false;
    char c;
    return ::read(0, &c, 1) <= 0;
}

// An X server of our own on a display it picks itself, so that parallel runs never take one
// another's; stopped by its process id.
struct Xvfb {
    QProcess proc;
    int display = -1;

    bool start() {
        display = e2e::startXvfb(proc, 1280, 800);
        return display >= 0;
    }
    // Being a destructor, this also stops the server when a failed ASSERT leaves the test early.
    ~Xvfb() { e2e::stopProcess(proc); }
};

// Runs this test program's test of the given name as a child on the display, as an X11
// program, and answers what it printed.
QByteArray runChild(const QString& display, const char* test) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VORLIX_STRIP_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    // The output is read after the child has ended or been stopped, so a hung child still gives
    // what it printed.
    if (!child.waitForFinished(60000)) e2e::stopProcess(child);
    return child.readAll();
}

}  // namespace

// Runs in the child process that the test below starts on its own X server; skipped otherwise.
TEST(RealStrip, ShowOnDisplay) {
    if (qEnvironmentVariable("VORLIX_STRIP_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the child of IsADockAtTheTopOfTheScreen";
    auto strip = std::make_shared<Strip>();
    StripBackend::install(strip);

    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("About Vorlix"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    bar.addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Online Help..."));
    strip->setMenuBar(&bar);

    StatusBarItem time, clock, date;
    time.addAtRightEnd(0);
    clock.addAtRightEnd(0);
    date.addToBar(0);
    time.setImage(textImage(QStringLiteral("Mon 10:42")));
    time.setLength(time.image().width() + 8);
    time.setToolTip(QStringLiteral("Monday, 6 March 2006"));
    clock.setImage(clockImage());
    clock.setLength(24);
    date.setImage(textImage(QStringLiteral("6 Mar")));
    date.setLength(date.image().width() + 8);

    // With VORLIX_STRIP_HIGHLIGHT, the right group is shown highlighted as a selection would.
    OverlayWindow highlight(OverlayWindow::Placement::OnStrip);
    if (qEnvironmentVariableIsSet("VORLIX_STRIP_HIGHLIGHT")) {
        highlight.Create(0, 0, strip->screenWidth(), StripLayout::kHeight);
        auto ctx = highlight.Context();
        for (StatusBarItem* it : {&time, &clock}) {
            QImage sel(it->Width(), StripLayout::kHeight, QImage::Format_ARGB32_Premultiplied);
            sel.fill(QColor(0x2f, 0x6f, 0xdb));
            QPainter p(&sel);
            // A copy of the item's image: painting on it leaves the item's own picture as it was.
            QImage white = it->image();
            QPainter wp(&white);
            // SourceIn keeps the alpha already there and replaces the colour, so the dark letters
            // turn white with their smooth edges intact.
            wp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            wp.fillRect(white.rect(), Qt::white);
            // The painter is ended before the image it painted on is drawn elsewhere.
            wp.end();
            // Centred in the block: a 16 pixel image in an item 24 wide starts 4 pixels in.
            p.drawImage((sel.width() - white.width()) / 2, (sel.height() - white.height()) / 2,
                        white);
            p.end();
            ctx.DrawPicture(sel, it->Left(), 0, sel.width(), sel.height());
        }
        ctx.Flush();
        highlight.Show();
    }

    // With VORLIX_STRIP_FLOAT, the time floats half transparent below the bar, as in a drag.
    OverlayWindow floating;
    if (qEnvironmentVariableIsSet("VORLIX_STRIP_FLOAT")) {
        const QImage img = time.image();
        floating.Create(time.Left() - 200, 40, img.width(), img.height());
        floating.setTransparency(0.5);
        floating.Show();
        auto ctx = floating.Context();
        ctx.DrawPicture(img, 0, 0, img.width(), img.height());
        ctx.Flush();
    }

    // Gives the windows some turns of the loop to appear before "ready" is printed, since the
    // parent starts looking at the server once it reads that word.
    for (int i = 0; i < 20; ++i) processEventsBriefly();
    if (qEnvironmentVariableIsSet("VORLIX_STRIP_OPEN_MENU"))
        bar.setActiveAction(file->menuAction());
    std::printf("ready %d %d\n", time.Left(), date.Left());
    // Output to a pipe is held in a buffer. Without the flush the parent would wait for "ready"
    // while the child waits for its input to close.
    std::fflush(stdout);
    // Unset reads as 0, which means hold until the input closes. With 2000 the loop ends after two
    // seconds even if the input stays open.
    const int holdMs = qEnvironmentVariableIntValue("VORLIX_STRIP_HOLD_MS");
    QElapsedTimer t;
    t.start();
    while (!stdinClosed() && (holdMs == 0 || t.elapsed() < holdMs)) processEventsBriefly();
    StripBackend::install(nullptr);
}

TEST(RealStrip, IsADockAtTheTopOfTheScreen) {
    if (qEnvironmentVariable("VORLIX_STRIP_CHILD") == QLatin1String("1")) GTEST_SKIP();
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    // Declared before the child process, so on an early return the child is destroyed first and
    // the server after it.
    Xvfb x;
    ASSERT_TRUE(x.start()) << "could not start Xvfb";
    const QString display = QStringLiteral(":%1").arg(x.display);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VORLIX_STRIP_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Only standard output is captured for the "ready" search; the child's warnings go straight to
    // this test's error output.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RealStrip.ShowOnDisplay")});
    ASSERT_TRUE(child.waitForStarted(5000));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    // Ends on the word, after 20 seconds or when the child exits, whichever comes first. The
    // output is gathered up because the word may arrive in pieces.
    while (!out.contains("ready") && t.elapsed() < 20000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready")) << out.constData();

    // A connection of this process's own, as Qt here is not running on the child's display. The
    // checks see what another X client would see.
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_window_t root = X11::rootWindow(c);
    const xcb_atom_t dock = X11::atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    ASSERT_NE(tree, nullptr);
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    int docks = 0;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const auto types = X11::property32(c, kids[i], "_NET_WM_WINDOW_TYPE");
        // Windows of other types, or without the property, are passed over.
        if (std::find(types.begin(), types.end(), dock) == types.end()) continue;
        xcb_get_window_attributes_reply_t* attrs =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
        // The reply is null if the window went away between the two requests; it then counts as
        // not mapped.
        const bool mapped = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attrs);
        if (!mapped) continue;
        ++docks;
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, 0);
        EXPECT_EQ(g->y, 0);
        EXPECT_EQ(g->width, 1280);
        EXPECT_EQ(g->height, StripLayout::kHeight);
        std::free(g);
        const auto strut = X11::property32(c, kids[i], "_NET_WM_STRUT_PARTIAL");
        // Asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(strut.size(), 12u);
        EXPECT_EQ(strut[2], uint32_t(StripLayout::kHeight));  // top
        EXPECT_EQ(strut[8], 0u);                              // across the whole top edge
        // The strut's ends are inclusive, so a screen 1280 wide runs from 0 to 1279.
        EXPECT_EQ(strut[9], 1279u);
        // Left, right and bottom reserve nothing.
        EXPECT_EQ(strut[0] + strut[1] + strut[3], 0u);
        // This value stands for every desktop, so the strip stays when the user switches between
        // them.
        EXPECT_EQ(X11::property32(c, kids[i], "_NET_WM_DESKTOP"),
                  std::vector<uint32_t>{0xFFFFFFFFu});
    }
    std::free(tree);
    xcb_disconnect(c);
    // Also catches the case where the loop found no dock and so checked nothing.
    EXPECT_EQ(docks, 1);

    // Ends the child's input, which its waiting loop notices on a coming turn; it then finishes
    // normally, and the exit code carries the result of its own checks.
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitCode(), 0);
}

// Runs in the child process that the test below starts on its own X server; skipped otherwise.
TEST(OutsideClicks, JudgedInChild) {
    if (qEnvironmentVariable("VORLIX_STRIP_CHILD") != QLatin1String("1"))
        GTEST_SKIP()
            << "runs only as the child of APressOnOurWindowIsOursWhereverThePointerGoesNext";
    QWidget window(nullptr, Qt::Window | Qt::X11BypassWindowManagerHint);
    // Covers 100 to 299 both ways, so (150, 150) is on the window and (900, 600) is well off it.
    window.setGeometry(100, 100, 200, 200);
    ASSERT_TRUE(e2e::showExposed(window));
    int outside = 0;
    ASSERT_TRUE(OutsideClickWatcher::instance().start([&] { ++outside; }));
    // Blocks until xdotool has exited, without running our event loop meanwhile. The whole press,
    // drag and release is therefore over before the program handles the press, which is the case
    // under test.
    auto xdotool = [](const QStringList& args) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0);
    };
    auto settle = [] {
        QElapsedTimer s;
        s.start();
        while (s.elapsed() < 500) processEventsBriefly();
    };
    // Pressed on our window and dragged far off it before the program hears of the press, as
    // on a busy machine: the program is not running its loop while the pointer moves.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("150"), QStringLiteral("150"),
             QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
             QStringLiteral("900"), QStringLiteral("600"), QStringLiteral("mouseup"),
             QStringLiteral("1")});
    // The time for the watcher to hear of the clicks; a zero count read straight away would pass
    // without meaning anything.
    settle();
    EXPECT_EQ(outside, 0) << "a press on our window was taken for one outside";
    // Pressed outside our window: an outside click.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("900"), QStringLiteral("600"),
             QStringLiteral("click"), QStringLiteral("1")});
    settle();
    // Exactly one: the release must not be counted as a second click, and the first press must
    // still be uncounted.
    EXPECT_EQ(outside, 1) << "a press outside our windows went unheard";
    // The callback holds a reference to the local counter, so the watcher is stopped before that
    // goes out of scope.
    OutsideClickWatcher::instance().stop();
}

TEST(OutsideClicks, APressOnOurWindowIsOursWhereverThePointerGoesNext) {
    if (qEnvironmentVariable("VORLIX_STRIP_CHILD") == QLatin1String("1")) GTEST_SKIP();
    // The child drives the pointer with xdotool, so both tools are needed; the skip inside the
    // loop leaves the whole test.
    for (const char* tool : {"Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    Xvfb x;
    ASSERT_TRUE(x.start()) << "could not start Xvfb";
    const QByteArray out =
        runChild(QStringLiteral(":%1").arg(x.display), "OutsideClicks.JudgedInChild");
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
}
