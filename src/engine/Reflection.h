// The tables of every registered type: a component's or record's name in content files, its fields
// and its public operations, and the names of enum values. The Registry holds them, one per
// runtime, filled before any content loads and read-only from then on (RuntimeOptions::types).
// Tables are built beside each class with the builder in engine/Registry.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/AssetKinds.h"
#include "engine/Behaviour.h"
#include "engine/Json.h"

namespace ws {

class LoadContext;

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<bool(void* owner, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* owner)> write;
    std::string meaning;    // one line for the designer, shown by `wildshot types`
    bool required = false;  // a reference the game uses untested: left empty, it is a content error
};

// The names of an enum's values in content files.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

struct OperationInfo {
    std::string name;
    size_t arity = 0;
    std::function<bool(void* self, Behaviour& host, const std::vector<Json>& args, LoadContext& ctx,
                       Json* result)>
        call;
    std::vector<std::string> arguments;  // what each argument reads, in order
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isRecord = false;
    BehaviourTraits traits;
    std::function<std::unique_ptr<Behaviour>()> create;    // components only
    std::function<Behaviour*(const SceneObject&)> findOn;  // the first of this type on an object
    std::function<void*(Behaviour*)> self;                 // the object as its own type
    std::function<Json()> defaults;                        // records: every field of a fresh one, by name
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    std::vector<std::string> fieldNames() const;
    std::vector<std::string> operationNames() const;
};

template <class T>
class TypeBuilder;

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Both are defined with the builder, in engine/Registry.h.
    template <class T>
    TypeBuilder<T> component(std::string name);
    template <class T>
    TypeBuilder<T> record(std::string name);

    template <class E>
    void enumeration(std::string name, std::vector<std::pair<std::string, int>> values) {
        enums_[typeid(E)] = {std::move(name), std::move(values)};
    }
    template <class E>
    const EnumInfo* enumOf() const {
        auto it = enums_.find(typeid(E));
        return it == enums_.end() ? nullptr : &it->second;
    }
    // A kind of asset in the catalogue: its key in assets.json and how one entry is read.
    void assetKind(std::string kind, AssetParser parser) {
        assetKinds_.add(std::move(kind), std::move(parser));
    }
    const std::vector<std::string>& assetKindOrder() const { return assetKinds_.order(); }
    const std::map<std::string, AssetParser, std::less<>>& assetKinds() const {
        return assetKinds_.parsers();
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* typeOf(const Behaviour& b) const;
    template <class T>
    const TypeInfo* typeOf() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }
    std::vector<const TypeInfo*> types() const;
    std::vector<std::string> componentNames() const;  // in order, records left out

    // Calls the operation of that name on every component of the object that has one, as an
    // animation event does. Returns whether any component had it.
    bool sendMessage(SceneObject& object, std::string_view operation,
                     const std::vector<Json>& args = {}) const;

private:
    TypeInfo& add(std::string name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;  // in order, for lists
    // Looked up at every component a scene builds and every field a script names: hashed, so that
    // a lookup compares one name, not a dozen.
    std::unordered_map<std::string_view, TypeInfo*> named_;  // the names are byName_'s keys
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    AssetKinds assetKinds_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::vector<std::unique_ptr<TypeInfo>> refused_;  // second registrations, built and never used
};

}  // namespace ws
