// Shared set-up for the game's tests: every layer's component types registered once per process, and
// a runtime on the game's fixture content with the platform's stand-ins installed.
#pragma once

#include <filesystem>
#include <memory>

#include "app/Types.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"

namespace ws::test {

// Every layer's types, as the executable registers them (once: registering twice would replace
// tables that loaded content still points at).
inline void registerGameTestTypes() { registerAllTypes(); }

// The game's fixture content root: tests/fixtures/game.
inline std::filesystem::path gameFixtures() {
    return std::filesystem::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / "game";
}

// A runtime on the fixture content, saving in memory, with every platform service installed.
inline std::unique_ptr<Runtime> makeGameRuntime(std::uint32_t seed = 1) {
    registerGameTestTypes();
    auto rt = std::make_unique<Runtime>(RuntimeOptions{gameFixtures(), {}, seed});
    installPlatform(*rt);
    return rt;
}

// A fixture content root of its own: tests/fixtures/NAME.
inline std::filesystem::path fixtureRoot(const char* name) {
    return std::filesystem::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / name;
}

// A runtime on such a root, saving in memory, with every platform service installed.
inline std::unique_ptr<Runtime> makeFixtureRuntime(const char* name, std::uint32_t seed = 1) {
    registerGameTestTypes();
    auto rt = std::make_unique<Runtime>(RuntimeOptions{fixtureRoot(name), {}, seed});
    installPlatform(*rt);
    return rt;
}

}  // namespace ws::test
