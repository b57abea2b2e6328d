// The player-preference store: what a frame pays to write and read, and what a durable commit
// costs (WAL + synchronous=FULL, so one fsync per transaction; the disk decides that figure).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "vorin/platform/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

class ScratchStore {
public:
    explicit ScratchStore(const char* name) {
        folder = fs::temp_directory_path() / ("dravenna-prefs-bench-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        store.Open(folder / "player.db");
    }
    ~ScratchStore() {
        store.Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    vorin::PrefsStore store;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("Mission Best Time " + std::to_string(i));
    return keys;
}

// SetInt x100, EndFrame, Flush: the whole round trip until the frame is on disk.
void BM_Write100AndCommitDurably(benchmark::State& state) {
    ScratchStore s("durable");
    if (!s.store.IsPersistent()) state.SkipWithError("store did not open");
    const auto keys = Keys(100);
    int value = 0;
    for (auto _ : state) {
        for (const auto& key : keys) s.store.SetInt(key, ++value);
        s.store.EndFrame();
        if (!s.store.Flush()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Write100AndCommitDurably)->Unit(benchmark::kMicrosecond);

// What the main thread pays for the same frame: the commit itself runs on the worker.
void BM_Write100MainThreadOnly(benchmark::State& state) {
    ScratchStore s("frame");
    const auto keys = Keys(100);
    int value = 0;
    for (auto _ : state) {
        for (const auto& key : keys) s.store.SetInt(key, ++value);
        s.store.EndFrame();
        state.PauseTiming();
        s.store.Flush();  // keeps the queue from growing without bound; not part of the frame
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Write100MainThreadOnly)->Unit(benchmark::kMicrosecond);

// GetInt over a store of 1,000 keys: every read is a hash lookup in memory.
void BM_GetInt(benchmark::State& state) {
    ScratchStore s("read");
    const auto keys = Keys(1000);
    for (std::size_t i = 0; i < keys.size(); ++i) s.store.SetInt(keys[i], static_cast<int>(i));
    s.store.Flush();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.store.GetInt(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissingKey(benchmark::State& state) {
    ScratchStore s("missing");
    const auto keys = Keys(1000);
    for (std::size_t i = 0; i < keys.size(); ++i) s.store.SetInt(keys[i], static_cast<int>(i));
    const std::string missing = "Lock Vehicle 99";
    for (auto _ : state) benchmark::DoNotOptimize(s.store.GetInt(missing, -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntMissingKey);

}  // namespace

BENCHMARK_MAIN();
