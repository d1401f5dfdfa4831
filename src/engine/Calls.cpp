// Bound calls: their arguments, reading and writing them in content, and calling them, as a
// widget's event or an animation event does.
#include "engine/Calls.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace ws {

// Reads bound calls from content, writes them back and carries them out. Reading resolves the
// target, the component type and the operation at once but keeps the arguments as JSON, so their
// number is checked at load and their decoding waits for the call. At invoke the values come
// either from the binding or from the event, turned into JSON, and travel with a context made from
// the target's scene. Registry::sendMessage calls operations the same way, on each component of an
// object that has one of the given name.
CallArgs callArgs(std::vector<Json> values) {
    return CallArgs(std::make_shared<const CallValues>(CallValues{std::move(values)}));
}

const std::vector<Json>& argValues(const CallArgs& args) {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::vector<Json> none;
    return args.values() ? args.values()->values : none;
}

Json toJson(const EventValue& value) {
    // The codec is picked by the type the variant holds, so every alternative of EventValue needs
    // a Codec or this does not compile.
    return std::visit([](const auto& v) { return Codec<std::decay_t<decltype(v)>>::write(v); }, value);
}

namespace {

// Showing and hiding an object is the one call that needs no component.
bool readSetActive(Binding& out, const Json& j, SceneObject* target, LoadContext& ctx) {
    // Filled aside and moved into out at the end, so a failed read leaves out as it was.
    Binding b;
    b.target = target;
    b.setsActive = true;
    if (j.contains("args")) {
        const Json& args = j["args"];
        if (!args.is_array() || args.size() != 1 || !args[0].is_boolean())
            return ctx.fail("[true] or [false] for GameObject.SetActive", args);
        b.args = callArgs({args[0]});
    } else {
        // Without "args" the event supplies the flag. Since arity() is 1 here, the UiEvent codec
        // refuses such a binding on an event that gives no value or several.
        b.passesEventArgs = true;
    }
    out = std::move(b);
    return true;
}

}  // namespace

bool Codec<Binding>::read(Binding& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string())
        return ctx.fail(name(), j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "args")
            return ctx.failText("a binding field (target, call, args)", "\"" + it.key() + "\"");
    SceneObject* target = resolveReference(j["target"], ctx, "\"#id\" of the object to call");
    // resolveReference has already recorded the problem.
    if (!target) return false;
    std::string call = j["call"].get<std::string>();
    // Must come before the type lookup: this call belongs to the object itself, with no component
    // or operation to find.
    if (call == "GameObject.SetActive") return readSetActive(out, j, target, ctx);
    // Split at the first dot: "Door.open" looks up the type "Door" and then its operation "open".
    // Without a dot or a registry the type stays null and the read fails below.
    size_t dot = call.find('.');
    const TypeInfo* type =
        dot == std::string::npos || !ctx.registry ? nullptr : ctx.registry->find(call.substr(0, dot));
    if (!type || type->isRecord)
        return ctx.failText("\"Component.operation\" naming a registered component",
                            "\"" + call + "\"" +
                                (dot == std::string::npos || !ctx.registry
                                     ? std::string()
                                     : nearestNameHint(call.substr(0, dot), ctx.registry->componentNames())));
    const OperationInfo* op = type->operation(call.substr(dot + 1));
    if (!op)
        return ctx.failText(
            "an operation of " + type->name,
            "\"" + call + "\"" + nearestNameHint(call.substr(dot + 1), type->operationNames()));
    // Checked at load, so that content naming an object without the component is reported then and
    // not at the first call.
    if (!type->findOn(*target))
        return ctx.failText(
            "an object with a " + type->name + " component",
            j["target"].get<std::string>() + " (object \"" + target->name() + "\" without one)");
    Binding b;
    b.target = target;
    b.type = type;
    b.op = op;
    if (j.contains("args")) {
        if (!j["args"].is_array()) return ctx.fail("a list of arguments", j["args"]);
        std::vector<Json> args = j["args"].get<std::vector<Json>>();
        // Only the number of arguments is compared here; the values themselves are kept as they
        // are.
        if (args.size() != op->arity)
            return ctx.failText(std::to_string(op->arity) + " argument(s) for " + call,
                                std::to_string(args.size()));
        b.args = callArgs(std::move(args));
    } else {
        // An operation without parameters takes nothing from the event, so such a binding fits an
        // event with any number of values.
        b.passesEventArgs = op->arity > 0;
    }
    out = std::move(b);
    return true;
}

Json Codec<Binding>::write(const Binding& b, const Registry*) {
    Json j = Json::object();
    j["target"] = Codec<Ref<SceneObject>>::write(b.target);
    j["call"] = b.label();
    // A missing "args" means "use the event's values", so given arguments are written even when
    // there are none, as an empty list.
    if (!b.passesEventArgs) j["args"] = argValues(b.args);
    return j;
}

std::string Binding::label() const {
    if (setsActive) return "GameObject.SetActive";
    return (type ? type->name : std::string("?")) + "." + (op ? op->name : std::string("?"));
}

size_t Binding::arity() const {
    return setsActive ? 1 : op ? op->arity : 0;
}

bool Binding::invoke(const std::vector<EventValue>& eventValues) const {
    // Null once the target is gone; both branches below test for that before using it.
    SceneObject* o = target.get();
    std::vector<Json> eventArgs;
    if (passesEventArgs)
        for (const EventValue& v : eventValues)
            eventArgs.push_back(toJson(v));
    const std::vector<Json>& values = passesEventArgs ? eventArgs : argValues(args);
    if (setsActive) {
        if (!o || values.size() != 1 || !values[0].is_boolean()) {
            log::warn("A binding to GameObject.SetActive found no target or no true/false");
            return false;
        }
        o->setActive(values[0].get<bool>());
        return true;
    }
    // Looked up anew for each call, since the component may have been removed after the binding
    // was read.
    Behaviour* b = o && type ? type->findOn(*o) : nullptr;
    if (!b || !op) {
        log::warn("A binding to " + label() + " found no target");
        return false;
    }
    // The context belongs to the target's scene, and its label makes an error name this binding.
    // The null passed as result means the operation's return value is not asked for.
    LoadContext ctx = LoadContext::forScene(o->scene(), label());
    if (!op->call(type->self(b), *b, values, ctx, nullptr)) {
        log::error(ctx.error());
        return false;
    }
    return true;
}

bool Registry::sendMessage(SceneObject& object, std::string_view operation,
                           const std::vector<Json>& args) const {
    bool handled = false;
    // Copy: an operation may add or remove components.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : object.components())
        targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        // An operation called earlier in this loop may have removed this component.
        if (!b) continue;
        const TypeInfo* info = typeOf(*b);
        const OperationInfo* op = info ? info->operation(operation) : nullptr;
        if (!op) continue;
        // Set before the call, so an operation that fails is logged but still counts as handled.
        handled = true;
        LoadContext ctx = LoadContext::forScene(object.scene(), info->name + "." + std::string(operation));
        if (!op->call(info->self(b), *b, args, ctx, nullptr)) log::error(ctx.error());
    }
    return handled;
}

}  // namespace ws
