// The codecs that need more than a header: object and component references in content ("#id" read
// through the load context, written back as the "#id" or the object's path) and shaders by name.
#include "engine/Codecs.h"

#include "engine/Render.h"
#include "engine/Scene.h"

namespace ws {

namespace {

std::string referenceText(const SceneObject* o) {
    if (!o) return {};
    if (std::string id = o->scene().idOf(o); !id.empty()) return "#" + id;
    std::string path = o->name();
    for (const SceneObject* p = o->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

SceneObject* resolveReference(const Json& j, LoadContext& ctx, std::string_view expected) {
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#') {
        ctx.fail(expected, j);
        return nullptr;
    }
    // "#id/Child/Grandchild" reaches into what the object holds, such as a camera inside a
    // template's copy, whose own ids are the template's.
    std::string_view text = j.get_ref<const std::string&>();
    std::string_view id = text.substr(1, text.find('/') - 1);
    SceneObject* o = ctx.resolveId ? ctx.resolveId(id) : nullptr;
    if (o && id.size() + 1 < text.size()) {
        Transform* below = o->transform().find(text.substr(id.size() + 2));
        o = below ? &below->object() : nullptr;
    }
    if (!o) ctx.failText("the id of an object in this scene", text);
    return o;
}

Json Codec<Ref<SceneObject>>::write(const Ref<SceneObject>& r, const Registry*) {
    return r ? Json(referenceText(r.get())) : Json(nullptr);
}

Json writeComponentRef(const Behaviour* b) {
    return b ? Json(referenceText(&b->gameObject())) : Json(nullptr);
}

bool Codec<const Shader*>::read(const Shader*& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    const Shader* s = j.is_string() ? Shader::find(j.get<std::string>()) : nullptr;
    if (!s) return ctx.fail(name(), j);
    out = s;
    return true;
}

Json Codec<const Shader*>::write(const Shader* s, const Registry*) {
    return s ? Json(s->name) : Json(nullptr);
}

}  // namespace ws
