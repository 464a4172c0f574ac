// CPU time of one whole fade-in of a calendar window's options icon, headless, with the real
// timer and counter: the window is shown and activated with the pointer over it, and the loop
// runs until the icon is fully shown. Wall time stays about one second whatever the cost; the
// CPU column is what the fade costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <memory>

#include "WidgetBenchmarks.h"
#include "calendar/CalendarFactory.h"
#include "calendar/CalendarWindowBase.h"
#include "platform/Localization.h"
#include "support/FakeClock.h"
#include "support/FakeMouse.h"

namespace {

void fadeIn(benchmark::State& state, bool legacy) {
    platform::Clock::install(
        std::make_shared<platform::FakeClock>(platform::Date(2026, 3, 14, 12, 0, 0)));
    auto mouse = std::make_shared<platform::FakeMouse>();
    platform::Mouse::install(mouse);
    auto window = CalendarFactory::make(legacy, false, false);
    auto* w = dynamic_cast<CalendarWindowBase*>(window.get());
    w->show(22, 300);
    mouse->set(QPoint(300 + 100, 22 + 100), false);
    QApplication::processEvents();
    int steps = 0;
    for (auto _ : state) {
        w->Event_Deactivate();  // the icon hidden again, no fade running
        QApplication::processEvents();
        w->Event_Activate();  // the pointer is inside: fades in
        while (w->isFading()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ++steps;
        }
    }
    state.counters["loop_passes_per_fade"] =
        benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    window.reset();
    QApplication::processEvents();
    platform::Mouse::install(nullptr);
    platform::Clock::install(nullptr);
}

void BM_OptionsIconFadeNew(benchmark::State& state) {
    fadeIn(state, false);
}
BENCHMARK(BM_OptionsIconFadeNew)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OptionsIconFadeLegacy(benchmark::State& state) {
    fadeIn(state, true);
}
BENCHMARK(BM_OptionsIconFadeLegacy)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
