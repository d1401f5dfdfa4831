// Resolving the files the catalogue names inside the content folder.
#include "engine/ContentFile.h"

#include <fstream>

#include "engine/Content.h"
#include "engine/LoadContext.h"

namespace ws {

namespace fs = std::filesystem;

// Nothing is thrown for a bad path: each refusal goes through ctx and returns false.
bool contentFile(const nlohmann::json& name, LoadContext& ctx, fs::path& out) {
    if (!name.is_string()) return ctx.fail("the path of a file inside the content folder", name);
    fs::path relative(name.get<std::string>());
    // A Windows path such as "C:a.png" counts as relative yet names a drive, hence the root name
    // test.
    bool inside = !relative.empty() && relative.is_relative() && !relative.has_root_name();
    // Whole components are compared, so "a/../b" is refused but "a..b" passes.
    for (const fs::path& part : relative)
        inside = inside && part != "..";
    if (!inside) return ctx.fail("a path inside the content folder, relative to it", name);
    fs::path root = ctx.content ? ctx.content->dir() : fs::path(".");
    out = root / relative;
    std::error_code ec;
    // Opening the file also catches one that exists but cannot be read.
    if (!fs::is_regular_file(out, ec) || !std::ifstream(out))
        return ctx.failText("a readable file", "none at " + out.string());
    return true;
}

}  // namespace ws
