// Fuzzes a whole content folder. An input is a pack of files, each after a line "== PATH" (PATH is
// build.json, assets.json, scenes/NAME.json or templates/NAME.json); the pack is written to a
// scratch folder (only the files that changed since the last input), read as content (build order,
// catalogue, templates), and its first scene is built and cleared in a runtime made once. The parsed
// files are kept from one input to the next, so that only the file an input changed is parsed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/ParsedFiles.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Only the paths a content folder holds, one folder deep, so that an input never writes elsewhere.
bool contentPath(std::string_view path) {
    if (path == "build.json" || path == "assets.json") return true;
    for (std::string_view folder : {"scenes/", "templates/"}) {
        if (!path.starts_with(folder)) continue;
        std::string_view name = path.substr(folder.size());
        return name.size() > 5 && name.size() < 64 && name.ends_with(".json") &&
               name.find_first_of("/\\\0", 0, 3) == std::string_view::npos && name[0] != '.';
    }
    return false;
}

// The files of a pack by path; a path given twice keeps its last text.
std::map<std::string, std::string_view> unpack(std::string_view pack) {
    std::map<std::string, std::string_view> files;
    size_t at = pack.find("== ");
    while (at != std::string_view::npos) {
        size_t eol = pack.find('\n', at);
        if (eol == std::string_view::npos) break;
        std::string_view path = pack.substr(at + 3, eol - at - 3);
        size_t next = pack.find("\n== ", eol);
        std::string_view body =
            pack.substr(eol + 1, next == std::string_view::npos ? std::string_view::npos : next - eol);
        if (contentPath(path)) files[std::string(path)] = body;
        at = next == std::string_view::npos ? next : next + 1;
    }
    return files;
}

struct Fixture {
    ws::fuzz::Scratch scratch;
    std::unique_ptr<ws::Runtime> runtime = ws::fuzz::quietRuntime({});
    std::shared_ptr<ws::ParsedFiles> parsed = std::make_shared<ws::ParsedFiles>();
    std::map<std::string, std::string> written;  // what the scratch folder holds now

    // Most inputs change one file of the pack: only that one is written again.
    void place(const std::map<std::string, std::string_view>& files) {
        for (auto it = written.begin(); it != written.end();) {
            if (files.contains(it->first)) {
                ++it;
                continue;
            }
            std::error_code ec;
            std::filesystem::remove(scratch.path() / it->first, ec);
            it = written.erase(it);
        }
        for (const auto& [path, text] : files) {
            auto it = written.find(path);
            if (it != written.end() && it->second == text) continue;
            scratch.write(path, text);
            written[path] = std::string(text);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    f.place(unpack(std::string_view(reinterpret_cast<const char*>(data), size)));
    ws::Content content(f.scratch.path(), *ws::fuzz::gameTypes(), f.parsed);
    // The first scene, as the game starts: building every scene of a big pack would spend each input
    // on what fuzz_content_file already covers.
    if (!content.buildOrder().empty()) {
        const std::string& name = content.buildOrder().front();
        std::string error;
        if (auto doc = content.readScene(name, error)) {
            ws::Scene& scene = f.runtime->scene();
            scene.clearForLoad(name, 0);
            content.buildScene(scene, *doc, name, error);
            scene.clearForLoad("", -1);
        }
    }
    ws::log::clear();
    return 0;
}
