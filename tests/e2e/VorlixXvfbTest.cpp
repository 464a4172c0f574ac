/*
 * Starts the built program as a child process on an Xvfb display and judges it by its windows,
 * properties, pixels, standard error and exit code. The usual path is to start it, poll until
 * findDock sees a mapped dock window, then read the strip's pixels with drawnRuns, whose columns
 * serve both as results and as places to click. VorlixOnX keeps one server for its whole suite,
 * while ServerGoes makes one for each run because it ends that server itself. A Vorlix object owns
 * a temporary folder used for both settings and runtime files, so instances started from the same
 * object meet the same lock.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "XServer.h"
#include "platform/StripLayout.h"
#include "platform/X11.h"

// These tests run the real program on an X server of their own and look at what it puts on the
// screen through a separate X connection, as a window manager or a user would see it.

using namespace platform;

namespace {

// The servers are started at this size and the strip is expected to span the width, so the same
// number serves as the image width that drawnRuns asks for.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

using e2e::waitUntil;

// Owns the server process, which is stopped when the object goes. The display number stays
// negative until start() succeeds, so name() is of use only after that.
struct Xvfb {
    QProcess proc;
    int display = -1;

    bool start() {
        // A negative number is the sign of failure, and it is kept, so a failed start leaves the
        // object without a usable name.
        display = e2e::startXvfb(proc, kScreenWidth, kScreenHeight);
        return display >= 0;
    }
    QString name() const { return QStringLiteral(":%1").arg(display); }
    ~Xvfb() { e2e::stopProcess(proc); }
};

// Holds one client connection for its lifetime. xcb_connect hands back an object even when
// connecting failed, so ok() has to ask for the error state, and the destructor disconnects in
// either case.
struct XConnection {
    xcb_connection_t* c = nullptr;
    explicit XConnection(const QString& display)
        : c(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~XConnection() { xcb_disconnect(c); }
    bool ok() const { return c && !xcb_connection_has_error(c); }
};

// The mapped dock window among the root's children, or XCB_NONE.
xcb_window_t findDock(xcb_connection_t* c) {
    // A window may list several types, so the whole list is searched for this atom rather than its
    // first entry alone. Only direct children of the root are looked at, which suffices as these
    // tests run no window manager that would put the strip into a frame.
    const xcb_atom_t dock = X11::atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    // XCB replies are allocated with malloc and belong to the caller; the deleter frees them on
    // each early return. The child list below points into this reply, so the reply must outlive
    // the loop.
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, X11::rootWindow(c)), nullptr), &std::free);
    if (!tree) return XCB_NONE;
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto types = X11::property32(c, kids[i], "_NET_WM_WINDOW_TYPE");
        if (std::find(types.begin(), types.end(), dock) == types.end()) continue;
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr),
            &std::free);
        // The reply is null when the window was destroyed after the tree was read, and such a
        // window is passed over. Viewable is stricter than mapped: the ancestors must be mapped
        // too.
        if (attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE) return kids[i];
    }
    return XCB_NONE;
}

// Both ends are inclusive window columns, so a run one column wide has first equal to last.
struct ColumnRun {
    int first;
    int last;
};

// Columns of the window's right half that differ from the bar's own background, grouped into
// runs; gaps narrower than an item's padding (the space between glyphs of one text) do not
// split a run. The background is read per row in the middle of the strip, where nothing stands.
std::vector<ColumnRun> drawnRuns(xcb_connection_t* c, xcb_window_t w, int width, int height,
                                 std::string* problem) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> img(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(width),
                                          uint16_t(height), ~0u),
                            nullptr),
        &std::free);
    // An empty result can also mean a blank strip, so a failure shows only in *problem. That
    // string is set here but never cleared: a caller that polls must bring an empty one and may
    // stop as soon as it is filled.
    if (!img) {
        *problem = "xcb_get_image failed";
        return {};
    }
    // The indexing below takes one 32-bit word per pixel and rows without padding. An image with
    // 16 bits per pixel would have half this length and be turned away here instead of being read
    // past its end.
    if (xcb_get_image_data_length(img.get()) != width * height * 4) {
        *problem = "unexpected pixel format";
        return {};
    }
    const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img.get()));
    // Compares the three low bytes, one colour channel each, and ignores the top byte. A channel
    // that is off by 8 still counts as background; one that is off by 9 counts as drawn.
    auto differs = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) return true;
        return false;
    };
    // With a run ending at column 700, a drawn column 705 extends it across four blank ones, while
    // 706 starts a new run.
    constexpr int kMinGap = 5;
    // For a width of 1280 this is column 640, and the scan starts at 641. Comparing each pixel
    // with the one in this column of the same row keeps a background that changes from top to
    // bottom from counting as drawn.
    const int mid = width / 2;
    std::vector<ColumnRun> runs;
    for (int x = mid + 1; x < width; ++x) {
        bool drawn = false;
        // One differing pixel marks the column, so the rows below it need no look.
        for (int y = 0; y < height && !drawn; ++y)
            drawn = differs(px[y * width + x], px[y * width + mid]);
        if (!drawn) continue;
        if (!runs.empty() && x - runs.back().last <= kMinGap)
            runs.back().last = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Each run is written with a leading space, as in " [1200,1230]", so the text can follow a colon
// in a failure message; no runs give " none".
std::string describe(const std::vector<ColumnRun>& runs) {
    std::string s;
    for (const ColumnRun& r : runs)
        s += " [" + std::to_string(r.first) + "," + std::to_string(r.last) + "]";
    return s.empty() ? " none" : s;
}

// The program under test: VORLIX_BINARY, or the one built next to this test program.
QString vorlixBinary() {
    // A path from the environment is returned as it stands, even when no such file exists, so
    // VorlixOnX::SetUp tests for the file itself. The sibling path is returned only when it
    // exists; an empty string means there is no program to run.
    const QString given = QString::fromLocal8Bit(qgetenv("VORLIX_BINARY"));
    if (!given.isEmpty()) return given;
    const QString sibling =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vorlix"));
    return QFile::exists(sibling) ? sibling : QString();
}

// writeSettings puts the entries between head and tail, inside the top-level dict, so they must be
// whole key and value pairs.
const char* const kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
const char* const kPlistTail = "</dict>\n</plist>\n";

// One run of the program: its own settings and runtime folder, on the given display.
class Vorlix {
  public:
    // The name goes into DISPLAY unchanged, which lets a test hand over one that is malformed on
    // purpose.
    explicit Vorlix(const QString& display) : display_(display) {}
    // The processes are stopped in the destructor's body, before the members are destroyed, so the
    // temporary folder is removed only after that.
    ~Vorlix() {
        for (auto& p : procs_) e2e::stopProcess(*p);
    }

    bool ready() const { return dir_.isValid(); }
    // Its settings and runtime folder.
    QString folder() const { return dir_.path(); }
    // The program looks here because start() points XDG_CONFIG_HOME at the same folder.
    QString settingsFile() const {
        return QDir(dir_.path()).filePath(QStringLiteral("com.quelmont.vorlix.plist"));
    }
    // Found through XDG_RUNTIME_DIR, which start() sets to this folder too. All instances of one
    // Vorlix object share this path, and two objects never do.
    QString lockFile() const { return QDir(dir_.path()).filePath(QStringLiteral("vorlix.lock")); }

    // Replaces any earlier content. The file is flushed and closed when f goes out of scope, so it
    // is complete on return; call this before start() for the program to find it at launch.
    bool writeSettings(const QByteArray& entries) {
        QFile f(settingsFile());
        if (!f.open(QIODevice::WriteOnly)) return false;
        return f.write(kPlistHead + entries + kPlistTail) > 0;
    }

    // Starts one more instance with the same settings and runtime folder.
    QProcess& start() {
        // Held by pointer so that the reference returned below stays valid when the vector grows:
        // a test keeps the first instance in hand while it starts a second.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        // The test runner's offscreen platform must not reach the program.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        p->setProcessEnvironment(env);
        // Returns without waiting for the process, so callers check waitForStarted() before they
        // rely on it.
        p->start(vorlixBinary(), {});
        procs_.push_back(std::move(p));
        return *procs_.back();
    }

  private:
    QString display_;
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<QProcess>> procs_;
};

class VorlixOnX : public ::testing::Test {
  protected:
    // A missing Xvfb and one that fails to start both leave the pointer null. SetUp tells them
    // apart by looking for the tool again: the first case skips the test, the second fails it.
    static void SetUpTestSuite() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        xvfb_ = new Xvfb;
        if (!xvfb_->start()) {
            delete xvfb_;
            xvfb_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        const QString binary = vorlixBinary();
        if (binary.isEmpty() || !QFile::exists(binary))
            GTEST_SKIP() << "the program is not built (VORLIX_BINARY)";
        ASSERT_NE(xvfb_, nullptr) << "could not start Xvfb";
        // Each test has a connection of its own. It closes with the fixture object, before
        // TearDownTestSuite stops the server.
        x_ = std::make_unique<XConnection>(xvfb_->name());
        ASSERT_TRUE(x_->ok());
    }

    // Gives up early when the program has ended, so a crash at start does not cost the full ten
    // seconds. XCB_NONE therefore means either that time ran out or that the process is gone;
    // callers print its standard error to show which.
    xcb_window_t waitForDock(QProcess& p) {
        xcb_window_t w = XCB_NONE;
        waitUntil(
            [&] {
                w = findDock(x_->c);
                return w != XCB_NONE || p.state() == QProcess::NotRunning;
            },
            10000);
        return w;
    }

    // Static because the suite's set-up runs before any fixture object exists.
    static Xvfb* xvfb_;
    std::unique_ptr<XConnection> x_;
};

Xvfb* VorlixOnX::xvfb_ = nullptr;

TEST_F(VorlixOnX, StripIsADockAcrossTheTopShowingTheItemsOfTheSettings) {
    // The right edge less the padding and the gap kept for other programs. A rightmost item that
    // ends beyond this column stands in the group right of the gap; one that ends at or before it
    // does not.
    const int gapEdge = kScreenWidth - StripLayout::kRightPadding - StripLayout::kForeignGap;
    struct Case {
        const char* name;
        const char* entries;  // nullptr: no settings file at all
        // Counted as separate column runs in the strip's right half, so an icon and its text count
        // as one item only while the space between them stays below the gap limit of drawnRuns.
        size_t items;
        bool rightGroup;  // the rightmost item stands right of the gap for other programs
    } cases[] = {
        {"no settings file", nullptr, 1, true},
        {"all four items",
         "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
         "<key>format</key><string>24:MM</string></dict>"
         "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/></dict>",
         4, true},
        {"only the time text, on the left side",
         "<key>time</key><dict><key>showText</key><true/><key>textRight</key><false/></dict>"
         "<key>date</key><dict><key>showIcon</key><false/></dict>",
         1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Made anew for each case, so no settings carry over, and destroyed at the end of the
        // pass. A strip left on the shared server could be taken by findDock for the next case's
        // own.
        Vorlix run(xvfb_->name());
        ASSERT_TRUE(run.ready());
        if (k.entries) {
            ASSERT_TRUE(run.writeSettings(k.entries));
        }
        QProcess& p = run.start();
        ASSERT_TRUE(p.waitForStarted(5000));

        const xcb_window_t w = waitForDock(p);
        ASSERT_NE(w, xcb_window_t(XCB_NONE))
            << "no dock window; stderr: " << p.readAllStandardError().constData();
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(x_->c, xcb_get_geometry(x_->c, w), nullptr), &std::free);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, 0);
        EXPECT_EQ(g->y, 0);
        EXPECT_EQ(g->width, kScreenWidth);
        EXPECT_EQ(g->height, StripLayout::kHeight);
        const auto strut = X11::property32(x_->c, w, "_NET_WM_STRUT_PARTIAL");
        // The property holds twelve values: the widths reserved at left, right, top and bottom,
        // then a start and end for each side. Index 2 is the top.
        ASSERT_EQ(strut.size(), 12u);
        EXPECT_EQ(strut[2], uint32_t(StripLayout::kHeight));

        std::vector<ColumnRun> runs;
        std::string problem;
        // A mapped window need not be painted yet, so the image is read again until the count fits
        // or reading it fails. The assertions after it then report the last state seen.
        waitUntil(
            [&] {
                runs = drawnRuns(x_->c, w, kScreenWidth, StripLayout::kHeight, &problem);
                return runs.size() == k.items || !problem.empty();
            },
            5000);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_EQ(runs.size(), k.items) << "drawn column runs:" << describe(runs);
        // Compares two truth values, so an item on the wrong side fails in either direction.
        EXPECT_EQ(runs.back().last > gapEdge, k.rightGroup)
            << "drawn column runs:" << describe(runs);
    }
}

TEST_F(VorlixOnX, SecondInstanceRefusesAndTerminationEndsCleanly) {
    Vorlix run(xvfb_->name());
    ASSERT_TRUE(run.ready());
    QProcess& first = run.start();
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_NE(waitForDock(first), xcb_window_t(XCB_NONE))
        << first.readAllStandardError().constData();

    // Started from the same object and so with the same runtime folder, which is what makes the
    // two instances meet.
    QProcess& second = run.start();
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(second.waitForFinished(5000)) << "a second instance kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    // The refusal must not disturb the instance that holds the lock.
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();  // SIGTERM
    ASSERT_TRUE(first.waitForFinished(5000)) << "SIGTERM did not end the program";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    // The server removes a client's windows once it notices the closed connection, which can be a
    // moment after the process has ended; hence the short wait.
    EXPECT_TRUE(waitUntil([&] { return findDock(x_->c) == XCB_NONE; }, 2000))
        << "the strip stayed on the screen";
}

TEST_F(VorlixOnX, EveryDisplayThatLeadsToNoScreenFailsInOneLineWithStatusOne) {
    const QString server = xvfb_->name();
    // The part after the dot is the screen number, so with a server named ":7" the first case asks
    // for ":7.5". The last two cases are valid spellings of the same server and guard against
    // refusing too much.
    const struct {
        QString display;
        const char* why;  // nullptr: the program runs
    } cases[] = {
        {server + ".5", "has no such screen"},
        {server + ".1", "has no such screen"},
        {server + ".-1", "names no screen"},
        {server + ".x", "is not a display name"},
        {server + ".0", nullptr},
        {QStringLiteral("unix") + server, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display.toStdString());
        Vorlix run(c.display);
        ASSERT_TRUE(run.ready());
        QProcess& p = run.start();
        ASSERT_TRUE(p.waitForStarted(5000));
        if (!c.why) {
            EXPECT_NE(waitForDock(p), xcb_window_t(XCB_NONE))
                << p.readAllStandardError().constData();
            e2e::stopProcess(p);
            continue;
        }
        // Nobody stops the program here: it has to end by itself, with a normal exit rather than a
        // signal.
        ASSERT_TRUE(p.waitForFinished(10000)) << "it kept running";
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "it crashed: " << qPrintable(err);
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("vorlix: an X11 display is needed, but ")))
            << qPrintable(err);
        EXPECT_TRUE(err.contains(QStringLiteral("DISPLAY=") + c.display)) << qPrintable(err);
        EXPECT_TRUE(err.contains(QLatin1String(c.why))) << qPrintable(err);
        // One newline in all, and that one at the very end, together prove that the message is a
        // single complete line.
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << qPrintable(err);
        EXPECT_TRUE(err.endsWith(QLatin1Char('\n'))) << qPrintable(err);
    }
}

// Mapped windows of a size with their place on the root window, found at any depth, so that a
// window manager's frames would not hide them.
std::vector<QRect> mappedWindowsOfSize(xcb_connection_t* c, xcb_window_t parent, int width,
                                       int height) {
    std::vector<QRect> found;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr), &std::free);
    if (!tree) return found;
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr),
            &std::free);
        // Leaving out a window that is not viewable leaves out its descendants too, which loses
        // nothing, since they cannot be viewable either.
        if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr), &std::free);
        if (g && g->width == width && g->height == height) {
            // The geometry reply gives a position relative to the parent. Translating the window's
            // own origin to the root gives its place on the screen at any depth.
            std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
                xcb_translate_coordinates_reply(
                    c, xcb_translate_coordinates(c, kids[i], X11::rootWindow(c), 0, 0), nullptr),
                &std::free);
            if (at) found.emplace_back(at->dst_x, at->dst_y, width, height);
        }
        // Descends into matching windows as well, so a child as large as its matching parent would
        // be listed a second time and raise the count.
        const std::vector<QRect> below = mappedWindowsOfSize(c, kids[i], width, height);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Runs xdotool on a display; its standard output, or a null array when it failed.
QByteArray xdotool(const QString& display, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    // The time limit covers the whole chain of commands in one call, including its sleeps.
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    const QByteArray out = p.readAllStandardOutput();
    // Many xdotool commands print nothing on success. An empty but non-null array keeps that apart
    // from failure, so callers that only click test isNull().
    return out.isNull() ? QByteArray("") : out;
}

// The X server goes away under the running program, as at a logout or when the server crashes.
// Each run has a server of its own, which it ends.
class ServerGoes : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        if (vorlixBinary().isEmpty()) GTEST_SKIP() << "the program is not built (VORLIX_BINARY)";
    }

    // Starts the program on a server of its own, lets `prepare` put windows up, ends the
    // server with the signal and checks that the program ended by itself, cleanly: status 1,
    // one line naming the display, no lock left behind, the settings file as it was.
    void endServerUnderProgram(int signal,
                               const std::function<void(const QString&, xcb_connection_t*,
                                                        QProcess&)>& prepare = nullptr) {
        // Declared before the Vorlix object and so destroyed after it: on an early return the
        // program is stopped while its server is still there.
        Xvfb server;
        ASSERT_TRUE(server.start()) << "could not start Xvfb";
        Vorlix run(server.name());
        ASSERT_TRUE(run.ready());
        // No update check: nothing but the display may end this run.
        const QByteArray settings =
            "<key>miscellaneous</key><dict><key>updateCheckPeriod</key><string>never</string>"
            "</dict>";
        ASSERT_TRUE(run.writeSettings(settings));
        QFile stored(run.settingsFile());
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();

        QProcess& p = run.start();
        ASSERT_TRUE(p.waitForStarted(5000));
        {
            // The block closes the test's own connection before the signal is sent. The checks
            // inside need it to see that the strip is up and drawn.
            XConnection x(server.name());
            ASSERT_TRUE(x.ok());
            ASSERT_TRUE(waitUntil(
                [&] { return findDock(x.c) != XCB_NONE || p.state() == QProcess::NotRunning; },
                10000));
            // The wait above also ends when the program dies, so this tells the two outcomes apart
            // and shows what it wrote.
            ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().constData();
            std::string problem;
            ASSERT_TRUE(waitUntil(
                [&] {
                    return !drawnRuns(x.c, findDock(x.c), kScreenWidth, StripLayout::kHeight,
                                      &problem)
                                .empty();
                },
                5000))
                << "the strip shows nothing " << problem;
            // Without this, finding no lock file at the end would prove nothing, as there might
            // never have been one.
            ASSERT_TRUE(QFile::exists(run.lockFile()));
            if (prepare) prepare(server.name(), x.c, p);
            // A failed ASSERT inside prepare returns only from prepare, so its result has to be
            // looked up here before going on.
            if (HasFatalFailure() || IsSkipped()) return;
        }
        // Sent by process id, so the caller can choose the signal: SIGTERM lets the server shut
        // down in its own way, SIGKILL gives it no chance to.
        ASSERT_EQ(::kill(static_cast<pid_t>(server.proc.processId()), signal), 0);

        ASSERT_TRUE(p.waitForFinished(5000)) << "the program outlived its X server";
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit)
            << "it crashed; stderr: " << err.constData();
        EXPECT_EQ(p.exitCode(), 1) << err.constData();
        // Exact equality also rules out any other output, such as a toolkit warning beside the
        // program's own line.
        EXPECT_EQ(err,
                  "vorlix: the X server at DISPLAY=" + server.name().toLatin1() + " went away\n");
        EXPECT_FALSE(QFile::exists(run.lockFile())) << "the lock was left behind";
        // Compared byte for byte, so even rewriting the same settings in another layout would
        // fail.
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), before) << "the settings file changed";
    }
};

TEST_F(ServerGoes, EndedOrKilledTheProgramEndsCleanly) {
    const struct {
        const char* name;
        int signal;
        bool warningsSilenced;  // Qt's warning before its exit never reaches the program
    } cases[] = {
        {"SIGTERM", SIGTERM, false},
        {"SIGKILL", SIGKILL, false},
        {"SIGTERM, warnings silenced", SIGTERM, true},
    };
    // An unset variable and an empty one both read as empty, so whether it was set is remembered
    // separately and the restore below can tell them apart.
    const bool hadRules = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    const QByteArray rules = qgetenv("QT_LOGGING_RULES");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in the test process itself; the program inherits it because Vorlix::start copies the
        // system environment.
        if (c.warningsSilenced) qputenv("QT_LOGGING_RULES", "default.warning=false");
        endServerUnderProgram(c.signal);
        // Runs after a failed case too, as an ASSERT inside endServerUnderProgram leaves only that
        // method. Thus no case changes the environment of the next.
        if (hadRules)
            qputenv("QT_LOGGING_RULES", rules);
        else
            qunsetenv("QT_LOGGING_RULES");
    }
}

TEST_F(ServerGoes, WithAnUnsavedPreferenceATornOffWindowAndTheDropDownNothingIsSaved) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    endServerUnderProgram(SIGKILL, [](const QString& display, xcb_connection_t* c, QProcess& p) {
        // Preferences... from the File menu at the strip's left end, by keyboard from the end
        // of the menu: Quit, then Preferences... The menus show a moment after the items, so
        // a click that finds none yet is made again.
        QByteArray prefs;
        for (int attempt = 0; attempt < 5 && prefs.trimmed().isEmpty(); ++attempt) {
            xdotool(display, {"mousemove", "20", "11", "click", "1", "sleep", "0.5", "key", "Up",
                              "sleep", "0.1", "key", "Up", "sleep", "0.1", "key", "Return"});
            waitUntil(
                [&] {
                    // The anchored pattern takes only a window with exactly this name. Each
                    // attempt looks for up to two seconds before the menu is tried again.
                    prefs = xdotool(display,
                                    {"search", "--onlyvisible", "--name", "^Vorlix Preferences$"});
                    return !prefs.trimmed().isEmpty();
                },
                2000);
        }
        ASSERT_FALSE(prefs.trimmed().isEmpty()) << "the preferences window did not open";
        // The search prints one window id per line, and the first is taken.
        const QString window = QString::fromLatin1(prefs.trimmed().split('\n').first());
        // Ticking "Show clock icon" shows the clock in the strip at once, unsaved until OK.
        ASSERT_FALSE(
            xdotool(display, {"mousemove", "--window", window, "55", "91", "click", "1"}).isNull());
        const xcb_window_t dock = findDock(c);
        std::vector<ColumnRun> runs;
        std::string problem;
        waitUntil(
            [&] {
                runs = drawnRuns(c, dock, kScreenWidth, StripLayout::kHeight, &problem);
                // The strip starts with one item, as these settings name neither time nor date;
                // the second run is the clock just switched on.
                return runs.size() >= 2 || !problem.empty();
            },
            5000);
        ASSERT_GE(runs.size(), 2u) << "the clock icon did not show:" << describe(runs) << problem;

        // The drop-down, torn off and dropped down again.
        const QString itemX = QString::number(runs.back().last - 8);
        // Waits for at least n windows of the calendar's size but returns all that it saw last, so
        // the callers' exact comparison also catches one too many. It stops early if the program
        // ends.
        auto calendars = [&](size_t n) {
            std::vector<QRect> shown;
            waitUntil(
                [&] {
                    shown = mappedWindowsOfSize(c, X11::rootWindow(c), 200, 200);
                    return shown.size() >= n || p.state() != QProcess::Running;
                },
                5000);
            return shown;
        };
        ASSERT_FALSE(xdotool(display, {"mousemove", itemX, "11", "click", "1"}).isNull());
        const std::vector<QRect> dropped = calendars(1);
        ASSERT_EQ(dropped.size(), 1u) << "the calendar did not drop down";
        // Halfway across the 200 pixel wide window and ten pixels above its lower edge.
        const QPoint grip = dropped.front().topLeft() + QPoint(100, 190);
        QStringList drag = {"mousemove", QString::number(grip.x()), QString::number(grip.y()),
                            "mousedown", "1"};
        // Twelve small steps carry the pointer 540 pixels left and 264 down in all. The pauses
        // spread the motion out, so it reaches the program as a drag and not as one jump.
        for (int i = 1; i <= 12; ++i)
            drag << "sleep"
                 << "0.02"
                 << "mousemove" << QString::number(grip.x() - i * 45)
                 << QString::number(grip.y() + i * 22);
        // The button is released in the same xdotool run that pressed it. After half a second the
        // item is clicked again, which should put a new drop-down beside the torn-off window.
        drag << "mouseup"
             << "1"
             << "sleep"
             << "0.5"
             << "mousemove" << itemX << "11"
             << "click"
             << "1";
        ASSERT_FALSE(xdotool(display, drag).isNull());
        ASSERT_EQ(calendars(2).size(), 2u) << "no torn-off window beside the drop-down";
        // The program must still be running when the server is ended, or its later exit would say
        // nothing about losing the display.
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().constData();
    });
}

}  // namespace
