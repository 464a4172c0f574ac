// Cost of one clock tick on the fake strip, with nothing to redraw and with the time text
// "24:MM:SS" redrawn; and how far the ticks lag behind the clock over a simulated hour.
#include "statusbar/StatusBar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <algorithm>
#include <cmath>
#include <memory>

#include "WidgetBenchmarks.h"
#include "platform/Localization.h"
#include "statusbar/ClockTimer.h"
#include "statusbar/StatusTime.h"
#include "statusbar/Tooltip.h"
#include "support/FakeClock.h"
#include "support/FakeScreens.h"
#include "support/FakeStrip.h"

namespace {

struct Bar {
    explicit Bar(const QString& format) {
        platform::StripBackend::install(strip);
        platform::Screens::install(std::make_shared<platform::FakeScreens>());
        platform::Clock::install(clock);
        StatusBar::reset();
        Tooltip::reset();
        Tooltip::enableTime(true);
        Tooltip::setTimeFormat(QStringLiteral("24:MM"));
        time = std::make_shared<StatusTime>();
        time->setFontFace(QStringLiteral("DejaVu Sans"));
        time->setSize(13);
        time->setSeparator(QStringLiteral(":"));
        time->setFormat(format);
        time->show(true, true);
        timer = std::make_unique<ClockTimer>();
        timer->update();  // the first tick redraws everything
    }
    ~Bar() {
        timer.reset();
        StatusBar::reset();
        Tooltip::reset();
        platform::Clock::install(nullptr);
        platform::Screens::install(nullptr);
        platform::StripBackend::install(nullptr);
    }

    std::shared_ptr<platform::FakeStrip> strip = std::make_shared<platform::FakeStrip>(1280);
    std::shared_ptr<platform::FakeClock> clock =
        std::make_shared<platform::FakeClock>(platform::Date(2006, 3, 14, 10, 20, 0));
    std::shared_ptr<StatusTime> time;
    std::unique_ptr<ClockTimer> timer;
};

void BM_TickNothingDue(benchmark::State& state) {
    Bar bar(QStringLiteral("24:MM"));
    for (auto _ : state) {
        // Always the same minute: the element and the tool tip stay as they are.
        bar.clock->set(platform::Date(2006, 3, 14, 10, 20, 5));
        bar.timer->update();
    }
}
BENCHMARK(BM_TickNothingDue);

void BM_TickRedrawsSeconds(benchmark::State& state) {
    Bar bar(QStringLiteral("24:MM:SS"));
    for (auto _ : state) {
        bar.clock->advance(1);
        bar.timer->update();
    }
}
BENCHMARK(BM_TickRedrawsSeconds);

// An hour of ticks on the fake clock. Each tick costs what update() really took, and the
// timer wakes kWakeLatencyMs after it was asked to. "max_lag_ms" is the largest time from a
// boundary of the unit shown (a second, or a minute for "24:MM") to the tick that shows it;
// "skipped" counts boundaries no tick showed. With `restart` the ticks are timed the way a
// timer that restarts its full period after each tick would time them, for comparison.
constexpr int kWakeLatencyMs = 1;

void simulateHour(benchmark::State& state, const QString& format, int unitMs, bool restart) {
    Bar bar(format);
    const platform::Date start(2006, 3, 14, 10, 20, 0);
    double maxLag = 0, lagSum = 0;
    int64_t boundaries = 0, skipped = 0;
    for (auto _ : state) {
        int64_t t = 437;  // ms since `start`; the program starts at any moment
        int64_t shown = t / unitMs;
        bar.clock->set(start, static_cast<int>(t));
        bar.timer->update();
        while (t < 3600 * 1000) {
            int64_t next = t + std::max<int64_t>(bar.timer->Interval(), 1);
            if (restart) next = t + bar.timer->Period();
            platform::Date d = start;
            d.setSecond(static_cast<int>(next / 1000));
            bar.clock->set(d, static_cast<int>(next % 1000));
            QElapsedTimer cost;
            cost.start();
            bar.timer->update();
            const int64_t spent = std::max<int64_t>(1, std::llround(cost.nsecsElapsed() / 1e6));
            // The tick read the clock at `next`; the one after counts from when it finished.
            const int64_t now = next / unitMs;
            if (now > shown) {
                const double lag = next - now * unitMs;
                maxLag = std::max(maxLag, lag + (now - shown - 1) * double(unitMs));
                lagSum += lag;
                ++boundaries;
                skipped += now - shown - 1;
                shown = now;
            }
            t = next + (restart ? spent : 0) + kWakeLatencyMs;
        }
    }
    state.counters["max_lag_ms"] = maxLag;
    state.counters["mean_lag_ms"] = boundaries ? lagSum / boundaries : 0;
    state.counters["skipped"] = double(skipped);
}

void BM_DriftOverAnHourSeconds(benchmark::State& state) {
    simulateHour(state, QStringLiteral("24:MM:SS"), 1000, state.range(0) != 0);
}
BENCHMARK(BM_DriftOverAnHourSeconds)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("restart")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_DriftOverAnHourMinutes(benchmark::State& state) {
    simulateHour(state, QStringLiteral("24:MM"), 60 * 1000, state.range(0) != 0);
}
BENCHMARK(BM_DriftOverAnHourMinutes)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("restart")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
