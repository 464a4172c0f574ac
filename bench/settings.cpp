/*
 * Measures how parsing and serializing property lists scales with the number of entries. The
 * inputs are built in memory, one long array under a single key or one flat dictionary of many
 * keys, and the read benchmarks serialize theirs before the loop so that only the parse is timed.
 * Each benchmark reports its entry count as N, from which the library fits a growth curve over the
 * sizes run.
 */
#include <benchmark/benchmark.h>

#include "platform/Collection.h"
#include "platform/Dictionary.h"
#include "settings/Plists.h"

using platform::Collection;
using platform::Dictionary;
using platform::Variant;

// Reading a settings file whose item order or a section holds many entries: the cost must
// grow with the entries, not with their square. (A read keeps at most kMaxKeptValues of them.)

static QByteArray longOrder(int names, int32_t format) {
    auto order = Collection::create();
    for (int i = 0; i < names; ++i) order->append(QStringLiteral("clock"));
    auto root = Dictionary::create();
    root->setValue(QStringLiteral("statusOrder"), Variant(order));
    return Plists::serialize(Variant(root), format);
}

static void BM_ReadLongOrderBinary(benchmark::State& state) {
    const QByteArray bytes = longOrder(static_cast<int>(state.range(0)), Plists::kFormatBinary);
    for (auto _ : state) benchmark::DoNotOptimize(Plists::parse(bytes));
    state.SetComplexityN(state.range(0));
}
// Runs with 1000, 10000 and 100000 entries; without an argument, Complexity() picks the curve that
// fits best.
BENCHMARK(BM_ReadLongOrderBinary)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

static void BM_ReadLongOrderXml(benchmark::State& state) {
    const QByteArray bytes = longOrder(static_cast<int>(state.range(0)), Plists::kFormatXML);
    for (auto _ : state) benchmark::DoNotOptimize(Plists::parse(bytes));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLongOrderXml)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

static void BM_ReadManyKeys(benchmark::State& state) {
    auto root = Dictionary::create();
    // The keys k0, k1, k2 and so on all differ, so no entry replaces another and the dictionary
    // really holds N of them.
    for (int i = 0; i < state.range(0); ++i) root->setValue(QStringLiteral("k%1").arg(i), i);
    const QByteArray bytes = Plists::serialize(Variant(root), Plists::kFormatBinary);
    for (auto _ : state) benchmark::DoNotOptimize(Plists::parse(bytes));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadManyKeys)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

static void BM_WriteManyKeys(benchmark::State& state) {
    auto root = Dictionary::create();
    for (int i = 0; i < state.range(0); ++i) root->setValue(QStringLiteral("k%1").arg(i), i);
    // The dictionary is filled once and only read here, so each pass serializes the same N
    // entries.
    for (auto _ : state)
        benchmark::DoNotOptimize(Plists::serialize(Variant(root), Plists::kFormatBinary));
    state.SetComplexityN(state.range(0));
}
// As many as a file read can hold.
BENCHMARK(BM_WriteManyKeys)->Arg(2000)->Arg(Plists::kMaxKeptValues)->Complexity();

BENCHMARK_MAIN();
