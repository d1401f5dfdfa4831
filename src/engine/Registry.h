// The registration table of every component type: its name in content files, its fields and its
// public operations, declared once beside the class:
//
//     void registerTargetObject(Registry& r) {
//         r.component<TargetObject>("TargetObject")
//             .field("IsHuman", &TargetObject::IsHuman)
//             .field("anim", &TargetObject::anim)
//             .op("ApplyDamage", &TargetObject::ApplyDamage);
//     }
//
// The same table serves the content loader, button bindings, animation events and scenario
// scripts. Field values travel as JSON; Codec<T> (engine/Codecs.h) says how each C++ type reads and
// writes, and engine/Calls.h how an operation is called. The tables themselves and the Registry that
// holds them per runtime are engine/Reflection.h. A type is registered once: content bindings point
// into its table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Calls.h"
#include "engine/Codecs.h"
#include "engine/LoadContext.h"
#include "engine/Reflection.h"

namespace ws {

// ---- Building a type's table --------------------------------------------------------------------

template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member, std::string meaning = {}) {
        const Registry* types = &registry_;
        info_.fields.push_back({std::move(name), Codec<M>::name(types),
                                [member](void* owner, const Json& j, LoadContext& ctx) {
                                    return Codec<M>::read(static_cast<T*>(owner)->*member, j, ctx);
                                },
                                [member, types](const void* owner) {
                                    return Codec<M>::write(static_cast<const T*>(owner)->*member, types);
                                },
                                std::move(meaning)});
        return *this;
    }

    // Marks the field just added as required: the game uses it without testing it, so content
    // that leaves it empty is refused.
    TypeBuilder& required() {
        if (!info_.fields.empty()) info_.fields.back().required = true;
        return *this;
    }

    // A field behind a getter and a setter, for classes that keep their state private.
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set,
                          std::string meaning = {}) {
        const Registry* types = &registry_;
        info_.fields.push_back({std::move(name), Codec<V>::name(types),
                                [get, set](void* owner, const Json& j, LoadContext& ctx) {
                                    V v = get(*static_cast<T*>(owner));
                                    if (!Codec<V>::read(v, j, ctx)) return false;
                                    set(*static_cast<T*>(owner), std::move(v));
                                    return true;
                                },
                                [get, types](const void* owner) {
                                    return Codec<V>::write(get(*static_cast<const T*>(owner)), types);
                                },
                                std::move(meaning)});
        return *this;
    }

    // A member that scripts may read but neither content nor scripts can change (a value fixed in
    // code, a state the game keeps): setting it is an error naming the member.
    template <class V>
    TypeBuilder& readOnly(std::string name, std::function<V(const T&)> get, std::string meaning = {}) {
        const Registry* types = &registry_;
        std::string member = info_.name + "." + name;
        info_.fields.push_back({std::move(name), Codec<V>::name(types),
                                [member](void*, const Json&, LoadContext& ctx) {
                                    return ctx.failText("a member that can be set",
                                                        member + ", which is read-only");
                                },
                                [get, types](const void* owner) {
                                    return Codec<V>::write(get(*static_cast<const T*>(owner)), types);
                                },
                                std::move(meaning)});
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& op(std::string name, R (T::*fn)(A...)) {
        return addOperation<R, A...>(std::move(name), fn);
    }
    // Read-only operations (a state, a count) are called the same way.
    template <class R, class... A>
    TypeBuilder& op(std::string name, R (T::*fn)(A...) const) {
        return addOperation<R, A...>(std::move(name), fn);
    }

    // Takes the fields and operations of a registered base class.
    template <class Base>
    TypeBuilder& inherits();

private:
    template <class R, class... A, class F>
    TypeBuilder& addOperation(std::string name, F fn) {
        info_.operations.push_back({std::move(name),
                                    sizeof...(A),
                                    [fn](void* self, Behaviour& host, const std::vector<Json>& args,
                                         LoadContext& ctx, Json* result) {
                                        return callWith<R, A...>(fn, static_cast<T*>(self), host, args, ctx,
                                                                 result, std::index_sequence_for<A...>{});
                                    },
                                    {Codec<ArgValue<A>>::name()...}});
        return *this;
    }

    Registry& registry_;
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> Registry::component(std::string name) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
    TypeInfo& info = add(std::move(name), typeid(T));
    info.traits = BehaviourTraits::of<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
    info.findOn = [](const SceneObject& o) -> Behaviour* { return o.getComponent<T>(); };
    info.self = [](Behaviour* b) -> void* { return static_cast<T*>(b); };
    TypeBuilder<T> builder(*this, info);
    builder.template property<bool>(
        "enabled", [](const T& t) { return t.enabled(); }, [](T& t, bool v) { t.setEnabled(v); },
        "whether the component runs (a disabled one wakes but neither starts nor updates)");
    return builder;
}

template <class T>
TypeBuilder<T> Registry::record(std::string name) {
    TypeInfo& info = add(std::move(name), typeid(T));
    info.isRecord = true;
    if constexpr (std::is_default_constructible_v<T>)
        info.defaults = [&info] {
            T fresh{};
            Json values = Json::object();
            for (const FieldInfo& f : info.fields)
                values[f.name] = f.write(&fresh);
            return values;
        };
    return TypeBuilder<T>(*this, info);
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::inherits() {
    const TypeInfo* base = registry_.typeOf<Base>();
    if (!base) return *this;
    for (const FieldInfo& f : base->fields) {
        if (info_.field(f.name)) continue;
        auto read = f.read;
        auto write = f.write;
        info_.fields.push_back({f.name, f.typeName,
                                [read](void* owner, const Json& j, LoadContext& ctx) {
                                    return read(static_cast<Base*>(static_cast<T*>(owner)), j, ctx);
                                },
                                [write](const void* owner) {
                                    return write(static_cast<const Base*>(static_cast<const T*>(owner)));
                                },
                                f.meaning, f.required});
    }
    for (const OperationInfo& o : base->operations) {
        if (info_.operation(o.name)) continue;
        auto call = o.call;
        info_.operations.push_back({o.name, o.arity,
                                    [call](void* self, Behaviour& host, const std::vector<Json>& args,
                                           LoadContext& ctx, Json* result) {
                                        return call(static_cast<Base*>(static_cast<T*>(self)), host, args,
                                                    ctx, result);
                                    },
                                    o.arguments});
    }
    return *this;
}

}  // namespace ws
