// Fuzzes scenario scripts: the input is a script's text, run against a runtime made once with the
// fixture content. Between inputs the scene, the log, the coins and the clock's scale are reset.
// Frames are a tenth of a second and one `run` steps at most a second, so that each input stays
// quick: ten frames reach every timer path that sixty would.
//
// A script runs its first two `load`s; the text from the third on is cut. Every load builds its
// scene afresh, the dearest step of an input by far (a millisecond for the fixture room under the
// sanitizers), and mutated scripts load again and again, six times on average. Two loads take
// every path of a load (into an empty scene, and over a built one); each further one took the same
// paths again and slowed every input down.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSqlite.h"
#include "fuzz/FuzzSupport.h"
#include "state/Wallet.h"

static const bool sqliteReady = ws::fuzz::setUpSqlite();

namespace {

constexpr int kLoads = 2;

bool isLoad(std::string_view line) {
    size_t word = line.find_first_not_of(" \t");
    if (word == std::string_view::npos || line.substr(word, 4) != "load") return false;
    std::string_view rest = line.substr(word + 4);
    return rest.empty() || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r';
}

// The script up to the line of its (kLoads + 1)th `load`.
std::string_view upToLoads(std::string_view script) {
    int loads = 0;
    for (size_t at = 0; at < script.size();) {
        size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        if (isLoad(script.substr(at, end - at)) && ++loads > kLoads) return script.substr(0, at);
        at = end + 1;
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<ws::Runtime> runtime = [] {
        auto made = ws::fuzz::quietRuntime(ws::fuzz::fixtures());
        made->setWaitForBackgroundLoads(true);
        return made;
    }();
    ws::Runtime& rt = *runtime;
    // Nothing reads the report: a stream without a buffer takes every line and keeps none, where a
    // string stream grew a copy of each. The lines themselves are still written in full.
    static std::ostream report(nullptr);
    ws::ScenarioRunner runner(rt, 10, report);
    runner.setKeepOutcomes(false);  // for a list or a JUnit file, which nothing writes here
    runner.setRunCeiling(1.0);
    runner.runText(upToLoads(std::string_view(reinterpret_cast<const char*>(data), size)), "fuzz.wss");
    rt.scene().clearForLoad("", -1);
    rt.time().setTimeScale(1.0f);
    // Most inputs never touch the coins: the balance is written only when one did.
    if (ws::Wallet& wallet = walletOf(rt); wallet.balance() != 0) wallet.setBalance(0);
    ws::log::clear();
    return 0;
}
