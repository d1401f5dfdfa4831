// A projectile taken from the object pool: an arrow flies under gravity and strikes what it meets;
// the bullet camera's gun bullet is steered by that camera and, on striking, deals its damage and
// reports to it. Either way it comes to rest and goes back to the pool a little later.
#pragma once

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class BulletCamera;
class PlayerController;
struct RaycastHit;

class Projectile : public Behaviour {
public:
    // Where the bullet camera sits while it rides the projectile.
    Ref<SceneObject> cameraMount;
    float damage = 50.0f;
    float baseAddedDamage = 0.0f;
    float addedDamage = 0.0f;
    // Marks the bullet camera's projectile: steered by the camera, struck by its table.
    bool isGunBullet = false;
    float speed = 60.0f;     // launch speed of a free flight, units per second
    bool useGravity = true;  // a free flight falls
    float lifetime = 8.0f;   // seconds a free flight lasts before it goes back unstruck
    float restTime = 3.0f;   // seconds it rests where it struck before going back
    // The player who loosed it.
    Ref<PlayerController> player;

    void onEnable() override;
    void onUpdate() override;

    // The bullet camera that launched it and is told of the strike; null for an arrow.
    void setBulletCamera(BulletCamera* camera);
    BulletCamera* bulletCamera() const;

    // Ready to fly from where it is: a free flight along its forward axis at `speed`, a gun bullet
    // still, for its camera moves it.
    void initForFlight();
    // It meets something (found by its own sweep; tests call it directly). Only the first counts.
    void strike(const RaycastHit& hit);
    bool struck() const { return struck_; }
    bool flying() const { return flying_; }

private:
    void sweep(glm::vec3 from, glm::vec3 to);
    void rest(float dt);

    Ref<Behaviour> cameraOwner_;
    BulletCamera* camera_ = nullptr;
    bool flying_ = false;
    bool struck_ = false;
    float age_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 last_{0.0f};
};

}  // namespace ws
