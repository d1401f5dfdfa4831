// How values of each C++ type are read from content and written back: Codec<T> gives a type's
// name for messages ("a list of 3 numbers"), read(), which records a problem in the load context
// and returns false, and write(). The primary template serves records (plain structs registered
// with Registry::record). name() and write() take the registry for the types whose names it holds
// (enums, records, components); without one they fall back to plain numbers and generic names.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/LoadContext.h"
#include "engine/NearestName.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace ws {

// Ties each supported C++ type to one Codec specialisation, chosen at compile time, and nests
// them: a list reads its items with the item's codec, and a record hands each value to the reader
// of its field. Since a failed read has already left its message in the context, outer codecs just
// pass the false on. Lists and records extend ctx.field on the way down and put it back on
// success, so a message can name the exact spot. References and assets are resolved through the
// context, while writing needs just the value and, for registered names, the registry.
template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
    static std::string name(const Registry* = nullptr) { return "true or false"; }
    static bool read(bool& out, const Json& j, LoadContext& ctx) {
        // Strict: 0, 1 and "true" are refused.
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
        // A number written with a fraction is refused, even 2.0.
        if (!j.is_number_integer()) return ctx.fail(name(), j);
        // Read as 64 bits first, so that 3000000000 fails the range test instead of wrapping to a
        // negative int.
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
        // Whole numbers count too: 3 is read as 3.0.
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
        // Without registered values an integer is the one form read() accepts, so the message asks
        // for that.
        if (!info || info->values.empty()) return "an integer";
        std::string n = "one of";
        for (auto& [k, v] : info->values)
            n += " \"" + k + "\"";
        return n;
    }
    static bool read(E& out, const Json& j, LoadContext& ctx) {
        // An integer is taken as it stands, without a look at the registered values. This form
        // works without a registry, and write() falls back to it.
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        const EnumInfo* info = ctx.registry ? ctx.registry->enumOf<E>() : nullptr;
        // Names are compared exactly, including upper and lower case.
        if (j.is_string() && info)
            for (auto& [k, v] : info->values)
                if (k == j.get<std::string>()) {
                    out = static_cast<E>(v);
                    return true;
                }
        return ctx.fail(name(ctx.registry), j);
    }
    static Json write(E v, const Registry* types = nullptr) {
        // When several names share a value, the first in the table is written. A value without a
        // name falls through to its number.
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
        // Exactly N entries are needed; none are filled in or dropped.
        if (!j.is_array() || j.size() != N) return ctx.fail(name(), j);
        for (int i = 0; i < N; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return ctx.fail(name(), j);
            // Written entry by entry, so after a false result out may already hold some of the new
            // numbers.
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
        // Collected aside, so out changes only once all three angles have been read.
        glm::vec3 degrees;
        for (size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return ctx.fail(name(), j);
            degrees[static_cast<int>(i)] = j[i].get<float>();
        }
        out = eulerToQuat(degrees);
        return true;
    }
    static Json write(const glm::quat& q, const Registry* = nullptr) {
        // A quaternion keeps the rotation and not the angles it came from, so the angles written
        // can differ from those read while turning the object the same way.
        return VectorCodec<3>::write(quatToEuler(q));
    }
};

// A shader of the built-in set is written in content by its name.
class Shader;
// The primary template accepts class types only, so this pointer needs its own codec. Shader is
// merely declared here; read() and write() are defined in Codecs.cpp, where its members are known.
template <>
struct Codec<const Shader*> {
    static std::string name(const Registry* = nullptr) { return "the name of a built-in shader"; }
    static bool read(const Shader*& out, const Json& j, LoadContext& ctx);
    static Json write(const Shader* s, const Registry* = nullptr);
};

// Returns null after recording the problem in ctx, so callers need no message of their own. It
// refuses a JSON null, which is why the codecs below handle null first. The expected text is used
// when j is not of the "#id" form; an id that is not found gets a fixed message.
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

// Writes the reference of the object that holds the component. Reading turns it back into a
// component by asking that object for the wanted type.
Json writeComponentRef(const Behaviour* b);

// Applies to types derived from Behaviour, so the component class must be fully defined wherever
// this codec is used.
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
        // The object exists but lacks the component, so the message names the object as well as
        // the id.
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
        // Read into a list of its own, so out keeps its old content when any item fails. The items
        // start as default values, which matters for records that leave out fields.
        std::vector<T> items(j.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            // Built from the saved name each time: a field "A.b" gives "A.b[0]", then "A.b[1]",
            // and not "A.b[0][1]".
            ctx.field = field + "[" + std::to_string(i) + "]";
            if (!Codec<T>::read(items[i], j[i], ctx)) return false;
        }
        // Put back on success only; after a failure the caller sets the field anew before reading
        // the next one.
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

// An asset is written in content by its name and shared, not copied: each field naming it holds
// the same object.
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
        // A context without a catalogue also ends here, with no names to suggest.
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

// Records: plain structs with their own field table (a mission record, a spawn entry).
template <class T, class Enable>
struct Codec {
    // Anything else that reaches here (a pointer, say) has no codec yet and would pass for a record.
    static_assert(std::is_class_v<T>, "this type needs a Codec of its own in engine/Codecs.h");
    static std::string name(const Registry* types = nullptr) {
        const TypeInfo* info = types ? types->typeOf<T>() : nullptr;
        return info ? "a " + info->name + " record" : "a registered record";
    }
    // Fields missing from the JSON keep the value they have in out, so a record's C++ defaults
    // serve as its content defaults. Reading stops at the first bad field and leaves the earlier
    // ones set.
    static bool read(T& out, const Json& j, LoadContext& ctx) {
        const TypeInfo* info = ctx.registry ? ctx.registry->typeOf<T>() : nullptr;
        if (!info || !j.is_object()) return ctx.fail(name(ctx.registry), j);
        std::string field = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The table is searched by key; a key without a field is an error, so that a misspelt
            // name does not pass unnoticed.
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
    // Writes the fields in the order of the record's table. Without a registry there is no table,
    // and the result is an empty object.
    static Json write(const T& v, const Registry* types = nullptr) {
        Json o = Json::object();
        if (const TypeInfo* info = types ? types->typeOf<T>() : nullptr)
            for (const auto& f : info->fields)
                o[f.name] = f.write(&v);
        return o;
    }
};

template <class T>
std::string Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::name(const Registry* types) {
    const TypeInfo* info = types ? types->typeOf<T>() : nullptr;
    // The ending ", or null" is cut off by the check for required fields in Content.cpp, so the
    // two texts must change together.
    return "\"#id\" of an object with a " + (info ? info->name : std::string("matching")) +
           " component, or null";
}

}  // namespace ws
