// The runtime's render model, without drawing: the shader catalogue, textures, sprites, meshes,
// materials, cameras and the renderers that carry materials.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"

namespace ws {

// A shader of the built-in set, found by name. "Unlit/Transparent Colored" is the unlit,
// transparent colour shader that night vision gives the animals: its colour shows through,
// untouched by light.
class Shader {
public:
    std::string name;
    bool lit = true;
    bool transparent = false;
    bool textured = true;

    static const Shader* find(std::string_view name);  // null for a name not in the set
    static const std::vector<Shader>& all();
};

class Texture : public Asset {
public:
    static constexpr const char* kKind = "textures";
    int width = 0;  // in pixels; 0 when the catalogue does not say
    int height = 0;
    std::filesystem::path file;  // the picture, an image under the content folder; empty: none
};

class Sprite : public Asset {
public:
    static constexpr const char* kKind = "sprites";
    std::shared_ptr<Texture> texture;  // may be empty
};

// The corners of an axis-aligned box, for culling.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Triangles ready to draw, built once by the loader and shared by every renderer that names the
// mesh: one position and normal per vertex, three indices per triangle (counter-clockwise seen
// from the front), and a colour per vertex when the mesh has its own colours (else empty). A mesh
// named without geometry is empty.
class Mesh : public Asset {
public:
    static constexpr const char* kKind = "meshes";
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    Bounds bounds;  // of the positions, in the object's own space

    // A run of triangles that lie close together, so that a renderer can leave out the runs it
    // does not see: a terrain is a grid of them. A part may also have a coarse run, the same
    // ground in fewer triangles for far away, whose rim matches its neighbours' at either level.
    struct Part {
        std::uint32_t firstIndex = 0, indexCount = 0;
        std::uint32_t coarseFirstIndex = 0, coarseIndexCount = 0;  // none when the count is 0
        Bounds bounds;
    };
    // Empty for a mesh drawn whole. In the order of the indices: the parts' runs cover them, then
    // their coarse runs follow, in the same order.
    std::vector<Part> parts;
};

// A shader with its textures (by property name, "_MainTex" the main one, each with its tiling and
// offset) and colour. The catalogue's materials are shared by every renderer that names them.
class Material : public Asset {
public:
    static constexpr const char* kKind = "materials";
    static constexpr const char* kMainTexture = "_MainTex";

    glm::vec4 color{1.0f};

    Material();
    const Shader& shader() const { return *shader_; }
    // Null is refused (logged) and the shader stays.
    void setShader(const Shader* shader);

    std::shared_ptr<Texture> texture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    glm::vec2 textureScale(std::string_view property) const;  // the tiling; (1, 1) unless set
    void setTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 textureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, glm::vec2 offset);

    std::shared_ptr<Texture> mainTexture() const { return texture(kMainTexture); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTexture, std::move(t)); }
    glm::vec2 mainTextureScale() const { return textureScale(kMainTexture); }
    void setMainTextureScale(glm::vec2 scale) { setTextureScale(kMainTexture, scale); }

private:
    struct Slot {
        std::shared_ptr<Texture> texture;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    Slot& slot(std::string_view property);
    const Slot* find(std::string_view property) const;

    const Shader* shader_;
    std::map<std::string, Slot, std::less<>> slots_;
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, in degrees

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main(const Scene& scene);
    // The camera the world is seen and heard through: the main camera, or while none is on, the
    // first enabled camera on an active object, such as the bullet camera that takes over from the
    // hunter's eye for the finishing shot.
    static Camera* seeing(const Scene& scene);
};

// The light and air a world is drawn in; the defaults are a clear morning.
struct Sky {
    glm::vec3 sunColor{0.95f, 0.9f, 0.8f};
    glm::vec3 skyAmbient{0.55f, 0.6f, 0.7f};       // light from above on faces turned up
    glm::vec3 groundAmbient{0.32f, 0.29f, 0.25f};  // light thrown back on faces turned down
    glm::vec3 zenith{0.25f, 0.45f, 0.8f};
    glm::vec3 horizon{0.7f, 0.8f, 0.9f};   // the fog takes its colour
    glm::vec3 ground{0.35f, 0.33f, 0.3f};  // the sky below the horizon
    float fogDensity = 0.004f;             // per metre
};

// A world's own light in place of the morning's, such as a night hunt's moon and dark air. The
// first one on an active object counts, so a mission's level root brings its light with it.
class WorldLight : public Behaviour {
public:
    Sky sky;

    // The light of the scene as it stands: the morning's when no world light is active.
    static Sky of(const Scene& scene);
};

// What mesh renderers and skinned mesh renderers share: their materials.
class Renderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> materials;

    // This renderer's own copy of its first material, made on first use, so that changing it
    // changes no other renderer. Null when it has no material.
    std::shared_ptr<Material> material();
    // The first material as it is, shared with whoever else uses it (after material(), the copy).
    std::shared_ptr<Material> sharedMaterial() const;
    // Uses m as it is, shared; a later material() copies it again.
    void setSharedMaterial(std::shared_ptr<Material> m);

private:
    std::shared_ptr<Material> ownCopy_;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;  // may be empty: nothing to draw
};

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace ws
