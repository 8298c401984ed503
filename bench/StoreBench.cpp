// The key-value store's cost per call: a write-through SetInt is one SQLite transaction on a WAL
// file with synchronous=NORMAL (no fsync per commit), a GetInt one cached-statement lookup.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace {

// A store in its own temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() : dir(std::filesystem::temp_directory_path() / ("hideout-bench-store-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        ok = static_cast<bool>(store.Open(dir));
    }
    ~BenchStore() {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    hideout::KeyValueStore store;
    bool ok = false;
};

void BM_StoreSetInt(benchmark::State& state) {
    BenchStore s;
    if (!s.ok) {
        state.SkipWithError("cannot open a store in the temp folder");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.store.SetInt("Gems", ++value));
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore s;
    if (!s.ok) {
        state.SkipWithError("cannot open a store in the temp folder");
        return;
    }
    for (int i = 0; i < 100; ++i) s.store.SetInt("Key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(s.store.GetInt("Key42"));
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
