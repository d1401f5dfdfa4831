// The kinds of asset the catalogue (assets.json) may hold: each kind's key and how one of its
// entries is read. Kinds are read in the order they were added, so later kinds can name earlier ones.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace ws {

class Asset;
class LoadContext;

using AssetParser = std::function<std::shared_ptr<Asset>(const Json& entry, LoadContext& ctx)>;

class AssetKinds {
public:
    void add(std::string kind, AssetParser parser) {
        if (!parsers_.contains(kind)) order_.push_back(kind);
        parsers_[std::move(kind)] = std::move(parser);
    }
    const std::vector<std::string>& order() const { return order_; }
    const std::map<std::string, AssetParser, std::less<>>& parsers() const { return parsers_; }

private:
    std::map<std::string, AssetParser, std::less<>> parsers_;
    std::vector<std::string> order_;
};

}  // namespace ws
