// How large content files and scenario scripts may be. Real content stays far inside these; they
// exist so that a damaged or hostile file is refused with one line instead of exhausting the stack
// or the memory. docs/scene-format.md and docs/scenario-scripts.md list the same numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ws::limits {

constexpr std::size_t kContentFileBytes = 32u << 20;  // one scene, template, build.json or assets.json
constexpr std::size_t kContentLineBytes = 4u << 20;   // a whole file written on one line fits
constexpr std::size_t kScriptFileBytes = 8u << 20;
constexpr std::size_t kScriptLineBytes = 64u << 10;
constexpr int kNesting = 256;             // lists and records inside one another
constexpr std::size_t kNameBytes = 1024;  // an object's name, id or template; a scene; a script's bare word

// Checks a content file's text against the limits: empty when it keeps to them, else what is past
// which limit ("expected at most 256 nested lists and records, found more at line 3").
std::string contentTextProblem(std::string_view text);

// "expected a file of at most 32 MiB, found 40000000 bytes", or empty.
std::string fileSizeProblem(std::uintmax_t bytes, std::size_t limit);

// "expected a name of at most 1024 bytes, found one of 5000 bytes", or empty.
std::string nameProblem(std::string_view name);

}  // namespace ws::limits
