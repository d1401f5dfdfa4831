// Looking up registered types, their fields and operations, and refusing a second registration.
#include "engine/Reflection.h"

#include "engine/Log.h"

namespace ws {

// Looks names up in the registered tables and adds new tables to the registry. Each table is owned
// through byName_, while named_ and byType_ only point at it, so both kinds of lookup lead to the
// same TypeInfo. A miss gives nullptr rather than an error, and field and operation searches go
// through the table in declared order. Tables are filled after they are added, through the
// reference that add returns.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

std::vector<std::string> TypeInfo::fieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields)
        names.push_back(f.name);
    return names;
}

std::vector<std::string> TypeInfo::operationNames() const {
    std::vector<std::string> names;
    for (const auto& o : operations)
        names.push_back(o.name);
    return names;
}

TypeInfo& Registry::add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    // Loaded content points into a type's table, so a second registration never replaces the
    // first: it is built aside and dropped.
    if (byName_.contains(name) || byType_.contains(type)) {
        log::error("The type \"" + name + "\" is registered twice; the first registration stays");
        refused_.push_back(std::move(info));
        return ref;
    }
    // The key of named_ is a view, so it is taken from the key stored in byName_, whose nodes
    // never move, and not from the parameter, which dies with this call.
    named_.emplace(byName_.emplace(std::move(name), std::move(info)).first->first, &ref);
    byType_[type] = &ref;
    return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic type and the match is exact: an unregistered subclass of a
// registered component finds nothing.
const TypeInfo* Registry::typeOf(const Behaviour& b) const {
    auto it = byType_.find(typeid(b));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::componentNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_)
        if (!info->isRecord) names.push_back(name);
    return names;
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_)
        out.push_back(info.get());
    return out;
}

}  // namespace ws
