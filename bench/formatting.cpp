/*
 * Times four small text and calendar functions on fixed dates. Each benchmark builds its date, and
 * its coded format where it needs one, before the loop, so only the call itself is measured. The
 * main function sets the language to English before any benchmark runs, which keeps the words, and
 * so the work, the same between runs.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "formatting/Dates.h"
#include "formatting/Formatter.h"
#include "platform/Localization.h"

using platform::Date;

// A redraw substitutes an already coded format; these are the per-call costs of that path.

static void BM_FormatTime(benchmark::State& state) {
    const QString coded = Formatter::preprocessTimeFormat(QStringLiteral("24:MM:SS"));
    const Date d(2009, 3, 3, 14, 7, 5);
    for (auto _ : state) benchmark::DoNotOptimize(Formatter::formatTime(d, coded));
}
BENCHMARK(BM_FormatTime);

static void BM_FormatDate(benchmark::State& state) {
    const QString coded = Formatter::preprocessDateFormat(QStringLiteral("Weekday DD Mon YYYY"));
    const Date d(2009, 3, 3, 14, 7, 5);
    for (auto _ : state) benchmark::DoNotOptimize(Formatter::formatDate(d, coded));
}
BENCHMARK(BM_FormatDate);

static void BM_GetFuzzyTime(benchmark::State& state) {
    const Date d(2009, 3, 3, 10, 23, 0);
    for (auto _ : state) benchmark::DoNotOptimize(Formatter::getFuzzyTime(d));
}
BENCHMARK(BM_GetFuzzyTime);

static void BM_GetCalendarWeek(benchmark::State& state) {
    // A Sunday before the year's first Thursday, 7 January: with weeks starting on Monday, the
    // first-Thursday rule counts it in week 53 of 2009, not in 2010.
    const Date d(2010, 1, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Dates::getCalendarWeek(d, Dates::firstThursday, 1, 2));
    }
}
BENCHMARK(BM_GetCalendarWeek);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::Localization::setLanguage(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
