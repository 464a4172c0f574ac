// How long the event loop stands still while an update's release notes open: the reply is
// handled (the window shows), the notes are opened, painted and scrolled to their end, as a
// user's "view the release notes" would. Notes of one unbroken line of 256 KiB and of nearly
// 1 MiB (the largest reply taken), and the same 1 MiB split into short notes. The time reported
// is the longest stall: the longest wait between two turns of the loop, found by a 1 ms timer.
// Run it on a display (scripts/run-under-xvfb) to count real drawing; headless otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "WidgetBenchmarks.h"
#include "support/FakeDesktop.h"
#include "update/UpdateSocket.h"
#include "update/UpdateWindow.h"

namespace {

// A reply offering 2.0 with `notes` notes, each one unbroken run of `noteLength` letters.
QByteArray reply(qsizetype noteLength, int notes) {
    QByteArray members =
        "<member><name>version</name><value>2.0</value></member>"
        "<member><name>notes</name><value><array><data>";
    for (int i = 0; i < notes; ++i) members += "<value>" + QByteArray(noteLength, 'x') + "</value>";
    members += "</data></array></value></member>";
    return "<?xml version=\"1.0\"?><methodResponse><value><struct>" + members +
           "</struct></value></methodResponse>";
}

// The longest gap between two firings of a 1 ms timer while `steps` run one after another
// from the event loop, each `spacingMs` after the one before, and a little after the last.
double longestStallMs(const std::vector<std::function<void()>>& steps, int spacingMs) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    last = clock.nsecsElapsed();
    int at = spacingMs;
    for (const auto& step : steps) {
        QTimer::singleShot(at, step);
        at += spacingMs;
    }
    QTimer::singleShot(at + 200, &loop, &QEventLoop::quit);
    loop.exec();
    return longest / 1e6;
}

void BM_OpenReleaseNotes(benchmark::State& state) {
    QCoreApplication::setApplicationName(QStringLiteral("Vorlix"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    platform::Desktop::install(std::make_shared<platform::FakeDesktop>());
    const QByteArray content = reply(state.range(0), static_cast<int>(state.range(1)));
    double worst = 0;
    for (auto _ : state) {
        const std::vector<std::function<void()>> steps = {
            [&] {
                UpdateSocket socket(QString(), true);
                socket.Content = content;
                socket.Event_PageReceived(QString());
            },
            [] {
                if (UpdateWindow* w = UpdateWindow::existing()) w->txtLabel_MouseDown(1, 0, 0);
            },
            [] {
                if (UpdateWindow* w = UpdateWindow::existing()) {
                    QScrollBar* bar = w->edtNotes()->verticalScrollBar();
                    bar->setValue(bar->maximum());
                }
            },
        };
        const double ms = longestStallMs(steps, 100);
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
        if (!UpdateWindow::existing()) state.SkipWithError("no update window");
        delete UpdateWindow::existing();
        QCoreApplication::processEvents();
    }
    state.counters["worst_stall_ms"] = worst;
    state.counters["reply_bytes"] = static_cast<double>(content.size());
    platform::Desktop::install(nullptr);
}

}  // namespace

// One unbroken line of 256 KiB; one of nearly 1 MiB, the reply just under the size taken; the
// same split into notes of 80 characters.
BENCHMARK(BM_OpenReleaseNotes)
    ->Args({256 * 1024, 1})
    ->Args({(1 << 20) - 512, 1})
    ->Args({80, ((1 << 20) - 512) / 96})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    // On a display the window is really drawn; without one, headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return runWidgetBenchmarks(argc, argv);
}
