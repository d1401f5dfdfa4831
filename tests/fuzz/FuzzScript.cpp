// Fuzzes scenario scripts: the input is a script's text, run against a runtime made once with the
// fixture content. Between inputs the scene, the log, the coins and the clock's scale are reset.
// Frames are a tenth of a second and one `run` steps at most a second, so that each input stays
// quick: ten frames reach every timer path that sixty would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSqlite.h"
#include "fuzz/FuzzSupport.h"
#include "state/Wallet.h"

static const bool sqliteReady = ws::fuzz::setUpSqlite();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<ws::Runtime> runtime = [] {
        auto made = ws::fuzz::quietRuntime(ws::fuzz::fixtures());
        made->setWaitForBackgroundLoads(true);
        return made;
    }();
    ws::Runtime& rt = *runtime;
    std::ostringstream report;
    ws::ScenarioRunner runner(rt, 10, report);
    runner.setRunCeiling(1.0);
    runner.runText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wss");
    rt.scene().clearForLoad("", -1);
    rt.time().setTimeScale(1.0f);
    walletOf(rt).setBalance(0);
    ws::log::clear();
    return 0;
}
