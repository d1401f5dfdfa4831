// The asset catalogue's lookups.
#include "engine/Assets.h"

namespace ws {

std::shared_ptr<Asset> Assets::find(std::string_view kind, std::string_view name) const {
    auto k = kinds_.find(kind);
    if (k == kinds_.end()) return nullptr;
    auto it = k->second.find(name);
    return it == k->second.end() ? nullptr : it->second;
}

void Assets::add(const std::string& kind, std::shared_ptr<Asset> asset) {
    std::string name = asset->name();
    kinds_[kind][name] = std::move(asset);
}

size_t Assets::count(std::string_view kind) const {
    auto k = kinds_.find(kind);
    return k == kinds_.end() ? 0 : k->second.size();
}

}  // namespace ws
