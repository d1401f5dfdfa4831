// Soak of the mission cycle: a mission won, the main menu, a mission lost, again, headless on the
// mission fixtures with a save folder of its own, printing the resident set after each loop. Goal: after
// the first 100 loops the resident set stays within 1 MB of where it was, over 10,000 loops.
//
//   bench_soak [LOOPS] [--keep-log] [--every N]
//
// The engine's log keeps its lines in memory; the soak clears it after each loop unless --keep-log is
// given, so that what it measures is the game's own histories. The last line says whether the goal
// was met; the exit code is 0 when it was, 1 when not, 2 on wrong arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Resident.h"
#include "app/Types.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "mission/QuestManager.h"
#include "platform/AdService.h"
#include "platform/AnalyticsService.h"
#include "platform/Platform.h"
#include "state/Wallet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSettleLoops = 100;
constexpr double kGoalMB = 1.0;

// The resident set in MB.
double residentMB() {
    return bench::residentKB() / 1024.0;
}

void seconds(ws::Runtime& rt, double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
        rt.step(1.0 / 60);
}

ws::QuestManager* openMission(ws::Runtime& rt) {
    rt.prefs().setInt("LevelType", 1);
    rt.prefs().setInt("CurrentLevel", 0);
    if (!rt.loadSceneNow("Arctic")) return nullptr;
    ws::SceneObject* game = rt.scene().find("Game");
    auto* qm = game ? game->getComponent<ws::QuestManager>() : nullptr;
    if (!qm) return nullptr;
    seconds(rt, 1.0 / 60);
    qm->StartGame();
    seconds(rt, 0.5);
    qm->Pause();  // the pause asks for an advertisement
    seconds(rt, 0.1);
    qm->Resume();
    seconds(rt, 0.5);
    return qm;
}

// Home from the outcome panel, as a player would leave; the main menu then runs for a second.
bool goHome(ws::Runtime& rt, ws::QuestManager& qm) {
    qm.GotoHome();
    seconds(rt, 1);
    return rt.scene().name() == "MainMenu";
}

bool missionCycle(ws::Runtime& rt) {
    ws::QuestManager* won = openMission(rt);
    if (!won) return false;
    won->enemyDead = 1;
    won->CheckQuestProgress();
    seconds(rt, 2.1);
    if (!won->isCompleted || !won->SuccessPanel || !won->SuccessPanel->activeSelf()) return false;
    if (!goHome(rt, *won)) return false;
    ws::QuestManager* lost = openMission(rt);
    if (!lost) return false;
    const int coins = walletOf(rt).balance();
    lost->QuestFail(false);
    seconds(rt, 0.5);
    if (!lost->Failed || walletOf(rt).balance() != coins + 250) return false;
    return goHome(rt, *lost);
}

}  // namespace

int main(int argc, char** argv) {
    long loops = 10000;
    long every = 1;
    bool keepLog = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--keep-log") {
            keepLog = true;
        } else if (arg == "--every" && i + 1 < argc) {
            every = std::atol(argv[++i]);
        } else {
            loops = std::atol(arg.c_str());
        }
    }
    if (loops <= kSettleLoops || every <= 0) {
        std::fprintf(stderr, "usage: bench_soak [LOOPS above %d] [--keep-log] [--every N]\n", kSettleLoops);
        return 2;
    }

    ws::log::setEcho(false);
    const fs::path data = fs::temp_directory_path() / ("wildshot_soak_" + std::to_string(::getpid()));
    fs::remove_all(data);
    double settled = 0, highest = 0, lowest = 0;
    bool cycled = true;
    std::size_t events = 0, requests = 0, logLines = 0;
    {
        ws::Runtime rt(ws::RuntimeOptions{fs::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / "mission",
                                          data, 1, ws::makeGameTypes()});
        ws::installGame(rt);
        rt.prefs().setInt("Tutorial", 1);
        // The start-up scene leaves the analytics reporter running for the whole session.
        cycled = rt.loadSceneNow("Start");
        seconds(rt, 1);
        for (long loop = 1; loop <= loops && cycled; ++loop) {
            cycled = missionCycle(rt);
            if (!keepLog) ws::log::clear();
            double mb = residentMB();
            if (loop == kSettleLoops) settled = highest = lowest = mb;
            if (loop > kSettleLoops) {
                highest = std::max(highest, mb);
                lowest = std::min(lowest, mb);
            }
            if (loop % every == 0 || loop == loops) std::printf("loop %ld rss_MB %.2f\n", loop, mb);
        }
        if (auto* analytics = rt.service<ws::AnalyticsService>()) events = analytics->events().size();
        if (auto* ads = rt.service<ws::AdService>()) requests = ads->requests().size();
        logLines = ws::log::lines().size();
    }
    fs::remove_all(data);
    if (!cycled) {
        std::printf("the mission cycle did not complete: a scene or the mission controller is missing\n");
        return 1;
    }
    std::printf("analytics events in memory %zu, ad requests in memory %zu, log lines in memory %zu\n",
                events, requests, logLines);
    const double spread = highest - lowest;
    std::printf("after loop %d: %.2f MB; then between %.2f and %.2f MB (spread %.2f MB, goal %.1f): %s\n",
                kSettleLoops, settled, lowest, highest, spread, kGoalMB, spread <= kGoalMB ? "pass" : "fail");
    return spread <= kGoalMB ? 0 : 1;
}
