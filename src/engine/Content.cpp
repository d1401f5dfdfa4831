// The content loader: reads scenes, templates and the asset catalogue, builds scene objects with
// their components, and reports each problem of a file as one line. A build goes on past a problem
// so that a check reports them all; a load refuses the scene when there was any.
#include "engine/Content.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/ParsedFiles.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace ws {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The keys an object description may hold, each found in one pass over the description: a build
// asks for a dozen keys of every object, and looking each up in turn was most of a build's work.
struct ObjectFields {
    // Each pointer leads into the description and is null when the key is absent, so the
    // description must outlive this struct and stay unchanged.
    const Json* id = nullptr;
    const Json* name = nullptr;
    // The key is "template", which C++ reserves.
    const Json* templateName = nullptr;
    const Json* overrides = nullptr;
    const Json* tag = nullptr;
    const Json* layer = nullptr;
    const Json* active = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    // Gathered so that the key counts as known; the build does not read it.
    const Json* comment = nullptr;
};

// Pairs a key with the member it fills, so that one loop can set any member of ObjectFields.
struct ObjectKey {
    std::string_view name;
    const Json* ObjectFields::*slot;
};

// The most common first: slotOf() tries them in turn.
constexpr ObjectKey kObjectKeys[] = {
    {"name", &ObjectFields::name},
    {"components", &ObjectFields::components},
    {"id", &ObjectFields::id},
    {"children", &ObjectFields::children},
    {"template", &ObjectFields::templateName},
    {"position", &ObjectFields::position},
    {"active", &ObjectFields::active},
    {"rotation", &ObjectFields::rotation},
    {"scale", &ObjectFields::scale},
    {"tag", &ObjectFields::tag},
    {"layer", &ObjectFields::layer},
    {"overrides", &ObjectFields::overrides},
    {"comment", &ObjectFields::comment},
};

// The field a key fills, or null for a key that is none of them.
const Json* ObjectFields::*slotOf(std::string_view key) {
    for (const ObjectKey& k : kObjectKeys)
        if (k.name == key) return k.slot;
    return nullptr;
}

// Fills in the fields the description holds; false when it holds a key that is not an object field.
bool gatherFields(const Json& desc, ObjectFields& out) {
    // The loop goes on after an unknown key, so the known ones are still gathered. The caller
    // names the bad key later, when it knows the object's path.
    bool known = true;
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        if (const Json* ObjectFields::*slot = slotOf(it.key()))
            out.*slot = &it.value();
        else
            known = false;
    }
    return known;
}

// The object keys in order, for the hint beside a misspelt one.
std::vector<std::string> objectKeyNames() {
    std::vector<std::string> names;
    for (const ObjectKey& k : kObjectKeys)
        names.emplace_back(k.name);
    std::sort(names.begin(), names.end());
    return names;
}

// One build: objects are made first, fields are set once every object exists, so that references
// can point anywhere in the file.
class Builder {
public:
    // Holds references, so all four must outlive the builder.
    Builder(const Content& content, const Registry& registry, Scene& scene, LoadContext& ctx)
        : content_(content), registry_(registry), scene_(scene), ctx_(ctx) {}

    using Scope = std::map<std::string, SceneObject*, std::less<>>;

    // Makes one object and, by calling itself, everything below it. Component values are only
    // queued in pending_; applyFields() sets them later. A null result means that a problem was
    // recorded, not that nothing was made: an object with a bad id is already in the scene, and
    // the caller has to discard the build.
    SceneObject* make(const Json& desc, SceneObject* parent, Scope& scope, const std::string& parentPath) {
        // Until the object's own name is known, problems are reported at its parent.
        ctx_.objectPath = parentPath;
        ctx_.field.clear();
        if (!desc.is_object()) return failObject("an object description", desc);
        ObjectFields f;
        const bool known = gatherFields(desc, f);
        if (f.name && !f.name->is_string()) return failObject("a text for name", *f.name);
        // Values that are not texts are passed over here; makeFromTemplate and the id step below
        // report those.
        for (auto [key, value] : {std::pair{"name", f.name}, {"id", f.id}, {"template", f.templateName}})
            if (value && value->is_string())
                if (std::string problem = limits::nameProblem(value->get_ref<const std::string&>());
                    !problem.empty()) {
                    ctx_.field = key;
                    // nameProblem() gives a finished message, so it is added as it is and not
                    // through fail().
                    ctx_.add({ctx_.file, ctx_.objectPath, ctx_.field, problem});
                    return nullptr;
                }
        // Static, so that the references below can point to it without copying a name.
        static const std::string kUnnamed = "Object";
        const std::string& name = f.name ? f.name->get_ref<const std::string&>() : kUnnamed;
        const bool named = f.name && !name.empty();
        // The name shown is the object's own, else its template's, else "Object". An empty name
        // counts as none.
        const std::string& shown = named ? name
                                   : f.templateName && f.templateName->is_string()
                                       ? f.templateName->get_ref<const std::string&>()
                                       : kUnnamed;
        std::string path = parentPath.empty() ? shown : parentPath + "/" + shown;
        ctx_.objectPath = path;
        // A second pass over the keys, needed only after a misspelling. The object is still built,
        // and the recorded problem refuses the build at the end.
        if (!known)
            for (auto it = desc.begin(); it != desc.end(); ++it)
                if (!slotOf(it.key()))
                    failText("an object field (name, id, template, components, children, ...)",
                             "\"" + it.key() + "\"" + nearestNameHint(it.key(), objectKeyNames()));

        SceneObject* object = nullptr;
        if (f.templateName) {
            object = makeFromTemplate(*f.templateName, parent, path, parentPath);
            if (!object) return nullptr;
            if (named) object->setName(name);
            // The path is built again because the template's description may name its root
            // differently: a template "lamp" whose root is called "Lamp" is known as "Lamp" from
            // here on.
            path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
        } else {
            object = scene_.createObject(shown, parent);
        }
        // Each part goes on after a problem in another, so that every problem is reported.
        ctx_.objectPath = path;
        // The result is not needed, because the problem is in ctx_ and that alone decides whether
        // the build stands.
        applyProperties(*object, f);
        ctx_.objectPath = path;
        // Comes after the template is made, so that an entry can find the template's component and
        // change it.
        if (f.components) addComponents(*object, *f.components, scope, path);
        // Comes before the children below, so that override paths are looked up among what the
        // template made and not among objects added here.
        if (f.overrides) applyOverrides(*object, *f.overrides, scope, path);
        if (f.children) {
            const Json& kids = *f.children;
            ctx_.objectPath = path;
            if (!kids.is_array())
                failObject("a list of child objects", kids);
            else
                for (const Json& kid : kids)
                    make(kid, object, scope, path);
        }
        // Making children moved the path and field, so both are set back before the id is checked.
        ctx_.objectPath = path;
        ctx_.field.clear();
        // Registered after the children. When a parent and its child both use the id "a", the
        // child gets it and the problem is reported at the parent.
        if (f.id) {
            const Json& id = *f.id;
            if (!id.is_string() || id.get_ref<const std::string&>().empty())
                return failObject("a text for id", id);
            const std::string& text = id.get_ref<const std::string&>();
            if (auto first = scope.find(text); first != scope.end())
                return failText("a unique id",
                                "\"" + text + "\" (also the id of " + pathOf(*first->second) + ")");
            scope.emplace(text, object);
        }
        return object;
    }

    // Sets every gathered field; false when any did not read. With checkRequired, a required
    // reference left empty is a problem too.
    bool applyFields(bool checkRequired = false) {
        bool ok = true;
        const Scope* bound = nullptr;  // the scope ids resolve in; most components share their file's
        // Goes in the order of gathering, where a template's entries precede those of the scene
        // using it. When the template sets a field to 1 and the scene sets it to 2, both are
        // applied and 2 stays; fields the scene does not mention keep the template's value.
        for (const Pending& p : pending_) {
            Behaviour* b = p.component.get();
            if (!b) continue;
            ctx_.file = files_[p.file];
            ctx_.objectPath = p.path;
            // Making the resolver anew for each component would be wasted work, so it is replaced
            // only when the scope changes.
            if (!bound || p.scope != bound) {
                const Scope* scope = bound = p.scope;
                const Scope* outer = outerScope_;
                // An id is searched in the component's own file first, then in the outer scope,
                // then through the fallback. The nearest match wins, so a template's id hides an
                // equal one in the scene.
                ctx_.resolveId = [this, scope, outer](std::string_view id) -> SceneObject* {
                    if (auto it = scope->find(id); it != scope->end()) return it->second;
                    if (outer)
                        if (auto it = outer->find(id); it != outer->end()) return it->second;
                    return fallback_ ? fallback_(id) : nullptr;
                };
            }
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                // This key chose the component and is not one of its fields.
                if (it.key() == "type") continue;
                ctx_.field.assign(p.type->name).append(".").append(it.key());
                const FieldInfo* f = p.type->field(it.key());
                if (!f) {
                    // Recorded and passed over, so the remaining fields are still read and
                    // checked.
                    ok = ctx_.failText(
                        "a field of " + p.type->name,
                        "\"" + it.key() + "\"" + nearestNameHint(it.key(), p.type->fieldNames()));
                    continue;
                }
                if (!f->read(p.type->self(b), it.value(), ctx_)) ok = false;
            }
        }
        // The check stands on the left so that it runs even when a field has already failed.
        if (checkRequired) ok = checkRequiredFields() && ok;
        return ok;
    }

    // A component's last entry names where it was last set: a scene that fills in a template's
    // component is where an empty required field must be filled.
    bool checkRequiredFields() {
        bool ok = true;
        for (auto p = pending_.rbegin(); p != pending_.rend(); ++p) {
            Behaviour* b = p->component.get();
            // The superseded entries are skipped so that an empty field is reported once, at the
            // file where it can be filled.
            if (!b || p->superseded) continue;
            for (const FieldInfo& f : p->type->fields) {
                // Emptiness is tested by writing the field: the codecs for references and assets
                // write an empty value as null.
                if (!f.required || !f.write(p->type->self(b)).is_null()) continue;
                ctx_.file = files_[p->file];
                ctx_.objectPath = p->path;
                ctx_.field = p->type->name + "." + f.name;
                // A required field may not be null, so that part of the text is dropped: "\"#id\"
                // of an object, or null" becomes "\"#id\" of an object". Text without this ending
                // stays whole, since rfind then gives npos.
                std::string what = f.typeName.substr(0, f.typeName.rfind(", or null"));
                ok = ctx_.failText(what + " (required: the game uses it untested)", "none");
            }
        }
        return ok;
    }

    // Keeps the pointer, so the scope must still exist when applyFields() runs. It may be filled
    // after this call.
    void setOuterScope(const Scope* outer) { outerScope_ = outer; }
    // Asked last, for ids that none of the files being built defines.
    void setFallback(std::function<SceneObject*(std::string_view)> f) { fallback_ = std::move(f); }

private:
    // One component entry whose fields wait until all objects exist. A component has several when
    // a template creates it and the files using the template change it.
    struct Pending {
        // Becomes null if the component goes away before its fields are set; such entries are
        // skipped.
        Ref<Behaviour> component;
        const TypeInfo* type;
        // The whole entry, including its "type". It points into the description, which must live
        // until the fields have been applied.
        const Json* fields;
        const Scope* scope;
        size_t file;  // in files_
        std::string path;
        bool superseded = false;  // a later entry sets the same component
    };

    // Returns null so that make() can record a problem and leave in one statement.
    SceneObject* failObject(std::string_view expected, const Json& found) {
        ctx_.fail(expected, found);
        return nullptr;
    }
    SceneObject* failText(std::string_view expected, std::string_view found) {
        ctx_.failText(expected, found);
        return nullptr;
    }

    // The file being read, kept for the fields set once every object exists: most components of a
    // build share one file, which is then copied once rather than once for each.
    size_t currentFile() {
        // Only the last entry is compared, so the order A, B, A stores three. Callers keep the
        // index and not a reference, because the strings move when the vector grows.
        if (files_.empty() || files_.back() != ctx_.file) files_.push_back(ctx_.file);
        return files_.size() - 1;
    }

    SceneObject* makeFromTemplate(const Json& named, SceneObject* parent, const std::string& path,
                                  const std::string& parentPath) {
        ctx_.objectPath = path;
        if (!named.is_string()) return failObject("the name of a template", named);
        const std::string& tname = named.get_ref<const std::string&>();
        std::shared_ptr<Template> t = content_.findTemplate(tname);
        if (!t) return failText("the name of a template in templates/", "\"" + tname + "\"");
        // The stack holds the templates being expanded right now. Using one twice side by side is
        // fine, as the first has been popped by then. A that includes B that includes A is refused
        // with the chain "A -> B -> A".
        if (std::find(templateStack_.begin(), templateStack_.end(), tname) != templateStack_.end()) {
            std::string chain;
            for (const auto& n : templateStack_)
                chain += n + " -> ";
            // Named by the template that holds the include, not by the scene path that reached it,
            // so that every scene using it meets the same line and a check reports it once.
            ctx_.objectPath = templateStack_.back();
            return failText("a template that does not include itself", chain + tname);
        }
        templateStack_.push_back(tname);
        // Problems inside the template are reported against its own file; the user's file name is
        // moved aside and put back below.
        std::string file = std::move(ctx_.file);
        ctx_.file = t->file.string();
        // A template's ids are its own.
        Scope& scope = *templateScopes_.emplace_back(std::make_unique<Scope>());
        // Gets the parent's path, since make() adds the object's name itself.
        SceneObject* root = make(t->description, parent, scope, parentPath);
        ctx_.file = std::move(file);
        templateStack_.pop_back();
        return root;
    }

    static std::string pathOf(const SceneObject& o) {
        std::string path = o.name();
        for (const SceneObject* p = o.parent(); p; p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }

    // Stops at the first bad value, keeping those already set. The field name stays in the context
    // on that path, so callers must reset it before reporting something else.
    bool applyProperties(SceneObject& o, const ObjectFields& f) {
        if (f.tag) {
            if (!f.tag->is_string()) return ctx_.fail("a text for tag", *f.tag);
            o.setTag(f.tag->get<std::string>());
        }
        if (f.layer) {
            const Json& l = *f.layer;
            if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
                return ctx_.fail("a layer from 0 to 31", l);
            o.setLayer(l.get<int>());
        }
        if (f.active) {
            if (!f.active->is_boolean()) return ctx_.fail("true or false for active", *f.active);
            o.setActive(f.active->get<bool>());
        }
        glm::vec3 v;
        if (f.position) {
            ctx_.field = "position";
            if (!Codec<glm::vec3>::read(v, *f.position, ctx_)) return false;
            // The pose is relative to the parent, as the setters for local values show.
            o.transform().setLocalPosition(v);
        }
        if (f.rotation) {
            ctx_.field = "rotation";
            if (!Codec<glm::vec3>::read(v, *f.rotation, ctx_)) return false;
            // Read as three plain angles and handed on as angles, without a detour through a
            // quaternion.
            o.transform().setLocalEulerAngles(v);
        }
        if (f.scale) {
            ctx_.field = "scale";
            if (!Codec<glm::vec3>::read(v, *f.scale, ctx_)) return false;
            o.transform().setLocalScale(v);
        }
        ctx_.field.clear();
        return true;
    }

    // Turns each entry of the list into either a new component or a change to an existing one, and
    // queues its fields. Bad entries are recorded and passed over.
    bool addComponents(SceneObject& o, const Json& list, Scope& scope, const std::string& path) {
        if (!list.is_array()) return ctx_.fail("a list of components", list);
        // A member reused to spare an allocation for each object. It is cleared first, because
        // claims count within one list only.
        std::vector<Behaviour*>& claimed = claimed_;  // a handful at most
        claimed.clear();
        bool ok = true;
        for (const Json& c : list) {
            ctx_.field.clear();
            // For anything but an object, the end iterator stands for "no type", so one test
            // covers both mistakes.
            auto typeName = c.is_object() ? c.find("type") : c.end();
            if (typeName == c.end() || !typeName->is_string()) {
                ok = ctx_.fail("a component {\"type\": \"Name\", ...}", c);
                continue;
            }
            const std::string& tname = typeName->get_ref<const std::string&>();
            const TypeInfo* type = registry_.find(tname);
            // Records share the registry with components but cannot be attached, nor can a type
            // without a create function.
            if (!type || type->isRecord || !type->create) {
                ok = ctx_.failText("a registered component type",
                                   "\"" + tname + "\"" + nearestNameHint(tname, registry_.componentNames()));
                continue;
            }
            // On a template's object, an entry of a type it already has changes that component.
            Behaviour* target = nullptr;
            // A component already claimed by this list is passed over. With one T from the
            // template and two T entries here, the first entry changes the template's T and the
            // second attaches another; on a fresh object two entries give two components.
            for (const auto& existing : o.components())
                if (registry_.typeOf(*existing) == type &&
                    std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end()) {
                    target = existing.get();
                    break;
                }
            if (target) {
                // Searched from the end and marked once: earlier entries for this component were
                // marked when they were replaced, so at most one entry per component stays
                // current.
                for (auto p = pending_.rbegin(); p != pending_.rend(); ++p)
                    if (p->component.get() == target && !p->superseded) {
                        p->superseded = true;
                        break;
                    }
            } else {
                // Attached now but left at its defaults until applyFields(), so that references to
                // it can already be resolved.
                target = o.attach(type->create(), type->traits);
            }
            claimed.push_back(target);
            // The scope is that of the file holding the entry, so an override in a scene refers to
            // the scene's ids even though the component came from a template.
            pending_.push_back({target, type, &c, &scope, currentFile(), path});
        }
        return ok;
    }

    // Each key is a child's path below the template's root, and its value holds the changes to
    // that child. A bad entry is recorded and the others are still applied.
    bool applyOverrides(SceneObject& root, const Json& overrides, Scope& scope, const std::string& path) {
        if (!overrides.is_object()) return ctx_.fail("an object of child paths to changes", overrides);
        bool ok = true;
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            ctx_.objectPath = path;
            Transform* t = root.transform().find(it.key());
            if (!t) {
                ok = ctx_.failText("the path of a child of the template", "\"" + it.key() + "\"");
                continue;
            }
            const Json& change = it.value();
            if (!change.is_object()) {
                ok = ctx_.fail("an object of changes", change);
                continue;
            }
            ObjectFields f;
            bool known = true;
            for (auto k = change.begin(); k != change.end(); ++k) {
                const Json* ObjectFields::*slot = slotOf(k.key());
                // These three make sense only when an object is created, so they are refused for
                // one that already exists.
                if (!slot || slot == &ObjectFields::templateName || slot == &ObjectFields::id ||
                    slot == &ObjectFields::overrides)
                    known =
                        ctx_.failText("a change of name, tag, layer, active, pose, components or children",
                                      "\"" + k.key() + "\"");
                else
                    f.*slot = &k.value();
            }
            // One refused key drops the whole change for this child, after every bad key in it has
            // been reported.
            if (!known) {
                ok = false;
                continue;
            }
            std::string childPath = path + "/" + it.key();
            ctx_.objectPath = childPath;
            SceneObject& child = t->object();
            if (f.name) {
                if (!f.name->is_string())
                    ok = ctx_.fail("a text for name", *f.name);
                else
                    child.setName(f.name->get<std::string>());
            }
            // The call stands left of && here and in the steps below, so that an earlier failure
            // does not keep it from running.
            ok = applyProperties(child, f) && ok;
            if (f.components) ok = addComponents(child, *f.components, scope, childPath) && ok;
            if (f.children) {
                if (!f.children->is_array()) {
                    ok = ctx_.fail("a list of child objects", *f.children);
                } else {
                    for (const Json& kid : *f.children)
                        ok = make(kid, &child, scope, childPath) != nullptr && ok;
                }
            }
        }
        return ok;
    }

    const Content& content_;
    const Registry& registry_;
    Scene& scene_;
    LoadContext& ctx_;
    // The order counts: applyFields() lets later entries overwrite earlier ones, and
    // addComponents() looks for the latest from the end.
    std::vector<Pending> pending_;
    std::vector<Behaviour*> claimed_;  // addComponents' own, kept from object to object
    std::vector<std::string> files_;   // the files components were gathered from, each kept once in a row
    // The names of the templates being expanded, outermost first.
    std::vector<std::string> templateStack_;
    std::vector<std::unique_ptr<Scope>> templateScopes_;  // where components point to them
    const Scope* outerScope_ = nullptr;
    std::function<SceneObject*(std::string_view)> fallback_;
};

// Builds a scene description into the scene; its problems go to ctx. With keep false the build is
// checked and removed. A template checked on its own may leave required fields for its scene. A
// kept build calls beforeWake once everything is made and checked, before anything wakes.
bool buildInto(const Content& content, const Registry& registry, Scene& scene, const Json& doc,
               LoadContext& ctx, bool keep, bool checkRequired,
               const std::function<void()>& beforeWake = {}) {
    // Each way out below must reach discardBuild() or endBuild(), so that the scene does not stay
    // in the middle of a build.
    scene.beginBuild();
    Builder builder(content, registry, scene, ctx);
    Builder::Scope ids;
    // The scene's ids are the outer scope, so a component inside a template can refer to an object
    // of the scene that uses it.
    builder.setOuterScope(&ids);
    bool ok = true;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.fail("a scene {\"objects\": [...]}",
                 doc.is_object() ? Json("an object without a list of objects") : doc);
        ok = false;
    }
    // An unknown field is recorded but leaves ok true, so the objects are still built and checked.
    // The test of ctx.ok() below then refuses the build.
    if (ok)
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "comment")
                ctx.failText("a scene field (objects, comment)", "\"" + it.key() + "\"");
    if (ok) {
        // All objects first, then all fields: a field may name an object that stands later in the
        // file.
        for (const Json& o : doc["objects"])
            builder.make(o, nullptr, ids, "");
        builder.applyFields(checkRequired);
    }
    // What make() and applyFields() return is not looked at; the problems gathered in the context
    // decide.
    ok = ctx.ok();
    if (!ok || !keep) {
        scene.discardBuild();
        // For a check this may well be true: the build had no problems and was removed because it
        // was not to be kept.
        return ok;
    }
    // Reached only by a build that is kept, so the callback does not run for a refused one.
    if (beforeWake) beforeWake();
    // Done before endBuild(), so objects can be found by id as soon as anything wakes. The ids
    // inside templates are not entered.
    for (auto& [id, object] : ids)
        scene.setId(id, object);
    scene.endBuild();
    return true;
}

}  // namespace

// Reads build.json, then the catalogue, then the templates. Each part is tried even if an earlier
// one failed, and problems are kept in errors_ for check() to report. The content object exists
// either way, with what could be read.
Content::Content(fs::path dir, const Registry& registry, std::shared_ptr<ParsedFiles> files)
    : dir_(std::move(dir)),
      registry_(registry),
      files_(files ? std::move(files) : std::make_shared<ParsedFiles>()) {
    // No directory means empty content without any error.
    if (dir_.empty()) return;
    std::string error;
    if (auto build = files_->read(dir_ / "build.json", error)) {
        // Anything but an object with "scenes" becomes a null value, so the list test below covers
        // all wrong shapes at once.
        const Json& scenes = build->is_object() && build->contains("scenes") ? (*build)["scenes"] : Json();
        if (!scenes.is_array()) {
            errors_.push_back((dir_ / "build.json").string() + ": expected {\"scenes\": [names]}, found " +
                              LoadContext::describe(*build));
        } else {
            for (const Json& s : scenes) {
                // These names become file names below, so a name with a problem does not enter the
                // build order.
                if (s.is_string() && !limits::nameProblem(s.get_ref<const std::string&>()).empty())
                    errors_.push_back((dir_ / "build.json").string() + ": " +
                                      limits::nameProblem(s.get_ref<const std::string&>()));
                else if (s.is_string())
                    buildOrder_.push_back(s.get<std::string>());
                else
                    errors_.push_back((dir_ / "build.json").string() + ": expected a scene name, found " +
                                      LoadContext::describe(s));
            }
            // Kept in step with buildOrder_: sceneFile() uses an index found in the one to read
            // the other.
            for (const std::string& name : buildOrder_)
                sceneFiles_.push_back(dir_ / "scenes" / (name + ".json"));
        }
    } else {
        errors_.push_back(error);
    }

    fs::path catalogue = dir_ / "assets.json";
    // A missing catalogue is no error at this point; a full check() reports it.
    if (fs::exists(catalogue)) {
        error.clear();
        if (auto assets = files_->read(catalogue, error)) {
            LoadContext ctx = LoadContext::make(*this, registry_, nullptr, catalogue.string());
            readCatalogue(*assets, ctx);
            for (const ContentProblem& p : ctx.problems())
                errors_.push_back(p.line());
        } else {
            errors_.push_back(error);
        }
    }

    fs::path templates = dir_ / "templates";
    if (fs::is_directory(templates)) {
        std::vector<fs::path> templateFiles;
        for (const auto& entry : fs::directory_iterator(templates))
            if (entry.path().extension() == ".json") templateFiles.push_back(entry.path());
        // A directory is listed in no particular order, so sorting keeps the order of errors the
        // same from run to run.
        std::sort(templateFiles.begin(), templateFiles.end());
        for (const fs::path& f : templateFiles) {
            error.clear();
            auto doc = files_->read(f, error);
            // A template that cannot be read is not added to the assets; templateNames() relies on
            // that to leave it out.
            if (!doc) {
                errors_.push_back(error);
                continue;
            }
            auto t = std::make_shared<Template>();
            // A template is named after its file: templates/lamp.json is "lamp".
            t->setName(f.stem().string());
            t->description = *doc;
            t->file = f;
            assets_.add(Template::kKind, std::move(t));
        }
    }
}

// Kinds are read in the order they were registered, so that a material can name a texture.
void Content::readCatalogue(const Json& assets, LoadContext& ctx) {
    if (!assets.is_object()) {
        ctx.fail("an object of asset kinds", assets);
        return;
    }
    // Unknown kinds are only reported; the known ones are still read below.
    for (auto kind = assets.begin(); kind != assets.end(); ++kind)
        if (!registry_.assetKinds().contains(kind.key()))
            ctx.failText("a known asset kind",
                         "\"" + kind.key() + "\"" + nearestNameHint(kind.key(), registry_.assetKindOrder()));
    for (const std::string& key : registry_.assetKindOrder()) {
        if (!assets.contains(key)) continue;
        const Json& entries = assets[key];
        // Dereferenced without a test, so each key in assetKindOrder() must also be in
        // assetKinds().
        const AssetParser& parser = registry_.assetKinds().find(key)->second;
        auto add = [&](const std::string& name, const Json& data) {
            ctx.objectPath = key + "/" + name;
            // The count tells whether the parser explained its failure itself. The general message
            // is added only when it returned null without recording a problem.
            size_t before = ctx.problems().size();
            std::shared_ptr<Asset> a = parser(data, ctx);
            if (!a) {
                if (ctx.problems().size() == before)
                    ctx.failText("a valid entry", LoadContext::describe(data));
                return false;
            }
            a->setName(name);
            // Added at once, so that entries and kinds read later can find it by name.
            assets_.add(key, std::move(a));
            return true;
        };
        if (entries.is_array()) {
            for (const Json& n : entries) {
                if (!n.is_string()) {
                    ctx.objectPath = key;
                    ctx.fail("an asset name", n);
                    continue;
                }
                // In the list form there is nothing but a name, so the parser gets an empty
                // object, the same as an entry {"name": {}}.
                add(n.get<std::string>(), Json::object());
            }
        } else if (entries.is_object()) {
            for (auto e = entries.begin(); e != entries.end(); ++e)
                add(e.key(), e.value());
        } else {
            ctx.objectPath = key;
            ctx.fail("a list of names or an object of entries", entries);
        }
    }
}

// Counts from 0 and gives -1 for a scene that is not in the build order. If a name is listed
// twice, the first place counts.
int Content::buildIndexOf(const std::string& scene) const {
    auto it = std::find(buildOrder_.begin(), buildOrder_.end(), scene);
    return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

std::shared_ptr<Template> Content::findTemplate(const std::string& name) const {
    return assets_.find<Template>(name);
}

std::optional<Json> Content::parseText(std::string_view text, const std::string& file, std::string& error) {
    // The limits are tested before the parser sees the text.
    if (std::string problem = limits::contentTextProblem(text); !problem.empty()) {
        error = file + ": " + problem;
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, ..." or
        // "[json.exception.out_of_range.406] number overflow parsing '1e999'".
        std::string what = e.what();
        size_t at = what.find("] ");
        error = file + ": expected well-formed JSON, found " +
                (e.id == 406 ? "a number too large for a double (" : "a syntax error (") +
                (at == std::string::npos ? what : what.substr(at + 2)) + ")";
        return std::nullopt;
    }
}

// The files of the scenes in the build order are named once, when the build order is read: making a
// path parses it into its parts, and every load and restart asks for one.
fs::path Content::sceneFile(const std::string& name) const {
    if (int i = buildIndexOf(name); i >= 0) return sceneFiles_[static_cast<size_t>(i)];
    // A scene outside the build order still has a path, so it can be read even though build.json
    // does not list it.
    return dir_ / "scenes" / (name + ".json");
}

// Gives null and fills error when the file cannot be read. The document is shared and const, so a
// build must not change it.
std::shared_ptr<const Json> Content::readScene(const std::string& name, std::string& error) const {
    return files_->read(sceneFile(name), error);
}

bool Content::buildScene(Scene& scene, const Json& doc, const std::string& name, std::string& error,
                         const std::function<void()>& beforeWake) const {
    LoadContext ctx = LoadContext::make(*this, registry_, &scene, sceneFile(name).string());
    // Keeps the build and demands the required fields. On failure buildInto has already removed
    // what it made, so only the error is left to pass on.
    if (buildInto(*this, registry_, scene, doc, ctx, true, true, beforeWake)) return true;
    error = ctx.error();
    return false;
}

SceneObject* Content::instantiate(const Template& t, Scene& scene, SceneObject* parent, glm::vec3 position,
                                  glm::quat rotation) const {
    return instantiateAt(t, scene, parent, &position, &rotation);
}

SceneObject* Content::instantiate(const Template& t, Scene& scene, SceneObject* parent) const {
    // Null pointers mean that the template's own pose stays, which a zero position could not
    // express.
    return instantiateAt(t, scene, parent, nullptr, nullptr);
}

SceneObject* Content::instantiateAt(const Template& t, Scene& scene, SceneObject* parent,
                                    const glm::vec3* position, const glm::quat* rotation) const {
    LoadContext ctx = LoadContext::make(*this, registry_, &scene, t.file.string());
    scene.beginBuild();
    Builder builder(*this, registry_, scene, ctx);
    // Serves the ids of this one copy and is dropped on return, so several copies of a template
    // can live in a scene without their ids clashing.
    Builder::Scope ids;
    // A reference that the template itself does not define is looked up in the scene it is put
    // into.
    builder.setFallback([&scene](std::string_view id) { return scene.byId(id); });
    SceneObject* root = builder.make(t.description, parent, ids, parent ? parent->name() : "");
    // Called without the check for required fields, so a field left empty does not refuse the
    // copy.
    if (root) builder.applyFields();
    // A root can exist although some part of it failed, so the problems are tested as well. Either
    // way the whole copy is removed.
    if (!root || !ctx.ok()) {
        log::error(ctx.error());
        scene.discardBuild();
        return nullptr;
    }
    // Set after the description has been applied, replacing the template's own pose, and before
    // endBuild(), so nothing wakes at the old place.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    scene.endBuild();
    return root;
}

std::vector<std::string> Content::validate() const {
    std::vector<std::string> lines;
    for (const ContentProblem& p : check())
        lines.push_back(p.line());
    return lines;
}

// Builds each scene and template into a scratch scene and collects the problems without keeping
// anything. With a path given, the findings about the content as a whole are left out and only
// that file is built.
std::vector<ContentProblem> Content::check(const fs::path& only) const {
    std::vector<ContentProblem> problems;
    std::set<std::string> seen;  // a template's problem is met again by every scene that uses it
    auto report = [&](const ContentProblem& p) {
        // insert() tells whether the line is new, so a repeated problem is kept once, at its first
        // place.
        if (seen.insert(p.line()).second) problems.push_back(p);
    };
    auto reportLine = [&](const fs::path& file, std::string message) {
        report({file.string(), "", "", std::move(message)});
    };
    std::error_code ec;
    // Compares the files themselves and not the spelling of the paths, so a relative and an
    // absolute path match. The error code keeps a missing file from throwing.
    auto selected = [&](const fs::path& f) { return only.empty() || fs::equivalent(f, only, ec); };

    if (only.empty()) {
        // These lines already begin with their file, so the other parts stay empty.
        for (const std::string& e : errors_)
            report({"", "", "", e});
        if (!fs::exists(dir_ / "assets.json"))
            reportLine(
                dir_ / "assets.json",
                "expected the asset catalogue, found no file ({} will do while nothing names an asset)");
    }
    Runtime scratch;  // a scene to build into; nothing wakes, everything is removed again
    fs::path scenes = dir_ / "scenes";
    std::vector<fs::path> files;
    if (fs::is_directory(scenes))
        for (const auto& entry : fs::directory_iterator(scenes))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (only.empty())
        for (const std::string& name : buildOrder_)
            if (!fs::exists(scenes / (name + ".json")))
                reportLine(dir_ / "build.json",
                           "expected a scene file for \"" + name + "\", found none in scenes/");
    for (const fs::path& f : files) {
        if (!selected(f)) continue;
        // Reported, but the scene is still built and checked below.
        if (buildIndexOf(f.stem().string()) < 0)
            reportLine(
                f, "expected the scene to be listed in build.json, found it missing (no route can load it)");
        std::string error;
        auto doc = files_->read(f, error);
        if (!doc) {
            report({"", "", "", error});
            continue;
        }
        LoadContext ctx = LoadContext::make(*this, registry_, &scratch.scene(), f.string());
        // The same scratch scene serves every file, which works because keep is false and each
        // build is removed again.
        buildInto(*this, registry_, scratch.scene(), *doc, ctx, false, true);
        for (const ContentProblem& p : ctx.problems())
            report(p);
    }
    for (const auto& name : templateNames()) {
        std::shared_ptr<Template> t = findTemplate(name);
        if (!selected(t->file)) continue;
        // Wraps the template in a scene of one object, {"objects": [{"template": "lamp"}]} for
        // "lamp", so it takes the same path as when a real scene uses it.
        Json doc = {{"objects", Json::array({Json{{"template", name}}})}};
        LoadContext ctx = LoadContext::make(*this, registry_, &scratch.scene(), t->file.string());
        // Required fields are not demanded here, as the scene using the template may fill them.
        buildInto(*this, registry_, scratch.scene(), doc, ctx, false, false);
        for (const ContentProblem& p : ctx.problems())
            report(p);
    }
    return problems;
}

std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> names;
    fs::path templates = dir_ / "templates";
    if (!fs::is_directory(templates)) return names;
    for (const auto& entry : fs::directory_iterator(templates))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    // Drops files that did not load as templates, so check() can use findTemplate() on each name
    // without testing for null.
    std::erase_if(names, [this](const std::string& n) { return !findTemplate(n); });
    return names;
}

}  // namespace ws
