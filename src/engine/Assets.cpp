// The asset catalogue's lookups.
#include "engine/Assets.h"

namespace ws {

std::shared_ptr<Asset> Assets::find(std::string_view kind, std::string_view name) const {
    auto k = kinds_.find(kind);
    if (k == kinds_.end()) return nullptr;
    // Both maps compare with std::less<>, so a string_view is looked up without building a string.
    auto it = k->second.find(name);
    return it == k->second.end() ? nullptr : it->second;
}

// The asset must not be null and must already carry its name, which is copied as the key: a later
// setName does not move the entry. A second asset of the same kind and name replaces the first.
void Assets::add(const std::string& kind, std::shared_ptr<Asset> asset) {
    std::string name = asset->name();
    kinds_[kind][name] = std::move(asset);
}

size_t Assets::count(std::string_view kind) const {
    auto k = kinds_.find(kind);
    return k == kinds_.end() ? 0 : k->second.size();
}

std::vector<std::string> Assets::names(std::string_view kind) const {
    std::vector<std::string> out;
    auto it = kinds_.find(kind);
    if (it != kinds_.end())
        for (const auto& [name, asset] : it->second)
            out.push_back(name);
    return out;
}

}  // namespace ws
