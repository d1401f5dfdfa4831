// Benchmark of the playtest bot over every mission of the shipped content (or, while the content
// has no gameplay world, of the playtest fixture): the whole run, launch to outcome, stepped at 60
// frames a second of game time with no sleeping (goal: every mission of the content in under 2
// minutes on 2 cores).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/Playtest.h"
#include "app/Types.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

fs::path contentToPlay() {
    const fs::path source = WILDSHOT_SOURCE_DIR;
    if (fs::exists(source / "content" / "scenes" / "Jungle.json")) return source / "content";
    return source / "tests" / "fixtures" / "playtest";
}

void BM_PlaytestEveryMission(benchmark::State& state) {
    ws::log::setEcho(false);
    const fs::path content = contentToPlay();
    std::string pattern = (fs::temp_directory_path() / "wildshot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int missions = 0;
    for (auto _ : state) {
        auto runtime =
            std::make_unique<ws::Runtime>(ws::RuntimeOptions{content, pattern, 5489u, ws::makeGameTypes()});
        ws::installGame(*runtime);
        std::ostringstream report;
        int code = ws::playtest(*runtime, ws::PlaytestOptions{}, report);
        benchmark::DoNotOptimize(code);
        missions = 0;
        for (char c : report.str())
            missions += c == '\n' ? 1 : 0;
    }
    state.counters["missions"] = missions;
    state.SetLabel(content.filename().string());
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_PlaytestEveryMission)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
