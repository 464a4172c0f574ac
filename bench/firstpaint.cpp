// Start-up of the whole program on the display in DISPLAY, from the start of the process to the
// first paint of its whole strip, against a bare Qt window of the strip's size started the same
// way (this program with --bare-window), whose first painted pixel is its whole window.
//
// The whole strip is every item with its text or icon: a first start, untimed, is left to
// settle and shows where the items stand (the runs of columns in which the strip shows more
// than its ground, right of kX); a timed start counts as painted once the strip stands there and
// each of those runs shows ink again. The time text has a run of its own, so an empty strip or
// one whose time comes later does not count. "menus_ms" is when the menus at the left end (the
// runs left of kX) have come as well; "cpu_ms" is the processor time the new process had used
// by the whole strip. Without DISPLAY the benchmarks are skipped; scripts/run-under-xvfb gives
// them a display. VORLIX_BINARY picks the program (default: vorlix next to this benchmark).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char kSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>format</key><string>24:MM</string></dict>\n"
    "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/></dict>\n"
    "<key>updateCheckPeriod</key><string>never</string>\n"
    "</dict>\n</plist>\n";

// The pixel watched for the bare window: inside the strip, right of the menus, left of the items.
constexpr int kX = 400;
constexpr int kY = 6;
// The rows of the strip looked at for ink: the middle, where text and icons are.
constexpr int kTop = 4;
constexpr int kRows = 14;

class Display {
  public:
    Display() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        root_ = screen->root;
        width_ = screen->width_in_pixels;
        ok_ = true;
    }
    ~Display() { xcb_disconnect(c_); }
    bool ok() const { return ok_; }
    int width() const { return width_; }
    uint32_t pixel() {
        const std::vector<uint32_t> p = rows(kX, kY, 1, 1);
        return p.empty() ? 0 : p[0];
    }
    // The band of the strip that is looked at, row after row, kRows rows of width() pixels.
    std::vector<uint32_t> band() { return rows(0, kTop, width_, kRows); }

  private:
    std::vector<uint32_t> rows(int x, int y, int w, int h) {
        std::vector<uint32_t> out;
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, x, y, w, h, ~0u), nullptr);
        if (!r) return out;
        if (xcb_get_image_data_length(r) >= 4 * w * h) {
            const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
            out.reserve(size_t(w) * h);
            for (int i = 0; i < w * h; ++i) out.push_back(data[i] & 0xffffff);
        }
        std::free(r);
        return out;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    int width_ = 0;
    bool ok_ = false;
};

// Where a settled strip shows ink: per row its ground (the row's commonest pixel), and the runs
// of columns holding anything else, split where 6 or more bare columns stand between them.
struct StripShape {
    std::vector<uint32_t> ground;           // per row
    std::vector<std::pair<int, int>> runs;  // first column, one past the last
    std::vector<bool> bare;                 // per column: the ground in every row

    static std::vector<bool> inkColumns(const std::vector<uint32_t>& band, int width,
                                        const std::vector<uint32_t>& ground) {
        std::vector<bool> ink(width, false);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < width; ++x)
                if (band[size_t(y) * width + x] != ground[y]) ink[x] = true;
        return ink;
    }
    static StripShape of(const std::vector<uint32_t>& band, int width) {
        StripShape s;
        for (int y = 0; y < kRows; ++y) {
            std::map<uint32_t, int> count;
            for (int x = 0; x < width; ++x) ++count[band[size_t(y) * width + x]];
            s.ground.push_back(std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                                   return a.second < b.second;
                               })->first);
        }
        const std::vector<bool> ink = inkColumns(band, width, s.ground);
        s.bare.assign(width, true);
        int start = -1, lastInk = -100;
        for (int x = 0; x <= width; ++x) {
            const bool on = x < width && ink[x];
            if (x < width) s.bare[x] = !on;
            if (on) {
                if (start < 0) start = x;
                lastInk = x;
            } else if (start >= 0 && x - lastInk >= 6) {
                s.runs.emplace_back(start, lastInk + 1);
                start = -1;
            }
        }
        if (start >= 0) s.runs.emplace_back(start, lastInk + 1);
        return s;
    }
    // The strip stands where it stood, and every run of the given side shows ink.
    bool drawn(const std::vector<uint32_t>& band, int width, bool items) const {
        if (band.size() != size_t(width) * kRows) return false;
        const std::vector<bool> ink = inkColumns(band, width, ground);
        int bareSeen = 0, bareAll = 0;
        for (int x = 0; x < width; ++x) {
            if (!bare[x]) continue;
            ++bareAll;
            if (!ink[x]) ++bareSeen;
        }
        // Not the strip yet (the bare screen, or a strip still being mapped).
        if (bareAll == 0 || bareSeen * 10 < bareAll * 9) return false;
        for (const auto& [a, b] : runs) {
            if ((a >= kX) != items) continue;
            if (std::find(ink.begin() + a, ink.begin() + b, true) == ink.begin() + b) return false;
        }
        return true;
    }
    int itemRuns() const {
        return int(std::count_if(runs.begin(), runs.end(), [](auto& r) { return r.first >= kX; }));
    }
};

double cpuMs(pid_t pid) {
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t) + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly)) ns += f.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

struct Started {
    std::vector<std::string> env;
    std::vector<char*> args, envp;
    Started(const std::vector<std::string>& argv, const QString& dir) {
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back("XDG_CONFIG_HOME=" + dir.toStdString());
        env.push_back("XDG_RUNTIME_DIR=" + dir.toStdString());
        env.push_back("QT_QPA_PLATFORM=xcb");
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    pid_t spawn() {
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return 0;
        return pid;
    }
};

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Starts the bare window, waits for the watched pixel to change from what the bare screen shows
// there, and ends it again.
void measureBare(benchmark::State& state, const std::vector<std::string>& argv,
                 const QString& dir) {
    Display display;
    if (!display.ok())
        return state.SkipWithError("no X display (run under scripts/run-under-xvfb)");
    Started program(argv, dir);
    double cpu = 0;
    for (auto _ : state) {
        const uint32_t bare = display.pixel();
        QElapsedTimer t;
        t.start();
        const pid_t pid = program.spawn();
        if (!pid) return state.SkipWithError("the program could not be started");
        bool painted = false;
        while (t.elapsed() < 10000) {
            if (display.pixel() != bare) {
                painted = true;
                break;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            usleep(200);
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        cpu += cpuMs(pid);
        stop(pid);
        if (!painted) return state.SkipWithError("no paint within 10 s");
        // The screen goes back to what it showed before the next start.
        for (int i = 0; i < 2000 && display.pixel() != bare; ++i) usleep(1000);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// Starts Vorlix once untimed to learn where its strip shows ink, then times each start to the
// first look at the screen that shows the whole strip, and goes on to the menus.
void measureStrip(benchmark::State& state, const std::vector<std::string>& argv,
                  const QString& dir) {
    Display display;
    if (!display.ok())
        return state.SkipWithError("no X display (run under scripts/run-under-xvfb)");
    Started program(argv, dir);
    const int width = display.width();
    const std::vector<uint32_t> screen = display.band();
    StripShape shape;
    {
        const pid_t pid = program.spawn();
        if (!pid) return state.SkipWithError("the program could not be started");
        // Past the first whole second, and still for a while after.
        std::vector<uint32_t> last;
        QElapsedTimer t, still;
        t.start();
        still.start();
        while (t.elapsed() < 10000 && (t.elapsed() < 2000 || still.elapsed() < 1200)) {
            std::vector<uint32_t> now = display.band();
            if (now != last) {
                last = std::move(now);
                still.restart();
            }
            usleep(20000);
        }
        stop(pid);
        shape = StripShape::of(last, width);
        if (shape.itemRuns() < 4) return state.SkipWithError("the settled strip shows no items");
    }
    double cpu = 0, menus = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2000 && display.band() != screen; ++i) usleep(1000);
        QElapsedTimer t;
        t.start();
        const pid_t pid = program.spawn();
        if (!pid) return state.SkipWithError("the program could not be started");
        bool painted = false;
        while (t.elapsed() < 10000) {
            if (shape.drawn(display.band(), width, true)) {
                painted = true;
                break;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            usleep(500);
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        cpu += cpuMs(pid);
        while (painted && t.elapsed() < 10000 && !shape.drawn(display.band(), width, false))
            usleep(500);
        menus += t.nsecsElapsed() / 1e6;
        stop(pid);
        if (!painted) return state.SkipWithError("no whole strip within 10 s");
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["menus_ms"] = benchmark::Counter(menus, benchmark::Counter::kAvgIterations);
}

std::string selfPath() {
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
}

QTemporaryDir& settingsDir() {
    static QTemporaryDir dir;
    static bool written = [] {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("com.quelmont.vorlix.plist")));
        return f.open(QIODevice::WriteOnly) && f.write(kSettings) > 0;
    }();
    (void)written;
    return dir;
}

void BM_BareQtWindowToFirstPaint(benchmark::State& state) {
    measureBare(state, {selfPath(), "--bare-window"}, settingsDir().path());
}
BENCHMARK(BM_BareQtWindowToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_VorlixToWholeStrip(benchmark::State& state) {
    std::string program = qEnvironmentVariable("VORLIX_BINARY").toStdString();
    if (program.empty())
        program = QFileInfo(QString::fromStdString(selfPath()))
                      .dir()
                      .filePath(QStringLiteral("vorlix"))
                      .toStdString();
    measureStrip(state, {program}, settingsDir().path());
}
BENCHMARK(BM_VorlixToWholeStrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A frameless window of the strip's size at the top of the screen, painted once.
class BareWindow : public QWidget {
  public:
    BareWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setGeometry(0, 0, 1280, 22);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0xee, 0xef, 0xf1));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-window") {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        BareWindow w;
        w.show();
        return app.exec();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
