// Objects are printed in the order the scene holds them, after templates were applied, so the tree
// is what the game sees rather than what the file says.
#include "app/SceneTree.h"

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace ws {
namespace {

// Appends the object's line, then its components, then calls itself for the children one level
// deeper, so a subtree is finished before the next sibling starts.
void writeObject(const Scene& scene, const Registry& registry, const SceneObject& o, int depth,
                 std::string& out) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + o.name();
    if (std::string id = scene.idOf(&o); !id.empty()) out += " #" + id;
    std::string marks;
    auto mark = [&marks](const std::string& m) { marks += (marks.empty() ? "" : ", ") + m; };
    // "Untagged" counts as no tag, so ordinary objects carry no mark.
    if (!o.tag().empty() && o.tag() != "Untagged") mark("tag \"" + o.tag() + "\"");
    if (o.layer() != 0) mark("layer " + std::to_string(o.layer()));
    if (!o.activeSelf()) mark("inactive");
    if (!marks.empty()) out += " (" + marks + ")";
    out += "\n";
    if (!o.components().empty()) {
        std::string types;
        for (const auto& c : o.components()) {
            // A component the registry has no type for is still listed, as "?".
            const TypeInfo* t = registry.typeOf(*c);
            std::string name = t ? t->name : "?";
            if (!c->enabled()) name += " (disabled)";
            types += (types.empty() ? "" : ", ") + name;
        }
        // Two spaces past the object's name is also where a child's name starts; the brackets tell
        // them apart.
        out += indent + "  [" + types + "]\n";
    }
    // A child due for destruction is left out together with everything under it.
    for (const Transform* child : o.transform().children())
        if (!child->object().destroyRequested())
            writeObject(scene, registry, child->object(), depth + 1, out);
}

}  // namespace

std::string sceneTree(const Scene& scene, const Registry& registry, const SceneObject* from) {
    std::string out;
    // The chosen object starts at depth 0 wherever it sits in the scene, and is printed even if
    // its destruction was requested; that test applies to roots and children.
    if (from) {
        writeObject(scene, registry, *from, 0, out);
        return out;
    }
    for (const SceneObject* root : scene.roots())
        if (!root->destroyRequested()) writeObject(scene, registry, *root, 0, out);
    return out;
}

}  // namespace ws
