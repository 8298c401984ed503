// Reading a remote-configuration answer: one pass to count the keys, a parse into sorted
// members, the values as text, and the state the automation dump shows. Run over 1,000 and
// 10,000 keys (the most a configuration may have): the cost per key should stay flat.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdk/LocalRemoteConfigSdk.h"

namespace {

void BM_RemoteConfigReadServer(benchmark::State& state) {
    const auto keys = static_cast<size_t>(state.range(0));
    const auto file =
        std::filesystem::temp_directory_path() / ("hideout-bench-remote-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file);
        out << "{";
        for (size_t i = 0; i < keys; ++i) out << (i ? ", " : "") << "\"gameplay_key_" << i << "\": " << i;
        out << "}";
    }
    for (auto _ : state) {
        auto answer = hideout::LocalRemoteConfigSdk::ReadServer(file);
        if (!answer.Ok) state.SkipWithError(answer.Error.c_str());
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys));
    std::filesystem::remove(file);
}
BENCHMARK(BM_RemoteConfigReadServer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RemoteConfigStateJson(benchmark::State& state) {
    const auto keys = static_cast<size_t>(state.range(0));
    hideout::World world;
    hideout::LocalRemoteConfigSdk rc(world);
    hideout::RemoteConfigDefaults defaults;
    for (size_t i = 0; i < keys; ++i) defaults["gameplay_key_" + std::to_string(i)] = std::to_string(i);
    rc.SetDefaultsAsync(defaults, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(rc.StateJson());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys));
}
BENCHMARK(BM_RemoteConfigStateJson)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One object of n members, as the remote answer or a big catalogue would be: the ordered parse
// takes time linear in n (the ordered map's own insert would make it n²).
void BM_JsonParseObjectMembers(benchmark::State& state) {
    const auto members = static_cast<size_t>(state.range(0));
    std::string text = "{";
    for (size_t i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        std::string error;
        auto doc = hideout::ParseJson(text, error);
        if (!doc) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * members));
}
BENCHMARK(BM_JsonParseObjectMembers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
