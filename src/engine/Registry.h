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
// scripts. Field values travel as JSON; Codec<T> says how each C++ type reads and writes.
//
// Each runtime is handed its own registry, filled before any content loads and read-only from then
// on (RuntimeOptions::types). A type is registered once: content bindings point into its table.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/NearestName.h"
#include "engine/Sequence.h"
#include "engine/Transform.h"

namespace ws {

using Json = nlohmann::json;
class Content;
class Registry;
class Scene;
struct TypeInfo;

// One problem of a content file, where it is and what was wrong ("expected WHAT, found WHAT").
struct ContentProblem {
    std::string file;
    std::string object;
    std::string field;
    std::string message;
    std::string line() const;  // FILE: OBJECT PATH: Component.field: expected WHAT, found WHAT
};

// Where the loader is, how it resolves "#id" references and assets, and the errors found.
// An error reads: FILE: OBJECT PATH: Component.field: expected WHAT, found WHAT.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;
    const Assets* assets = nullptr;
    const Content* content = nullptr;
    const Registry* registry = nullptr;  // the types that bindings and enum names are looked up in
    Scene* scene = nullptr;
    std::function<SceneObject*(std::string_view id)> resolveId;

    // A context for calls made on a running scene (bindings, animation events, scripts): "#id"
    // resolves in the scene, assets and types are the runtime's own.
    static LoadContext forScene(Scene& scene, std::string field);

    bool ok() const { return problems_.empty(); }
    const std::string& error() const { return error_; }  // the first problem's line
    // Every problem, in the order found: a check goes on after the first to report them all.
    const std::vector<ContentProblem>& problems() const { return problems_; }
    // Records an error and returns false, so that readers can `return ctx.fail(...)`.
    bool fail(std::string_view expected, const Json& found);
    bool failText(std::string_view expected, std::string_view found);
    void add(ContentProblem problem);
    static std::string describe(const Json& value);
    std::string where() const;

private:
    std::string error_;
    std::vector<ContentProblem> problems_;
};

// How values of a type are read from content and written back. The primary template serves
// records (plain structs registered with Registry::record). name() and write() take the registry
// for the types whose names it holds (enums, records, components); without one they fall back to
// plain numbers and generic names.
template <class T, class Enable = void>
struct Codec;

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

// A call bound in content: a button's click, a slider's change, an animation event. Besides the
// operations of components, "GameObject.SetActive" with true or false shows or hides the target.
struct Binding {
    Ref<SceneObject> target;
    const TypeInfo* type = nullptr;
    const OperationInfo* op = nullptr;
    std::vector<Json> args;
    bool passesEventArgs = false;  // no args given: the event's own value is passed
    bool setsActive = false;       // GameObject.SetActive

    // Calls the operation on the target's first component of the type; false (and logs) when the
    // target or the component is gone.
    bool invoke(const std::vector<Json>& eventArgs = {}) const;
    std::string label() const;
    size_t arity() const { return setsActive ? 1 : op ? op->arity : 0; }
};

using AssetParser = std::function<std::shared_ptr<Asset>(const Json& entry, LoadContext& ctx)>;

template <class T>
class TypeBuilder;

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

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
    // Kinds are read in the order they were registered, so later kinds can name earlier ones.
    void assetKind(std::string kind, AssetParser parser) {
        if (!assetKinds_.contains(kind)) assetKindOrder_.push_back(kind);
        assetKinds_[std::move(kind)] = std::move(parser);
    }
    const std::vector<std::string>& assetKindOrder() const { return assetKindOrder_; }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* typeOf(const Behaviour& b) const;
    template <class T>
    const TypeInfo* typeOf() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }
    const std::map<std::string, AssetParser, std::less<>>& assetKinds() const { return assetKinds_; }
    std::vector<const TypeInfo*> types() const;
    std::vector<std::string> componentNames() const;  // in order, records left out

    // Calls the operation of that name on every component of the object that has one, as an
    // animation event does. Returns whether any component had it.
    bool sendMessage(SceneObject& object, std::string_view operation,
                     const std::vector<Json>& args = {}) const;

private:
    TypeInfo& add(std::string name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, AssetParser, std::less<>> assetKinds_;
    std::vector<std::string> assetKindOrder_;
    std::map<std::type_index, EnumInfo> enums_;
    std::vector<std::unique_ptr<TypeInfo>> refused_;  // second registrations, built and never used
};

// ---- Codecs ---------------------------------------------------------------------------------

template <>
struct Codec<bool> {
    static std::string name(const Registry* = nullptr) { return "true or false"; }
    static bool read(bool& out, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.fail(name(), j);
        out = j.get<bool>();
        return true;
    }
    static Json write(bool v, const Registry* = nullptr) { return v; }
};

template <>
struct Codec<int> {
    static std::string name(const Registry* = nullptr) { return "an integer"; }
    static bool read(int& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.fail(name(), j);
        auto v = j.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return ctx.fail("a 32-bit integer", j);
        out = static_cast<int>(v);
        return true;
    }
    static Json write(int v, const Registry* = nullptr) { return v; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string name(const Registry* = nullptr) { return "a number"; }
    static bool read(F& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) return ctx.fail(name(), j);
        out = j.get<F>();
        return true;
    }
    static Json write(F v, const Registry* = nullptr) { return v; }
};

template <>
struct Codec<std::string> {
    static std::string name(const Registry* = nullptr) { return "a text"; }
    static bool read(std::string& out, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) return ctx.fail(name(), j);
        out = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v, const Registry* = nullptr) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string name(const Registry* types = nullptr) {
        const EnumInfo* info = types ? types->enumOf<E>() : nullptr;
        if (!info || info->values.empty()) return "an integer";
        std::string n = "one of";
        for (auto& [k, v] : info->values)
            n += " \"" + k + "\"";
        return n;
    }
    static bool read(E& out, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        const EnumInfo* info = ctx.registry ? ctx.registry->enumOf<E>() : nullptr;
        if (j.is_string() && info)
            for (auto& [k, v] : info->values)
                if (k == j.get<std::string>()) {
                    out = static_cast<E>(v);
                    return true;
                }
        return ctx.fail(name(ctx.registry), j);
    }
    static Json write(E v, const Registry* types = nullptr) {
        if (const EnumInfo* info = types ? types->enumOf<E>() : nullptr)
            for (auto& [k, n] : info->values)
                if (n == static_cast<int>(v)) return k;
        return static_cast<int>(v);
    }
};

template <int N>
struct VectorCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string name(const Registry* = nullptr) {
        return "a list of " + std::to_string(N) + " numbers";
    }
    static bool read(V& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N) return ctx.fail(name(), j);
        for (int i = 0; i < N; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return ctx.fail(name(), j);
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return true;
    }
    static Json write(const V& v, const Registry* = nullptr) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
};
template <>
struct Codec<glm::vec2> : VectorCodec<2> {};
template <>
struct Codec<glm::vec3> : VectorCodec<3> {};
template <>
struct Codec<glm::vec4> : VectorCodec<4> {};  // colours are [r, g, b, a] from 0 to 1

// Rotations are written as content writes an object's rotation: Euler angles in degrees [x, y, z],
// applied Z, then X, then Y (engine/Transform.h).
template <>
struct Codec<glm::quat> {
    static std::string name(const Registry* = nullptr) { return "a rotation [x, y, z] in degrees"; }
    static bool read(glm::quat& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 3) return ctx.fail(name(), j);
        glm::vec3 degrees;
        for (size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return ctx.fail(name(), j);
            degrees[static_cast<int>(i)] = j[i].get<float>();
        }
        out = eulerToQuat(degrees);
        return true;
    }
    static Json write(const glm::quat& q, const Registry* = nullptr) {
        return VectorCodec<3>::write(quatToEuler(q));
    }
};

SceneObject* resolveReference(const Json& j, LoadContext& ctx, std::string_view expected);

template <>
struct Codec<Ref<SceneObject>> {
    static std::string name(const Registry* = nullptr) { return "\"#id\" of an object, or null"; }
    static bool read(Ref<SceneObject>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        SceneObject* o = resolveReference(j, ctx, name());
        if (!o) return false;
        out = o;
        return true;
    }
    static Json write(const Ref<SceneObject>& r, const Registry* = nullptr);
};

Json writeComponentRef(const Behaviour* b);

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static std::string name(const Registry* types = nullptr);
    static bool read(Ref<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        SceneObject* o = resolveReference(j, ctx, name(ctx.registry));
        if (!o) return false;
        T* c = o->getComponent<T>();
        if (!c)
            return ctx.failText(name(ctx.registry),
                                j.get<std::string>() + " (object \"" + o->name() + "\" without one)");
        out = c;
        return true;
    }
    static Json write(const Ref<T>& r, const Registry* = nullptr) { return writeComponentRef(r.get()); }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string name(const Registry* types = nullptr) { return "a list of " + Codec<T>::name(types); }
    static bool read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return ctx.fail(name(ctx.registry), j);
        std::vector<T> items(j.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            if (!Codec<T>::read(items[i], j[i], ctx)) return false;
        }
        ctx.field = field;
        out = std::move(items);
        return true;
    }
    static Json write(const std::vector<T>& v, const Registry* types = nullptr) {
        Json a = Json::array();
        for (const auto& item : v)
            a.push_back(Codec<T>::write(item, types));
        return a;
    }
};

template <class A>
struct Codec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string name(const Registry* = nullptr) {
        return std::string("the name of an asset in the catalogue's ") + A::kKind;
    }
    static bool read(std::shared_ptr<A>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return ctx.fail(name(), j);
        std::shared_ptr<A> a = ctx.assets ? ctx.assets->find<A>(j.get<std::string>()) : nullptr;
        if (!a) {
            std::vector<std::string> known =
                ctx.assets ? ctx.assets->names(A::kKind) : std::vector<std::string>();
            return ctx.failText(name(),
                                LoadContext::describe(j) + nearestNameHint(j.get<std::string>(), known));
        }
        out = std::move(a);
        return true;
    }
    static Json write(const std::shared_ptr<A>& a, const Registry* = nullptr) {
        return a ? Json(a->name()) : Json(nullptr);
    }
};

template <>
struct Codec<Binding> {
    static std::string name(const Registry* = nullptr) {
        return "a binding {\"target\": \"#id\", \"call\": \"Type.operation\", \"args\": [...]}";
    }
    static bool read(Binding& out, const Json& j, LoadContext& ctx);
    static Json write(const Binding& b, const Registry* = nullptr);
};

// Records: plain structs with their own field table (a mission record, a spawn entry).
template <class T, class Enable>
struct Codec {
    static std::string name(const Registry* types = nullptr) {
        const TypeInfo* info = types ? types->typeOf<T>() : nullptr;
        return info ? "a " + info->name + " record" : "a registered record";
    }
    static bool read(T& out, const Json& j, LoadContext& ctx) {
        const TypeInfo* info = ctx.registry ? ctx.registry->typeOf<T>() : nullptr;
        if (!info || !j.is_object()) return ctx.fail(name(ctx.registry), j);
        std::string field = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = info->field(it.key());
            ctx.field = field + "." + it.key();
            if (!f)
                return ctx.failText("a field of " + info->name,
                                    "\"" + it.key() + "\"" + nearestNameHint(it.key(), info->fieldNames()));
            if (!f->read(&out, it.value(), ctx)) return false;
        }
        ctx.field = field;
        return true;
    }
    static Json write(const T& v, const Registry* types = nullptr) {
        Json o = Json::object();
        if (const TypeInfo* info = types ? types->typeOf<T>() : nullptr)
            for (const auto& f : info->fields)
                o[f.name] = f.write(&v);
        return o;
    }
};

// ---- Building a type's table --------------------------------------------------------------------

template <class Arg>
using ArgValue = std::remove_cvref_t<Arg>;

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

    template <class R, class... A, class F, size_t... I>
    static bool callWith(F fn, T* self, Behaviour& host, const std::vector<Json>& args, LoadContext& ctx,
                         Json* result, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) {
            ctx.failText(std::to_string(sizeof...(A)) + " argument(s)", std::to_string(args.size()));
            return false;
        }
        std::tuple<ArgValue<A>...> values;
        bool ok = true;
        ((ok = ok && Codec<ArgValue<A>>::read(std::get<I>(values), args[I], ctx)), ...);
        if (!ok) return false;
        if constexpr (std::is_same_v<R, void>) {
            (self->*fn)(std::get<I>(values)...);
        } else if constexpr (std::is_same_v<R, Sequence>) {
            host.startSequence((self->*fn)(std::get<I>(values)...));
        } else {
            decltype(auto) r = (self->*fn)(std::get<I>(values)...);
            if (result) *result = Codec<ArgValue<R>>::write(r, ctx.registry);
        }
        return true;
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

template <class T>
std::string Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::name(const Registry* types) {
    const TypeInfo* info = types ? types->typeOf<T>() : nullptr;
    return "\"#id\" of an object with a " + (info ? info->name : std::string("matching")) +
           " component, or null";
}

}  // namespace ws
