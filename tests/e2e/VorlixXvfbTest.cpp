#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

using e2e::waitUntil;

struct Xvfb {
    QProcess proc;
    int display = -1;

    bool start() {
        display = e2e::startXvfb(proc, kScreenWidth, kScreenHeight);
        return display >= 0;
    }
    QString name() const { return QStringLiteral(":%1").arg(display); }
    ~Xvfb() { e2e::stopProcess(proc); }
};

struct XConnection {
    xcb_connection_t* c = nullptr;
    explicit XConnection(const QString& display)
        : c(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~XConnection() { xcb_disconnect(c); }
    bool ok() const { return c && !xcb_connection_has_error(c); }
};

// The mapped dock window among the root's children, or XCB_NONE.
xcb_window_t findDock(xcb_connection_t* c) {
    const xcb_atom_t dock = X11::atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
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
        if (attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE) return kids[i];
    }
    return XCB_NONE;
}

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
    if (!img) {
        *problem = "xcb_get_image failed";
        return {};
    }
    if (xcb_get_image_data_length(img.get()) != width * height * 4) {
        *problem = "unexpected pixel format";
        return {};
    }
    const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img.get()));
    auto differs = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) return true;
        return false;
    };
    constexpr int kMinGap = 5;
    const int mid = width / 2;
    std::vector<ColumnRun> runs;
    for (int x = mid + 1; x < width; ++x) {
        bool drawn = false;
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

std::string describe(const std::vector<ColumnRun>& runs) {
    std::string s;
    for (const ColumnRun& r : runs)
        s += " [" + std::to_string(r.first) + "," + std::to_string(r.last) + "]";
    return s.empty() ? " none" : s;
}

// The program under test: VORLIX_BINARY, or the one built next to this test program.
QString vorlixBinary() {
    const QString given = QString::fromLocal8Bit(qgetenv("VORLIX_BINARY"));
    if (!given.isEmpty()) return given;
    const QString sibling =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vorlix"));
    return QFile::exists(sibling) ? sibling : QString();
}

const char* const kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
const char* const kPlistTail = "</dict>\n</plist>\n";

// One run of the program: its own settings and runtime folder, on the given display.
class Vorlix {
  public:
    explicit Vorlix(const QString& display) : display_(display) {}
    ~Vorlix() {
        for (auto& p : procs_) e2e::stopProcess(*p);
    }

    bool ready() const { return dir_.isValid(); }

    bool writeSettings(const QByteArray& entries) {
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("com.quelmont.vorlix.plist")));
        if (!f.open(QIODevice::WriteOnly)) return false;
        return f.write(kPlistHead + entries + kPlistTail) > 0;
    }

    // Starts one more instance with the same settings and runtime folder.
    QProcess& start() {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        // The test runner's offscreen platform must not reach the program.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        p->setProcessEnvironment(env);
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
        x_ = std::make_unique<XConnection>(xvfb_->name());
        ASSERT_TRUE(x_->ok());
    }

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

    static Xvfb* xvfb_;
    std::unique_ptr<XConnection> x_;
};

Xvfb* VorlixOnX::xvfb_ = nullptr;

TEST_F(VorlixOnX, StripIsADockAcrossTheTopShowingTheItemsOfTheSettings) {
    const int gapEdge = kScreenWidth - StripLayout::kRightPadding - StripLayout::kForeignGap;
    struct Case {
        const char* name;
        const char* entries;  // nullptr: no settings file at all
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
        ASSERT_EQ(strut.size(), 12u);
        EXPECT_EQ(strut[2], uint32_t(StripLayout::kHeight));

        std::vector<ColumnRun> runs;
        std::string problem;
        waitUntil(
            [&] {
                runs = drawnRuns(x_->c, w, kScreenWidth, StripLayout::kHeight, &problem);
                return runs.size() == k.items || !problem.empty();
            },
            5000);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_EQ(runs.size(), k.items) << "drawn column runs:" << describe(runs);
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

    QProcess& second = run.start();
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(second.waitForFinished(5000)) << "a second instance kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();  // SIGTERM
    ASSERT_TRUE(first.waitForFinished(5000)) << "SIGTERM did not end the program";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    EXPECT_TRUE(waitUntil([&] { return findDock(x_->c) == XCB_NONE; }, 2000))
        << "the strip stayed on the screen";
}

}  // namespace
