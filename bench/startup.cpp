// Cost of one start-up up to the first painted strip, headless: App and its start-up, the
// first clock tick and the strip rendered once. Settings come from a temporary folder with all
// four items shown. Tearing App down again is left out of the time and shown apart
// ("teardown_ms"): the program pays it once, at exit, and closing the time-change listener's
// kernel handles costs wall time there without any work of ours.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "app/App.h"
#include "app/AppMenuBar.h"
#include "platform/Localization.h"
#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "statusbar/ClockTimer.h"
#include "support/FakeStrip.h"

namespace {

const char kSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
    "<key>format</key><string>24:MM</string></dict>\n"
    "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/></dict>\n"
    "</dict>\n</plist>\n";

// One start: what main() does before the loop runs, then the first tick. The menus go onto the
// strip as in the program; the real strip then owns them.
std::unique_ptr<App> startApp(platform::StripBackend& strip, AppMenuBar*& bar) {
    auto app = std::make_unique<App>();
    bar = new AppMenuBar;
    app->installMenuBar(bar);
    strip.setMenuBar(bar);
    app->Event_Open();
    app->clockTimer()->update();
    return app;
}

// Tears down outside the timed part and keeps the average for the report.
class Teardown {
  public:
    explicit Teardown(benchmark::State& state) : state_(state) {}
    template <class F>
    void operator()(F&& f) {
        state_.PauseTiming();
        QElapsedTimer t;
        t.start();
        f();
        ns_ += t.nsecsElapsed();
        ++count_;
        state_.ResumeTiming();
    }
    ~Teardown() {
        if (count_) state_.counters["teardown_ms"] = double(ns_) / count_ / 1e6;
    }

  private:
    benchmark::State& state_;
    qint64 ns_ = 0;
    int count_ = 0;
};

void BM_StartUpFakeStrip(benchmark::State& state) {
    Teardown teardown(state);
    for (auto _ : state) {
        auto strip = std::make_shared<platform::FakeStrip>(1280, 180);
        platform::StripBackend::install(strip);
        AppMenuBar* bar = nullptr;
        auto app = startApp(*strip, bar);
        // Without a window the strip's picture is its items' images.
        qint64 pixels = 0;
        for (platform::StatusBarItem* item : strip->items())
            pixels += qint64(item->image().width()) * item->image().height();
        benchmark::DoNotOptimize(pixels);
        teardown([&] {
            app.reset();
            delete bar;
            platform::StripBackend::install(nullptr);
            strip.reset();
        });
    }
}

void BM_StartUpRealStrip(benchmark::State& state) {
    Teardown teardown(state);
    for (auto _ : state) {
        auto strip = std::make_shared<platform::Strip>();
        platform::StripBackend::install(strip);
        AppMenuBar* bar = nullptr;
        auto app = startApp(*strip, bar);
        const QPixmap shot = strip->widget()->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        if (shot.isNull()) state.SkipWithError("the strip could not be grabbed");
        teardown([&] {
            app.reset();
            platform::StripBackend::install(nullptr);
            strip.reset();  // takes the window and the menus with it
        });
    }
}
// Registered before the others so that it runs first: the one start in a fresh process, with
// the shipped pictures and word tables not yet cached, as the program always starts.
BENCHMARK(BM_StartUpRealStrip)
    ->Name("BM_FirstStartUpRealStrip")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFakeStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpRealStrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless, whatever the caller's display: the cost measured is ours, not the X server's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(config.path()));
    QFile settings(QDir(config.path()).filePath(QStringLiteral("com.quelmont.vorlix.plist")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(kSettings) <= 0) return 1;
    settings.close();

    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::Localization::setLanguage(QStringLiteral("en"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
