// Shared set-up for the game's tests: a runtime on the game's fixture content with every layer's
// component types, the platform's stand-ins and the game's hooks installed.
#pragma once

#include <filesystem>
#include <memory>

#include "app/Types.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"

namespace ws::test {

// The game's fixture content root: tests/fixtures/game.
inline std::filesystem::path gameFixtures() {
    return std::filesystem::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / "game";
}

// A runtime on the fixture content, saving in memory, with every platform service installed.
inline std::unique_ptr<Runtime> makeGameRuntime(std::uint32_t seed = 1) {
    auto rt = std::make_unique<Runtime>(RuntimeOptions{gameFixtures(), {}, seed, makeGameTypes()});
    installGame(*rt);
    return rt;
}

// A fixture content root of its own: tests/fixtures/NAME.
inline std::filesystem::path fixtureRoot(const char* name) {
    return std::filesystem::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / name;
}

// A runtime on such a root, saving in memory, with every platform service installed.
inline std::unique_ptr<Runtime> makeFixtureRuntime(const char* name, std::uint32_t seed = 1) {
    auto rt = std::make_unique<Runtime>(RuntimeOptions{fixtureRoot(name), {}, seed, makeGameTypes()});
    installGame(*rt);
    return rt;
}

}  // namespace ws::test
