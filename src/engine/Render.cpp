// The shader catalogue, materials with their texture slots, the main camera and renderers' own
// copies of their materials.
#include "engine/Render.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace ws {

// ---- Shaders ------------------------------------------------------------------------------------

const std::vector<Shader>& Shader::all() {
    // Each: name, lit, transparent, textured.
    static const std::vector<Shader> set = {{"Standard", true, false, true},
                                            {"Mobile/Diffuse", true, false, true},
                                            {"Mobile/Bumped Diffuse", true, false, true},
                                            {"Unlit/Color", false, false, false},
                                            {"Unlit/Texture", false, false, true},
                                            {"Unlit/Transparent", false, true, true},
                                            {"Unlit/Transparent Colored", false, true, true},
                                            {"Sprites/Default", false, true, true},
                                            {"UI/Default", false, true, true}};
    return set;
}

// The match is exact, case included. The pointer goes into a static list that is not changed after
// it is built, so a material can hold it without owning it.
const Shader* Shader::find(std::string_view name) {
    for (const Shader& s : all())
        if (s.name == name) return &s;
    return nullptr;
}

// ---- Materials ----------------------------------------------------------------------------------

Material::Material() : shader_(Shader::find("Standard")) {}

// Refusing null keeps shader_ always set after construction, which shader() relies on when it
// dereferences the pointer unchecked.
void Material::setShader(const Shader* shader) {
    if (!shader) {
        log::warn("The material \"" + name() + "\" was given no shader; it keeps \"" + shader_->name + "\"");
        return;
    }
    shader_ = shader;
}

// The write side: the first setter to name a property makes its slot, and the fields not set keep
// their defaults. Setting only an offset on "_MainTex" thus leaves a slot with no texture and a
// scale of (1, 1).
Material::Slot& Material::slot(std::string_view property) {
    auto it = slots_.find(property);
    if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
    return it->second;
}

// The read side: a lookup never adds a slot, so the getters supply the same defaults themselves
// when this returns null.
const Material::Slot* Material::find(std::string_view property) const {
    auto it = slots_.find(property);
    return it == slots_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    const Slot* s = find(property);
    return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    slot(property).texture = std::move(texture);
}

glm::vec2 Material::textureScale(std::string_view property) const {
    const Slot* s = find(property);
    return s ? s->scale : glm::vec2(1.0f);
}

void Material::setTextureScale(std::string_view property, glm::vec2 scale) {
    slot(property).scale = scale;
}

glm::vec2 Material::textureOffset(std::string_view property) const {
    const Slot* s = find(property);
    return s ? s->offset : glm::vec2(0.0f);
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    slot(property).offset = offset;
}

// ---- Camera and renderers -----------------------------------------------------------------------

Camera* Camera::main(const Scene& scene) {
    for (const auto& o : scene.objects()) {
        // A destroyed object stays in the list until the scene's sweep, so it has to be passed
        // over here.
        if (o->destroyRequested() || !o->compareTag("MainCamera") || !o->activeInHierarchy()) continue;
        for (Camera* c : o->getComponents<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

// The tag counts only in the first pass; the fallback takes a camera on an untagged object too.
Camera* Camera::seeing(const Scene& scene) {
    if (Camera* main = Camera::main(scene)) return main;
    for (Camera* c : scene.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && !c->gameObject().destroyRequested()) return c;
    return nullptr;
}

// The sky is returned by value, so a later change to the light shows only when this is called
// again.
Sky WorldLight::of(const Scene& scene) {
    for (const WorldLight* light : scene.findObjectsOfType<WorldLight>())
        if (light->isActiveAndEnabled()) return light->sky;
    return {};
}

std::shared_ptr<Material> Renderer::material() {
    if (materials.empty() || !materials[0]) return nullptr;
    // Pointers are compared, not contents. The first call copies the shared material and puts the
    // copy in slot 0; the second finds it there and returns it unchanged. After
    // setSharedMaterial(m) slot 0 differs again, so the next call copies m and lets go of the
    // earlier copy.
    if (materials[0] != ownCopy_) {
        // The copy has its own colour and slots, but its slots point to the same textures.
        ownCopy_ = std::make_shared<Material>(*materials[0]);
        ownCopy_->setName(materials[0]->name() + " (Instance)");
        materials[0] = ownCopy_;
    }
    return ownCopy_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

// Only the first entry changes. A null m is stored as it is, and material() then returns null.
void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

}  // namespace ws
