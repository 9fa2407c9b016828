// What one flushed balance change costs on this disk: the game flushes after every gem or life change.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/SqliteStore.hpp"

namespace {

std::filesystem::path ScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bobblimo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "bobblimo-bench.db";
    return std::filesystem::path(pattern) / "profile.db";
}

void SetAndSave(benchmark::State& state) {
    const auto path = ScratchFile();
    {
        engine::SqliteStore store(path);
        int gems = 0;
        for (auto _ : state) {
            store.SetInt("Gems", ++gems);
            store.SetInt("Lifes", gems % 5);
            benchmark::DoNotOptimize(store.Save());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(path.parent_path(), ec);
}
BENCHMARK(SetAndSave)->Unit(benchmark::kMicrosecond);

void OpenWithKeys(benchmark::State& state) {
    const auto path = ScratchFile();
    {
        engine::SqliteStore store(path);
        for (int level = 1; level <= 500; ++level) {
            store.SetInt("Level." + std::to_string(level) + ".StarsCount", level % 4);
            store.SetInt("Score" + std::to_string(level), level * 100);
        }
    }
    for (auto _ : state) {
        const engine::SqliteStore store(path);
        benchmark::DoNotOptimize(store.GetInt("Score7"));
    }
    std::error_code ec;
    std::filesystem::remove_all(path.parent_path(), ec);
}
BENCHMARK(OpenWithKeys)->Unit(benchmark::kMillisecond);

// What a save costs the frame when another process holds the write lock: it must give up at once
// (the changes wait for a later try) instead of waiting for the lock.
void SaveAgainstAHeldLock(benchmark::State& state) {
    const auto path = ScratchFile();
    {
        engine::SqliteStore store(path);
        store.SetInt("Gems", 0);
        store.Save();
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int gems = 0;
        for (auto _ : state) {
            store.SetInt("Gems", ++gems);
            benchmark::DoNotOptimize(store.Save());
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::error_code ec;
    std::filesystem::remove_all(path.parent_path(), ec);
}
BENCHMARK(SaveAgainstAHeldLock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
