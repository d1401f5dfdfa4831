// A content folder without scenes, for reading one asset catalogue at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Content.h"
#include "engine/Registry.h"
#include "support/TempDir.h"

namespace ws::test {

class CatalogueDir : public TempDir {
public:
    // The catalogue is read with these types' asset kinds.
    explicit CatalogueDir(std::shared_ptr<const Registry> types) : types_(std::move(types)) {
        write("build.json", R"({"scenes": []})");
    }
    // What the loader finds wrong with this assets.json, one line each.
    std::vector<std::string> errors(const std::string& assets) const {
        write("assets.json", assets);
        return Content(path(), *types_).errors();
    }

private:
    std::shared_ptr<const Registry> types_;
};

}  // namespace ws::test
