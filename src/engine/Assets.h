// The asset catalogue: textures, sprites, materials, audio clips, meshes, animation clips and
// animator controllers, named in content/assets.json. Every asset type names its catalogue kind
// (`static constexpr const char* kKind = "textures";`). Fields that name an asset hold a
// std::shared_ptr to the catalogue's entry; the loader rejects names that are not in it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

class Assets {
public:
    template <class T>
    std::shared_ptr<T> find(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(find(T::kKind, name));
    }
    std::shared_ptr<Asset> find(std::string_view kind, std::string_view name) const;
    void add(const std::string& kind, std::shared_ptr<Asset> asset);
    size_t count(std::string_view kind) const;
    std::vector<std::string> names(std::string_view kind) const;  // in order, for hints

private:
    std::map<std::string, std::map<std::string, std::shared_ptr<Asset>, std::less<>>, std::less<>> kinds_;
};

}  // namespace ws
