// Cost of one clock tick on the fake strip, with nothing to redraw and with the time text
// "24:MM:SS" redrawn.
#include "statusbar/StatusBar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <memory>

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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Localization::setLanguage(QStringLiteral("en"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
