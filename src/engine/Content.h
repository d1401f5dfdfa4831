// The level designer's data: scenes (content/scenes/NAME.json), templates
// (content/templates/NAME.json), the build order (content/build.json) and the asset catalogue
// (content/assets.json). docs/scene-format.md describes the format.
#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"

namespace ws {

class Scene;
class LoadContext;
struct ContentProblem;
class SceneObject;
class Registry;

// A template that scenes and spawners instantiate by name.
class Template : public Asset {
public:
    static constexpr const char* kKind = "templates";
    nlohmann::json description;
    std::filesystem::path file;
};

class ParsedFiles;

class Content {
public:
    // Reads the build order, the catalogue and the template list. Problems are kept in errors().
    // Files are parsed through `files` (a fresh set when null): contents made again and again on the
    // same folder share one, and parse only the files that changed.
    Content(std::filesystem::path dir, const Registry& registry,
            std::shared_ptr<ParsedFiles> files = nullptr);

    const std::filesystem::path& dir() const { return dir_; }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int buildIndexOf(const std::string& scene) const;  // -1 when not listed
    const Assets& assets() const { return assets_; }
    std::shared_ptr<Template> findTemplate(const std::string& name) const;
    std::vector<std::string> templateNames() const;
    const std::vector<std::string>& errors() const { return errors_; }

    // Parses the text of a content file named `file`, within the limits of engine/Limits.h.
    // Sets error to one line on failure.
    static std::optional<nlohmann::json> parseText(std::string_view text, const std::string& file,
                                                   std::string& error);
    // Reads and parses a scene file; safe to call from another thread. Sets error on failure and
    // returns null. A scene read before is not parsed again while its file keeps its bytes: a
    // mission played again, or the menu returned to, loads at once.
    std::shared_ptr<const nlohmann::json> readScene(const std::string& name, std::string& error) const;
    // Builds the parsed scene into the scene; every new behaviour wakes when the build closes.
    // Returns false with one error line; the objects made so far are destroyed. beforeWake runs once
    // the whole scene is made, before anything wakes (a load clears the old scene there).
    bool buildScene(Scene& scene, const nlohmann::json& doc, const std::string& name, std::string& error,
                    const std::function<void()>& beforeWake = {}) const;
    // A copy of a template under parent (a root when null), at a world pose.
    SceneObject* instantiate(const Template& t, Scene& scene, SceneObject* parent, glm::vec3 position,
                             glm::quat rotation) const;
    SceneObject* instantiate(const Template& t, Scene& scene, SceneObject* parent = nullptr) const;

    // Checks every scene, template and the catalogue; one line per problem, every problem of
    // every file.
    std::vector<std::string> validate() const;
    // The same problems as records; with `only`, those of that one scene or template file.
    std::vector<ContentProblem> check(const std::filesystem::path& only = {}) const;

private:
    void readCatalogue(const nlohmann::json& assets, LoadContext& ctx);
    std::filesystem::path sceneFile(const std::string& name) const;
    SceneObject* instantiateAt(const Template& t, Scene& scene, SceneObject* parent,
                               const glm::vec3* position, const glm::quat* rotation) const;

    std::filesystem::path dir_;
    const Registry& registry_;
    std::vector<std::string> buildOrder_;
    std::vector<std::filesystem::path> sceneFiles_;  // beside the build order
    Assets assets_;
    std::vector<std::string> errors_;
    std::shared_ptr<ParsedFiles> files_;  // background loads read scenes through it too
};

}  // namespace ws
