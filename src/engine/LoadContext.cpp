// The loader's context: where it is, the one place a context is set up, and the problems it records.
#include "engine/LoadContext.h"

#include "engine/Content.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace ws {

namespace {

// Compact JSON, written only until `out` passes `limit`: a value nested a hundred thousand deep
// costs no more than a short one, since every level writes at least one character.
void writeShort(const Json& value, std::string& out, size_t limit) {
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
        out += value.is_array() ? ']' : '}';
        return;
    }
    if (value.is_string() && value.get_ref<const std::string&>().size() > limit) {
        out += Json(value.get_ref<const std::string&>().substr(0, limit))
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

LoadContext LoadContext::make(const Content& content, const Registry& types, Scene* scene, std::string file) {
    LoadContext ctx;
    ctx.file = std::move(file);
    ctx.content = &content;  // model and image files are found below the content folder
    ctx.assets = &content.assets();
    ctx.registry = &types;
    ctx.scene = scene;
    return ctx;
}

LoadContext LoadContext::forScene(Scene& scene, std::string field) {
    LoadContext ctx = make(scene.runtime().content(), scene.runtime().registry(), &scene, "");
    ctx.field = std::move(field);
    ctx.resolveId = [&scene](std::string_view id) { return scene.byId(id); };
    return ctx;
}

std::string LoadContext::describe(const Json& value) {
    if (value.is_null()) return "null";
    std::string text;
    writeShort(value, text, 60);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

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

bool LoadContext::failText(std::string_view expected, std::string_view found) {
    add({file, objectPath, field, "expected " + std::string(expected) + ", found " + std::string(found)});
    return false;
}

void LoadContext::add(ContentProblem problem) {
    if (problems_.empty()) error_ = problem.line();
    problems_.push_back(std::move(problem));
}

}  // namespace ws
