// The registry of component types, the loader's error context, references and bindings.
#include "engine/Registry.h"

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace ws {

namespace {

// Compact JSON, written only until `out` passes `limit`: a value nested a hundred thousand deep
// costs no more than a short one, since every level writes at least one character.
void writeShort(const Json& value, std::string& out, size_t limit) {
    // The size is tested before a piece is written, so the text can end somewhat past the limit;
    // describe does the final trimming.
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object())
                out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":";
            writeShort(it.value(), out, limit);
        }
        // Closed even when the loop stopped early. With a limit of 60, arrays nested a thousand
        // deep stop after 61 opening brackets, and unwinding adds 61 closing ones.
        out += value.is_array() ? ']' : '}';
        return;
    }
    // A long string is cut before it is dumped, so its full length is never escaped. The cut may
    // split a UTF-8 character, which the replace handler turns into a substitute where the default
    // one would throw.
    if (value.is_string() && value.get_ref<const std::string&>().size() > limit) {
        out += Json(value.get_ref<const std::string&>().substr(0, limit))
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// Gives at most 60 bytes: a text of exactly 60 stays whole, one of 75 becomes its first 57 and
// three dots.
std::string LoadContext::describe(const Json& value) {
    if (value.is_null()) return "null";
    std::string text;
    writeShort(value, text, 60);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Empty parts are skipped along with their separator, so a file "a.json" with no object path and
// the field "speed" gives "a.json: speed".
std::string LoadContext::where() const {
    std::string w = file;
    for (const std::string* part : {&objectPath, &field})
        if (!part->empty()) w += (w.empty() ? "" : ": ") + *part;
    return w;
}

bool LoadContext::fail(std::string_view expected, const Json& found) {
    return failText(expected, describe(found));
}

std::string ContentProblem::line() const {
    std::string w = file;
    for (const std::string* part : {&object, &field})
        if (!part->empty()) w += (w.empty() ? "" : ": ") + *part;
    return (w.empty() ? "" : w + ": ") + message;
}

// The result is false in every case, so a reader can record the problem and give up in one return
// statement.
bool LoadContext::failText(std::string_view expected, std::string_view found) {
    add({file, objectPath, field, "expected " + std::string(expected) + ", found " + std::string(found)});
    return false;
}

void LoadContext::add(ContentProblem problem) {
    // The first problem alone becomes the error text. This has to come before the push, which
    // fills the list and moves the problem's strings away.
    if (problems_.empty()) error_ = problem.line();
    problems_.push_back(std::move(problem));
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// The pointer leads into the operations vector and a Binding keeps it, so no operation may be
// added to a type once bindings to it exist: growth could move the entries.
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

LoadContext LoadContext::forScene(Scene& scene, std::string field) {
    LoadContext ctx;
    ctx.field = std::move(field);
    ctx.scene = &scene;
    ctx.content = &scene.runtime().content();
    ctx.assets = &ctx.content->assets();
    ctx.registry = &scene.runtime().registry();
    // The scene is captured by reference and the other members are plain pointers, so the context
    // must not outlive the scene or its runtime.
    ctx.resolveId = [&scene](std::string_view id) { return scene.byId(id); };
    return ctx;
}

TypeInfo& Registry::add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before info is moved from. Moving the unique_ptr leaves the table where it is, so the
    // reference holds for an accepted and a refused type alike, and the builder can fill either.
    TypeInfo& ref = *info;
    // Loaded content points into a type's table, so a second registration never replaces the
    // first: it is built aside and dropped.
    if (byName_.contains(name) || byType_.contains(type)) {
        log::error("The type \"" + name + "\" is registered twice; the first registration stays");
        refused_.push_back(std::move(info));
        return ref;
    }
    byName_[name] = std::move(info);
    byType_[type] = &ref;
    return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the dynamic type exactly; a base class's table is not used for an unregistered subclass.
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

bool Registry::sendMessage(SceneObject& object, std::string_view operation,
                           const std::vector<Json>& args) const {
    bool handled = false;
    // Copy: an operation may add or remove components.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : object.components())
        targets.emplace_back(c.get());
    for (auto& ref : targets) {
        // Reads empty when an operation called earlier in this loop destroyed the component.
        Behaviour* b = ref.get();
        if (!b) continue;
        const TypeInfo* info = typeOf(*b);
        const OperationInfo* op = info ? info->operation(operation) : nullptr;
        if (!op) continue;
        // Set before the call, so an operation that refuses its arguments still counts as found;
        // its error is logged and the remaining components are still called.
        handled = true;
        LoadContext ctx = LoadContext::forScene(object.scene(), info->name + "." + std::string(operation));
        if (!op->call(info->self(b), *b, args, ctx, nullptr)) log::error(ctx.error());
    }
    return handled;
}

// Takes "#" and at least one more character: "#door" looks up "door", while "#" alone is refused.
// Every nullptr comes with a recorded problem, so callers just return false.
SceneObject* resolveReference(const Json& j, LoadContext& ctx, std::string_view expected) {
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#') {
        ctx.fail(expected, j);
        return nullptr;
    }
    std::string id = j.get<std::string>().substr(1);
    SceneObject* o = ctx.resolveId ? ctx.resolveId(id) : nullptr;
    if (!o) ctx.failText("the id of an object in this scene", j.get<std::string>());
    return o;
}

namespace {

// Without an id, the text is the path of names from the topmost parent down, such as
// "Room/Table/Lamp". It names the object for a reader, but resolveReference wants a leading '#'.
std::string referenceText(const SceneObject* o) {
    if (!o) return {};
    if (std::string id = o->scene().idOf(o); !id.empty()) return "#" + id;
    std::string path = o->name();
    for (const SceneObject* p = o->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

Json Codec<Ref<SceneObject>>::write(const Ref<SceneObject>& r, const Registry*) {
    return r ? Json(referenceText(r.get())) : Json(nullptr);
}

// Only the object is written; which component was meant is not part of the text.
Json writeComponentRef(const Behaviour* b) {
    return b ? Json(referenceText(&b->gameObject())) : Json(nullptr);
}

namespace {

// Showing and hiding an object is the one call that needs no component.
bool readSetActive(Binding& out, const Json& j, SceneObject* target, LoadContext& ctx) {
    // Filled aside and moved to out at the end, so a failed read leaves the caller's binding as it
    // was.
    Binding b;
    b.target = target;
    b.setsActive = true;
    if (j.contains("args")) {
        const Json& args = j["args"];
        if (!args.is_array() || args.size() != 1 || !args[0].is_boolean())
            return ctx.fail("[true] or [false] for GameObject.SetActive", args);
        b.args = {args[0]};
    } else {
        // Without "args" the true or false comes from the event, and invoke checks it then.
        b.passesEventArgs = true;
    }
    out = std::move(b);
    return true;
}

}  // namespace

bool Codec<Binding>::read(Binding& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string())
        return ctx.fail(name(), j);
    // An unknown key is refused because a misspelt "args" would otherwise count as absent, and the
    // binding would quietly take the event's arguments.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "args")
            return ctx.failText("a binding field (target, call, args)", "\"" + it.key() + "\"");
    SceneObject* target = resolveReference(j["target"], ctx, "\"#id\" of the object to call");
    if (!target) return false;
    std::string call = j["call"].get<std::string>();
    // Handled before the name is split, since this call is not looked up among the registered
    // types.
    if (call == "GameObject.SetActive") return readSetActive(out, j, target, ctx);
    // "TargetObject.ApplyDamage" splits at index 12 into the type "TargetObject" and the operation
    // "ApplyDamage".
    size_t dot = call.find('.');
    const TypeInfo* type =
        dot == std::string::npos || !ctx.registry ? nullptr : ctx.registry->find(call.substr(0, dot));
    // Records are refused here because Registry::record sets no findOn, and calling that empty
    // function below would throw.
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
    // Checked at load so that a wrong target shows up as a content error; invoke searches again,
    // as the component may be gone by then.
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
        b.args = j["args"].get<std::vector<Json>>();
        if (b.args.size() != op->arity)
            return ctx.failText(std::to_string(op->arity) + " argument(s) for " + call,
                                std::to_string(b.args.size()));
    } else {
        // An operation without parameters gets its own empty list, not whatever the event carries.
        b.passesEventArgs = op->arity > 0;
    }
    out = std::move(b);
    return true;
}

Json Codec<Binding>::write(const Binding& b, const Registry*) {
    Json j = Json::object();
    j["target"] = b.target ? Json(referenceText(b.target.get())) : Json(nullptr);
    j["call"] = b.label();
    // Leaving "args" out makes read choose the event's arguments again. An operation without
    // parameters writes an empty list, which read accepts for an arity of 0.
    if (!b.passesEventArgs) j["args"] = b.args;
    return j;
}

// Also names the binding in log lines, so it must work on an unfilled one, which gives "?.?".
std::string Binding::label() const {
    if (setsActive) return "GameObject.SetActive";
    return (type ? type->name : std::string("?")) + "." + (op ? op->name : std::string("?"));
}

bool Binding::invoke(const std::vector<Json>& eventArgs) const {
    SceneObject* o = target.get();
    if (setsActive) {
        // Event arguments were never seen by the reader, so their count and kind are tested on
        // each call.
        const std::vector<Json>& values = passesEventArgs ? eventArgs : args;
        if (!o || values.size() != 1 || !values[0].is_boolean()) {
            log::warn("A binding to GameObject.SetActive found no target or no true/false");
            return false;
        }
        o->setActive(values[0].get<bool>());
        return true;
    }
    // Looked up anew on every call, so no pointer to a component is kept between events; the first
    // one of the type on the object is used.
    Behaviour* b = o && type ? type->findOn(*o) : nullptr;
    if (!b || !op) {
        log::warn("A binding to " + label() + " found no target");
        return false;
    }
    LoadContext ctx = LoadContext::forScene(o->scene(), label());
    // self converts the component to the pointer type the operation's wrapper casts back from. The
    // null result means that a returned value is not asked for.
    if (!op->call(type->self(b), *b, passesEventArgs ? eventArgs : args, ctx, nullptr)) {
        log::error(ctx.error());
        return false;
    }
    return true;
}

}  // namespace ws
