// Where the executable finds the game's content when --content is not given: beside itself, never
// through a path built into it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace ws {

// The marker a build tree keeps next to the executable: one line, the source tree it was built from.
inline constexpr const char* kSourceTreeMarker = "wildshot-source-tree";

struct ContentSearch {
    std::optional<std::filesystem::path> found;  // the first folder that holds a build.json
    std::vector<std::filesystem::path> looked;   // every folder tried, in order
};

// For the executable at `executable`: the installed layout (<prefix>/bin/wildshot with
// <prefix>/share/wildshot/content), then the source tree's content when a build tree's marker
// names one.
ContentSearch findContentBeside(const std::filesystem::path& executable);

// This process's executable, with links resolved; empty when the system does not say.
std::filesystem::path runningExecutable();

}  // namespace ws
