// The physics components (colliders, rigid bodies, the character controller) and the Physics facade.
// The components say when they enter and leave the world; PhysicsWorld.cpp keeps Bullet in step.
#include "engine/Physics.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

constexpr float kSmallest = 1e-4f;  // no shape is thinner than this

PhysicsWorldImpl& worldOf(const Behaviour& b) {
    return b.runtime().physics().impl();
}

// The sign is dropped, so a mirrored object with a scale of -2 gets the same shape as one with 2,
// and a size or scale of 0 gives kSmallest instead of an empty shape.
float positive(float v) {
    return std::max(std::fabs(v), kSmallest);
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet's default margin of 0.04 would round off small boxes; keep it a fraction of the box.
void fitMargin(btConvexInternalShape& shape, float smallestHalf) {
    // The margin follows the thinnest side: a half extent of 0.05 gets 0.01, and from 0.2 upwards
    // it stays at 0.04.
    shape.setMargin(std::min(0.04f, 0.2f * smallestHalf));
}

// The height field keeps a pointer to its heights; this shape owns them so that they live as long.
struct HeightData {
    std::vector<float> heights;
};

// The order of the bases matters: HeightData comes first, so the heights are in place before
// Bullet's constructor takes their address, and they go only after Bullet's part is destroyed. As
// a plain member they would be built after the base that points at them.
class TerrainShape : private HeightData, public btHeightfieldTerrainShape {
public:
    // The 1 makes Y the up axis. The false leaves the diagonal of each cell unflipped, which is
    // the split that heightAt() computes with; change one and the other has to follow.
    TerrainShape(std::vector<float> h, int columns, int rows, float minHeight, float maxHeight)
        : HeightData{std::move(h)},
          btHeightfieldTerrainShape(columns, rows, heights.data(), minHeight, maxHeight, 1, false) {}
};

}  // namespace

// ---- Collider ---------------------------------------------------------------------------------

Collider::~Collider() {
    if (world_) world_->colliderDestroyed(*this);
}

void Collider::onEnable() {
    worldOf(*this).addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

// A disabled body does not end the search: the walk goes on through the parents, so with a child's
// body switched off the answer becomes the next enabled one above it.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->object().getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Outside the world there is no shape to replace, and makeShape() reads the fields as they are
// when it is called.
void Collider::refresh() {
    if (world_ && body_) world_->refreshCollider(*this);
}

// One flag serves the whole collider, so a second, different problem on it is not logged. The flag
// is mutable because the const makeShape() methods report through here.
void Collider::reportOnce(const std::string& problem) const {
    if (reported_) return;
    reported_ = true;
    log::error("Object \"" + gameObject().name() + "\": " + problem);
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape() const {
    glm::vec3 s = transform().lossyScale();
    if (!finite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        reportOnce("BoxCollider.size: expected three numbers of 0 or more, found a negative one");
    // Each axis is scaled by itself and then halved, since Bullet takes half extents: a size of 2
    // at scale -3 gives 3. A negative size has been reported by now but still makes a box, of its
    // absolute size.
    glm::vec3 half(positive(size.x * s.x) / 2, positive(size.y * s.y) / 2, positive(size.z * s.z) / 2);
    auto box = std::make_unique<btBoxShape>(toBt(half));
    fitMargin(*box, std::min({half.x, half.y, half.z}));
    return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    // Written as a negated comparison so that NaN, which fails every comparison, is reported too.
    if (!(radius >= 0.0f))
        reportOnce("SphereCollider.radius: expected 0 or more, found " + std::to_string(radius));
    // Bullet's sphere has one radius, so the largest axis of the scale decides: 0.5 at scale (1,
    // 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(positive(radius * std::max({s.x, s.y, s.z})));
}

namespace {

// The caps stay round, so the wider of the X and Z scales sets the radius, while Y stretches the
// height alone. Bullet's capsule height leaves out the caps: radius 0.5 and height 2 at scale 1
// make a cylinder of 1, and height 0.8 makes one of 0, a sphere 1 unit tall.
std::unique_ptr<btCollisionShape> capsule(float radius, float height, glm::vec3 scale) {
    scale = glm::abs(scale);
    float r = positive(radius * std::max(scale.x, scale.z));
    float h = std::fabs(height * scale.y);
    // The cylinder between the caps; a capsule shorter than its width is a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape() const {
    if (!(radius >= 0.0f) || !(height >= 0.0f))
        reportOnce("CapsuleCollider: expected a radius and a height of 0 or more");
    return capsule(radius, height, transform().lossyScale());
}

// Stricter than CapsuleCollider: here a radius or height of 0 is reported as well.
std::unique_ptr<btCollisionShape> CharacterController::makeShape() const {
    if (!(radius > 0.0f) || !(height > 0.0f))
        reportOnce("CharacterController: expected a radius and a height above 0");
    return capsule(radius, height, transform().lossyScale());
}

// While the controller is not live, no flag is set and grounded_ is left alone, so isGrounded()
// still tells of the last real move.
CollisionFlags CharacterController::move(glm::vec3 motion) {
    if (!world_ || !body_) return {};
    return world_->move(*this, motion);
}

// ---- Terrain ----------------------------------------------------------------------------------

void TerrainCollider::setHeightmap(std::shared_ptr<Heightmap> map) {
    heightmap = std::move(map);
    // A null map only lets go of the shared one; the grid taken from an earlier map stays in force
    // and the shape is not made again.
    if (!heightmap) return;
    // These are copies, so a later change inside the map reaches the collider only through another
    // call.
    rows = heightmap->rows;
    columns = heightmap->columns;
    size = heightmap->size;
    heights = heightmap->heights;
    refresh();
}

// One cell needs two rows and two columns. The signs are tested before the casts to size_t, and
// the casts come before the product so that it is not computed in int.
bool TerrainCollider::heightsUsable() const {
    return rows >= 2 && columns >= 2 && size.x > 0.0f && size.z > 0.0f &&
           heights.size() == static_cast<size_t>(rows) * static_cast<size_t>(columns);
}

// Row 2, column 3 of a grid 5 columns wide is element 2 * 5 + 3 = 13. The caller keeps row and
// column inside the grid; only the fit of the grid as a whole is checked here.
float TerrainCollider::gridHeight(int row, int column) const {
    if (!heightsUsable()) return 0.0f;
    float h = heights[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    return std::isfinite(h) ? h : 0.0f;
}

bool TerrainCollider::heightAt(glm::vec3 world, float& height) const {
    // Every walking creature asks each frame. Heights that fit the grid need none of the stand-ins
    // below, and their check comes first; the four corners are checked at once (a sum of finite
    // heights is finite unless it overflows).
    if (!heightsUsable()) return flatHeightAt(world, height);
    const glm::vec3 origin = transform().position() + center;
    // World units become grid units: with 5 columns over 100 units, a point 30 from the origin is
    // at 0.3 * 4 = 1.2, which is cell 1 with fx 0.2.
    const float gx = (world.x - origin.x) / size.x * static_cast<float>(columns - 1);
    const float gz = (world.z - origin.z) / size.z * static_cast<float>(rows - 1);
    // The negated tests also turn away NaN, which must not reach the casts to int below. Both
    // edges of the field count as inside.
    if (!(gx >= 0.0f) || !(gz >= 0.0f) || gx > static_cast<float>(columns - 1) ||
        gz > static_cast<float>(rows - 1))
        return false;
    // On the far edge gx equals columns - 1, which starts no cell; the last cell is taken instead
    // with fx at 1, so near[1] and far[1] stay within the grid.
    const int c = std::min(static_cast<int>(gx), columns - 2);
    const int r = std::min(static_cast<int>(gz), rows - 2);
    const float fx = gx - static_cast<float>(c);
    const float fz = gz - static_cast<float>(r);
    const float* near =
        heights.data() + static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
    const float* far = near + columns;
    // The first digit counts columns and the second rows. With h00 = 0, h10 = 4, h01 = 2, fx =
    // 0.25 and fz = 0.5, the point lies in the first triangle at 0.25 * 4 + 0.5 * 2 = 2.
    float h00 = near[0], h10 = near[1], h01 = far[0], h11 = far[1];
    if (!std::isfinite(h00 + h10 + h01 + h11)) {
        // If the sum merely overflowed, each corner is finite and passes through unchanged.
        auto usable = [](float h) { return std::isfinite(h) ? h : 0.0f; };
        h00 = usable(h00), h10 = usable(h10), h01 = usable(h01), h11 = usable(h11);
    }
    // Each cell is two triangles split along the diagonal from (c + 1, r) to (c, r + 1), as the
    // collision shape splits it.
    const float h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                                    : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
    height = origin.y + h;
    return true;
}

// The default fields come here too: with no heights set, the ground is level at origin.y over 100
// by 100 units, and points beyond that are still outside.
bool TerrainCollider::flatHeightAt(glm::vec3 world, float& height) const {
    // The same stand-ins as the shape's for a grid or sizes it cannot honour: flat at the origin.
    const int cols = std::max(columns, 2);
    const int rws = std::max(rows, 2);
    const float sx = size.x > 0.0f ? size.x : 1.0f;
    const float sz = size.z > 0.0f ? size.z : 1.0f;
    const glm::vec3 origin = transform().position() + center;
    const float gx = (world.x - origin.x) / sx * static_cast<float>(cols - 1);
    const float gz = (world.z - origin.z) / sz * static_cast<float>(rws - 1);
    if (!(gx >= 0.0f) || !(gz >= 0.0f) || gx > static_cast<float>(cols - 1) ||
        gz > static_cast<float>(rws - 1))
        return false;
    height = origin.y;
    return true;
}

std::optional<float> TerrainCollider::heightAt(glm::vec3 world) const {
    float height = 0.0f;
    if (!heightAt(world, height)) return std::nullopt;
    return height;
}

std::vector<float> TerrainCollider::grid(float& lowest, float& highest) const {
    const int cols = std::max(columns, 2);
    const int rws = std::max(rows, 2);
    std::vector<float> out(static_cast<size_t>(cols) * static_cast<size_t>(rws), 0.0f);
    if (heightsUsable())
        for (int r = 0; r < rws; ++r)
            for (int c = 0; c < cols; ++c)
                out[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                    gridHeight(r, c);
    // The grid has at least four elements, so both iterators can be dereferenced, and gridHeight()
    // has replaced any non-finite height that would upset the comparison.
    auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    lowest = *lo;
    highest = *hi;
    return out;
}

// Bullet puts the shape's origin midway between its lowest and highest heights. Heights from 2 to
// 10 on a field of 100 by 100 give (50, 6, 50). The range has to come from the same grid() that
// makeShape() uses, or the ground would sit too high or too low.
glm::vec3 TerrainCollider::shapeOffset() const {
    float lowest = 0.0f, highest = 0.0f;
    grid(lowest, highest);
    const float sx = size.x > 0.0f ? size.x : 1.0f;
    const float sz = size.z > 0.0f ? size.z : 1.0f;
    return {sx / 2.0f, (lowest + highest) / 2.0f, sz / 2.0f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::makeShape() const {
    const bool shaped = rows >= 2 && columns >= 2 && size.x > 0.0f && size.z > 0.0f;
    // Empty heights on a valid grid are no error, just flat ground; a filled list of the wrong
    // length is.
    if (!shaped || (!heights.empty() && !heightsUsable()))
        reportOnce("TerrainCollider: expected rows and columns of 2 or more, size.x and size.z above 0 and " +
                   std::to_string(std::max(rows, 0) * std::max(columns, 0)) + " heights, found " +
                   std::to_string(heights.size()) + "; the ground is flat");
    const int cols = std::max(columns, 2);
    const int rws = std::max(rows, 2);
    float lowest = 0.0f, highest = 0.0f;
    std::vector<float> g = grid(lowest, highest);
    auto shape = std::make_unique<TerrainShape>(std::move(g), cols, rws, lowest, highest);
    const float sx = size.x > 0.0f ? size.x : 1.0f;
    const float sz = size.z > 0.0f ? size.z : 1.0f;
    // Bullet sets grid points one unit apart, so the scale is the spacing: 5 columns over 100
    // units gives 25. Y stays at 1 because the heights are already in units.
    shape->setLocalScaling(
        btVector3(sx / static_cast<float>(cols - 1), 1.0f, sz / static_cast<float>(rws - 1)));
    return shape;
}

// ---- Rigidbody ----------------------------------------------------------------------------------

Rigidbody::~Rigidbody() {
    if (world_) world_->rigidbodyDestroyed(*this);
}

void Rigidbody::onEnable() {
    worldOf(*this).addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeRigidbody(*this);
}

// The field is written in any case; a body not registered with the world has nothing to apply it
// to yet.
void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (world_ && inWorld_) world_->applyRigidbody(*this);
}

void Rigidbody::setUseGravity(bool gravity) {
    useGravity = gravity;
    if (world_ && inWorld_) world_->applyRigidbody(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return world_ ? world_->velocityOf(*this) : velocity_;
}

// Without a world the value is held in velocity_, where velocity() finds it again.
void Rigidbody::setVelocity(glm::vec3 v) {
    if (world_)
        world_->setVelocity(*this, v);
    else
        velocity_ = v;
}

// Unlike a velocity, a push given while there is no world is dropped, not stored.
void Rigidbody::addForce(glm::vec3 force) {
    if (world_) world_->addImpulse(*this, force);
}

// ---- Physics ----------------------------------------------------------------------------------

Physics::Physics() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
// Defined here because the header only declares PhysicsWorldImpl, and unique_ptr needs the
// complete type to delete it.
Physics::~Physics() = default;

void Physics::step(float seconds) {
    impl_->step(seconds);
}
void Physics::clear() {
    impl_->clear();
}
void Physics::follow(Scene* scene) {
    impl_->follow(scene);
}
void Physics::syncTransforms() {
    impl_->syncTransforms();
}
glm::vec3 Physics::gravity() const {
    return impl_->gravity();
}
void Physics::setGravity(glm::vec3 g) {
    impl_->setGravity(g);
}

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           LayerMask mask, bool hitTriggers) const {
    return impl_->raycast(origin, direction, maxDistance, mask, hitTriggers);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    impl_->ignoreLayerCollision(a, b, ignore);
}
bool Physics::layersCollide(int a, int b) const {
    return impl_->layersCollide(a, b);
}
void Physics::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    impl_->ignoreCollision(a, b, ignore);
}

}  // namespace ws
