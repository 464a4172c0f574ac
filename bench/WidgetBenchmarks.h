#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>

#include "platform/Localization.h"

// Runs the benchmarks of a program that draws: headless unless the caller names a platform,
// with the words and the font pinned as the tests pin them, so runs compare.
inline int runWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Localization::setLanguage(QStringLiteral("en"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
