// The call machinery: turning the JSON arguments of a bound call, an animation event or a script
// into a C++ call of a registered operation, and reading bound calls from content.
#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Binding.h"
#include "engine/Codecs.h"
#include "engine/Json.h"
#include "engine/LoadContext.h"
#include "engine/Sequence.h"

namespace ws {

struct CallValues {
    std::vector<Json> values;
};

CallArgs callArgs(std::vector<Json> values);
const std::vector<Json>& argValues(const CallArgs& args);  // empty for arguments never given
Json toJson(const EventValue& value);

template <>
struct Codec<Binding> {
    static std::string name(const Registry* = nullptr) {
        return "a binding {\"target\": \"#id\", \"call\": \"Type.operation\", \"args\": [...]}";
    }
    static bool read(Binding& out, const Json& j, LoadContext& ctx);
    static Json write(const Binding& b, const Registry* = nullptr);
};

template <class... Args>
class UiEvent;

// An event is written in content as its list of bindings.
template <class... Args>
struct Codec<UiEvent<Args...>> {
    static std::string name(const Registry* = nullptr) { return "a list of bindings"; }
    static bool read(UiEvent<Args...>& out, const Json& j, LoadContext& ctx) {
        std::vector<Binding> bound;
        if (!Codec<std::vector<Binding>>::read(bound, j, ctx)) return false;
        // A binding that takes the event's value must take exactly what the event gives.
        for (const Binding& b : bound)
            if (b.passesEventArgs && b.arity() != sizeof...(Args))
                return ctx.failText(
                    "an operation that takes " + std::to_string(sizeof...(Args)) + " value(s), or args given",
                    "\"" + b.label() + "\" taking " + std::to_string(b.arity()));
        out.persistent = std::move(bound);
        return true;
    }
    static Json write(const UiEvent<Args...>& e, const Registry* = nullptr) {
        return Codec<std::vector<Binding>>::write(e.persistent);
    }
};

template <class Arg>
using ArgValue = std::remove_cvref_t<Arg>;

// Reads each argument with its codec and calls `fn` on `self`. A sequence the operation returns
// runs on `host`; any other result is written to `result` when one is asked for.
template <class R, class... A, class T, class F, size_t... I>
bool callWith(F fn, T* self, Behaviour& host, const std::vector<Json>& args, LoadContext& ctx, Json* result,
              std::index_sequence<I...>) {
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

}  // namespace ws
