// Benchmarks of the preference store: a read comes from memory (goal ≤ 1 µs), an integer write is
// durable against a crash of the process when it returns (goal: median ≤ 50 µs).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// A data folder of its own for each benchmark, removed afterwards.
class TempStore {
public:
    TempStore() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("ws_bench_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir_);
        ws::log::setEcho(false);
        db_ = std::make_unique<ws::Database>(dir_ / "prefs.db");
        prefs_ = std::make_unique<ws::PrefStore>(*db_);
    }
    ~TempStore() {
        prefs_.reset();
        db_.reset();
        fs::remove_all(dir_);
    }
    ws::PrefStore& prefs() { return *prefs_; }

private:
    fs::path dir_;
    std::unique_ptr<ws::Database> db_;
    std::unique_ptr<ws::PrefStore> prefs_;
};

void BM_ReadInt(benchmark::State& state) {
    TempStore store;
    for (int i = 0; i < 200; ++i)
        store.prefs().setInt("info" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.prefs().getInt("info7"));
}
BENCHMARK(BM_ReadInt);

void BM_DurableWriteInt(benchmark::State& state) {
    TempStore store;
    int value = 0;
    for (auto _ : state)
        store.prefs().setInt("ShowAdAfter", ++value);
}
BENCHMARK(BM_DurableWriteInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DurableWriteString(benchmark::State& state) {
    TempStore store;
    std::string name = "Ranger ";
    int value = 0;
    for (auto _ : state)
        store.prefs().setString("PlayerName", name + std::to_string(++value % 100));
}
BENCHMARK(BM_DurableWriteString)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
