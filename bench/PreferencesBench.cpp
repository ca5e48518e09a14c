/*
 * Times integer and string writes, a read among 100 keys, and a write followed by Save on the
 * SQLite preferences store. Each benchmark function makes its own BenchStore, so it starts from an
 * empty folder.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/data/SqlitePreferencesStore.h"

namespace {

// A store in a fresh temporary directory, removed afterwards.
struct BenchStore {
    BenchStore() {
        // mkdtemp replaces the X's in place, so it needs a writable string that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "kartrace-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = std::make_unique<engine::SqlitePreferencesStore>(dir / "prefs.db");
    }
    ~BenchStore() {
        // Members are destroyed only after this body, so without the reset the store would still
        // exist while its folder is deleted.
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::SqlitePreferencesStore> store;
};

void BM_SqlitePrefsSetInt(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) bench.store->SetInt("LEVEL1", ++value);
}
BENCHMARK(BM_SqlitePrefsSetInt);

void BM_SqlitePrefsSetString(benchmark::State& state) {
    BenchStore bench;
    const std::string text(200, 'x');
    for (auto _ : state) bench.store->SetString("PSEUDO1", text);
}
BENCHMARK(BM_SqlitePrefsSetString);

void BM_SqlitePrefsGetInt(benchmark::State& state) {
    BenchStore bench;
    // The keys end in "1" after the number, so i = 42 makes "KARTNAME421", the key read below.
    for (int i = 0; i < 100; ++i) bench.store->SetInt("KARTNAME" + std::to_string(i) + "1", i);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt("KARTNAME421", -1));
}
BENCHMARK(BM_SqlitePrefsGetInt);

void BM_SqlitePrefsSave(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) {
        bench.store->SetInt("LEVEL1", ++value);
        bench.store->Save();
    }
}
BENCHMARK(BM_SqlitePrefsSave);

}  // namespace
