// Start-up of the whole program on the display in DISPLAY, from the start of the process to its
// first painted strip, against a bare Qt window of the strip's size started the same way (this
// program with --bare-window). The X server is asked for one pixel of the strip's area until
// it shows the window; "cpu_ms" is the processor time the new process had used by then.
// Without DISPLAY the benchmarks are skipped; scripts/run-under-xvfb gives them a display.
// VORLIX_BINARY picks the program (default: vorlix next to this benchmark).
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
#include <csignal>
#include <cstdlib>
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

// The pixel watched: inside the strip, right of the menus, left of the items.
constexpr int kX = 400;
constexpr int kY = 6;

class Display {
  public:
    Display() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        ok_ = true;
    }
    ~Display() { xcb_disconnect(c_); }
    bool ok() const { return ok_; }
    uint32_t pixel() {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, kX, kY, 1, 1, ~0u), nullptr);
        if (!r) return 0;
        uint32_t v = 0;
        if (xcb_get_image_data_length(r) >= 4)
            v = *reinterpret_cast<uint32_t*>(xcb_get_image_data(r));
        std::free(r);
        return v & 0xffffff;
    }

  private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    bool ok_ = false;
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

// Starts the program, waits for the watched pixel to change from what the bare screen shows
// there, and ends the program again.
void measure(benchmark::State& state, const std::vector<std::string>& argv, const QString& dir) {
    Display display;
    if (!display.ok())
        return state.SkipWithError("no X display (run under scripts/run-under-xvfb)");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + dir.toStdString());
    env.push_back("XDG_RUNTIME_DIR=" + dir.toStdString());
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    double cpu = 0;
    for (auto _ : state) {
        const uint32_t bare = display.pixel();
        QElapsedTimer t;
        t.start();
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0)
            return state.SkipWithError("the program could not be started");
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
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (!painted) return state.SkipWithError("no paint within 10 s");
        // The screen goes back to what it showed before the next start.
        for (int i = 0; i < 2000 && display.pixel() != bare; ++i) usleep(1000);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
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
    measure(state, {selfPath(), "--bare-window"}, settingsDir().path());
}
BENCHMARK(BM_BareQtWindowToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_VorlixToFirstPaint(benchmark::State& state) {
    std::string program = qEnvironmentVariable("VORLIX_BINARY").toStdString();
    if (program.empty())
        program = QFileInfo(QString::fromStdString(selfPath()))
                      .dir()
                      .filePath(QStringLiteral("vorlix"))
                      .toStdString();
    measure(state, {program}, settingsDir().path());
}
BENCHMARK(BM_VorlixToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
