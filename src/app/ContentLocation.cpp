// Content found relative to the executable, so an installed copy, a package unpacked anywhere and a
// developer's build tree each find their own content without --content.
#include "app/ContentLocation.h"

#include <fstream>
#include <string>
#include <system_error>

namespace ws {

namespace fs = std::filesystem;

ContentSearch findContentBeside(const fs::path& executable) {
    ContentSearch search;
    if (executable.empty()) return search;  // never the current folder's share/ by accident
    const fs::path dir = executable.parent_path();
    search.looked.push_back((dir / ".." / "share" / "wildshot" / "content").lexically_normal());
    // A build tree is not installed: its marker names the source tree, whose content is the one a
    // developer edits. An installed copy has no marker and never looks there.
    std::ifstream marker(dir / kSourceTreeMarker);
    std::string source;
    if (marker && std::getline(marker, source) && !source.empty()) {
        fs::path root(source);
        if (root.is_relative()) root = dir / root;
        search.looked.push_back((root / "content").lexically_normal());
    }
    std::error_code ec;
    for (const fs::path& c : search.looked)
        if (fs::is_regular_file(c / "build.json", ec)) {
            search.found = c;
            break;
        }
    return search;
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace ws
