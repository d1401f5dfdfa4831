// Where the loader is while it reads content, how it resolves "#id" references and assets, and the
// problems it found. An error reads: FILE: OBJECT PATH: Component.field: expected WHAT, found WHAT.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace ws {

class Assets;
class Content;
class Registry;
class Scene;
class SceneObject;

// One problem of a content file, where it is and what was wrong ("expected WHAT, found WHAT").
struct ContentProblem {
    std::string file;
    std::string object;
    std::string field;
    std::string message;
    std::string line() const;  // FILE: OBJECT PATH: Component.field: expected WHAT, found WHAT
};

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

    // Every context starts here: the content's assets (and files below its folder), the types and,
    // when there is one, the scene being built. "#id" resolves only where the caller says how.
    static LoadContext make(const Content& content, const Registry& types, Scene* scene, std::string file);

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

}  // namespace ws
