// A content folder without scenes, for reading one asset catalogue at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/Content.h"
#include "engine/Registry.h"
#include "support/TempDir.h"

namespace ws::test {

class CatalogueDir : public TempDir {
public:
    CatalogueDir() { write("build.json", R"({"scenes": []})"); }
    // What the loader finds wrong with this assets.json, one line each.
    std::vector<std::string> errors(const std::string& assets) const {
        write("assets.json", assets);
        return Content(path(), Registry::global()).errors();
    }
};

}  // namespace ws::test
