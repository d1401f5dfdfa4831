// Files that the catalogue names (heightmap images, model files, sound clips): a path relative to
// the content folder, which may not climb out of it, and a file that can be read there.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace ws {

class LoadContext;

// Resolves `name` (a text value of the field ctx points at) inside the content folder. A path that
// leaves the folder, or one with no readable file, is an error recorded in ctx (false).
bool contentFile(const nlohmann::json& name, LoadContext& ctx, std::filesystem::path& out);

}  // namespace ws
