// Sorting the scene's mesh renderers into what the frame draws. Opaque meshes seen by the camera are
// grouped by mesh, lighting and winding, so that a forest of one tree is one draw call; their colour
// and model matrix go with each instance.
#include "render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "kit/Weapon.h"
#include "platform/CameraImageFilter.h"
#include "render/Frustum.h"

namespace ws {
namespace {

constexpr float kShadowHalfSize = 40.0f;  // metres either side of the shadow box's middle
constexpr float kShadowAhead = 30.0f;     // the box's middle lies this far in front of the eye
constexpr float kShadowDepth = 400.0f;    // from the sun's side of the box to its far side

// The camera's view: x right, y up, looking along its forward (+z of its object).
glm::mat4 viewOf(const Transform& t) {
    glm::vec3 r = t.right(), u = t.up(), f = t.forward(), e = t.position();
    glm::mat4 v(1.0f);
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z;
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z;
    v[0][2] = -f.x, v[1][2] = -f.y, v[2][2] = -f.z;
    v[3][0] = -glm::dot(r, e), v[3][1] = -glm::dot(u, e), v[3][2] = glm::dot(f, e);
    return v;
}

bool isWater(const MeshRenderer& r, const Material* m) {
    return r.gameObject().compareTag("Water") ||
           (m && m->name().rfind("Water", 0) == 0);  // "Water (Instance)" too
}

bool nightVisionOn(const Camera& camera) {
    const CameraImageFilter* f = camera.gameObject().getComponent<CameraImageFilter>();
    return f && f->applied() && f->filterName == "NightVision";
}

// Batches by key, in the order their first instance was met, so a frame draws in a stable order.
class Batcher {
public:
    void add(const std::shared_ptr<Mesh>& mesh, bool lit, bool mirrored, const DrawInstance& instance) {
        auto key = std::make_tuple(mesh.get(), lit, mirrored);
        auto [at, added] = index_.try_emplace(key, batches_.size());
        if (added) batches_.push_back({mesh, lit, mirrored, {}});
        batches_[at->second].instances.push_back(instance);
    }
    // A mesh in parts keeps a batch for each instance, holding the parts in view.
    void addParts(const std::shared_ptr<Mesh>& mesh, bool lit, bool mirrored, const DrawInstance& instance,
                  std::vector<PartSeen> parts) {
        if (!parts.empty()) batches_.push_back({mesh, lit, mirrored, {instance}, std::move(parts)});
    }
    std::vector<DrawBatch> take() { return std::move(batches_); }

private:
    std::map<std::tuple<const Mesh*, bool, bool>, size_t> index_;
    std::vector<DrawBatch> batches_;
};

// The parts of a mesh, placed by `model`, that the volume may see; those wholly farther from the
// eye than `coarseBeyond` are drawn coarse where they can be.
std::vector<PartSeen> partsSeen(const Mesh& mesh, const glm::mat4& model, float scale, const Frustum& volume,
                                glm::vec3 eye, float coarseBeyond) {
    std::vector<PartSeen> seen;
    for (size_t i = 0; i < mesh.parts.size(); ++i) {
        const Mesh::Part& part = mesh.parts[i];
        glm::vec3 centre = glm::vec3(model * glm::vec4((part.bounds.min + part.bounds.max) * 0.5f, 1.0f));
        float radius = glm::length(part.bounds.max - part.bounds.min) * 0.5f * scale;
        if (!volume.sees(centre, radius)) continue;
        bool far = part.coarseIndexCount > 0 && glm::distance(centre, eye) - radius > coarseBeyond;
        seen.push_back({static_cast<std::uint32_t>(i), far});
    }
    return seen;
}

}  // namespace

int DrawList::instances() const {
    int n = 0;
    for (const std::vector<DrawBatch>* list : {&opaque, &water, &transparent})
        for (const DrawBatch& b : *list)
            n += static_cast<int>(b.instances.size());
    return n;
}

glm::mat4 shadowViewProjection(glm::vec3 eye, glm::vec3 forward, glm::vec3 towardSun, int mapSize) {
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0.0f);
    glm::vec3 middle = eye + ahead * kShadowAhead;
    glm::vec3 sun = glm::normalize(towardSun);
    glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -sun, up);
    // Snap the middle, seen from the sun, to the map's texel grid.
    float texel = 2.0f * kShadowHalfSize / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 m = glm::vec3(view * glm::vec4(middle, 1.0f));
    m.x = std::floor(m.x / texel) * texel;
    m.y = std::floor(m.y / texel) * texel;
    glm::mat4 projection =
        glm::ortho(m.x - kShadowHalfSize, m.x + kShadowHalfSize, m.y - kShadowHalfSize, m.y + kShadowHalfSize,
                   -m.z - kShadowDepth * 0.5f, -m.z + kShadowDepth * 0.5f);
    return projection * view;
}

DrawList collectDrawList(const Scene& scene, float aspect, glm::vec3 towardSun, int shadowMapSize) {
    DrawList list;
    list.sky = WorldLight::of(scene);
    Camera* camera = Camera::seeing(scene);
    if (!camera) return list;
    const Transform& eye = camera->gameObject().transform();
    list.hasCamera = true;
    list.eye = eye.position();
    list.forward = eye.forward();
    list.view = viewOf(eye);
    // The camera's field of view is upright. A window narrower than the canvas shows more above and
    // below, as the canvas does, so the world keeps the width it has at 16:9 and stays in step with
    // the UI over it (the shop's gun between its arrows, the scope's lens over the view).
    constexpr float kCanvasAspect = 16.0f / 9.0f;  // 1280 by 720
    float fieldOfView = glm::radians(camera->fieldOfView);
    if (aspect < kCanvasAspect)
        fieldOfView = 2.0f * std::atan(std::tan(fieldOfView * 0.5f) * kCanvasAspect / aspect);
    list.projection = glm::perspective(fieldOfView, aspect, kNearPlane, kFarPlane);
    list.viewProjection = list.projection * list.view;
    list.nightVision = nightVisionOn(*camera);
    const Frustum view(list.viewProjection);
    const Frustum shadowBox(shadowViewProjection(list.eye, list.forward, towardSun, shadowMapSize));

    Batcher opaque, casters, water;
    struct Far {
        float distance;
        DrawBatch batch;
    };
    std::vector<Far> transparent;
    for (MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
        const Transform& t = r->gameObject().transform();
        glm::mat4 model = t.localToWorld();
        const Bounds& b = r->mesh->bounds;
        glm::vec3 centre = glm::vec3(model * glm::vec4((b.min + b.max) * 0.5f, 1.0f));
        glm::vec3 scales = glm::abs(t.lossyScale());
        float scale = std::max({scales.x, scales.y, scales.z});
        float radius = glm::length(b.max - b.min) * 0.5f * scale;
        bool seen = view.sees(centre, radius);

        std::shared_ptr<Material> m = r->sharedMaterial();
        DrawInstance instance{model, m ? m->color : glm::vec4(1.0f)};
        bool lit = m ? m->shader().lit : true;
        bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        if (isWater(*r, m.get())) {
            if (seen) water.add(r->mesh, lit, mirrored, instance);
        } else if (m && m->shader().transparent) {
            if (seen)
                transparent.push_back(
                    {glm::distance(centre, list.eye), {r->mesh, lit, mirrored, {instance}}});
        } else if (!r->mesh->parts.empty()) {
            // Shadows fall only near the eye, so their casters are never coarse.
            if (seen)
                opaque.addParts(r->mesh, lit, mirrored, instance,
                                partsSeen(*r->mesh, model, scale, view, list.eye, kCoarseBeyond));
            if (lit && shadowBox.sees(centre, radius))
                casters.addParts(r->mesh, lit, mirrored, instance,
                                 partsSeen(*r->mesh, model, scale, shadowBox, list.eye, kFarPlane));
        } else {
            if (seen) opaque.add(r->mesh, lit, mirrored, instance);
            if (lit && shadowBox.sees(centre, radius)) casters.add(r->mesh, lit, mirrored, instance);
        }
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Far& a, const Far& b) { return a.distance > b.distance; });
    for (Far& f : transparent)
        list.transparent.push_back(std::move(f.batch));
    list.opaque = opaque.take();
    list.casters = casters.take();
    list.water = water.take();

    // The kit shows a weapon's muzzle flash for a moment after each shot.
    for (Weapon* w : scene.findObjectsOfType<Weapon>()) {
        if (!w->isActiveAndEnabled() || !w->muzzleFlash) continue;
        const Renderer* flash = w->muzzleFlash->getComponent<Renderer>();
        if (flash && flash->isActiveAndEnabled())
            list.flashes.push_back(w->muzzleFlash->transform().position());
    }
    return list;
}

}  // namespace ws
