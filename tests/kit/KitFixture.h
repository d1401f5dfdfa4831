// A fixture game side for the kit's tests: a mission, targets, death listeners, a bullet camera and a
// scope that write down every call the kit makes into the game, and a small scene builder with a
// player holding three weapons and creatures with body parts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/ModelTypes.h"
#include "engine/Physics.h"
#include "engine/PhysicsTypes.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/GameLink.h"
#include "kit/KitTypes.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "kit/WeaponSet.h"

namespace ws::test {

// Every call into the game, in order: "PlayerDie", "HitInfo Head Shot", "OnDie Deer", ...
inline std::vector<std::string>& calls() {
    static std::vector<std::string> lines;
    return lines;
}
inline int countCalls(const std::string& prefix) {
    int n = 0;
    for (const auto& c : calls())
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

inline std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
inline std::string vec(glm::vec3 v) {
    return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")";
}
inline std::string nameOf(const Transform* t) {
    return t ? t->object().name() : "null";
}

class FakeMission : public Behaviour, public MissionLink {
public:
    int enemyDead = 0;
    int KillsInLevel = 1;
    void onWake() override { MissionLink::setCurrent(*this, *this); }
    Sequence PlayerDie() override {
        calls().push_back("PlayerDie");
        co_await wait(1.0);
        calls().push_back("PlayerDie ended");
    }
    Sequence HitInfo(std::string pos) override {
        calls().push_back("HitInfo " + pos);
        co_await wait(2.0);
        calls().push_back("HitInfo ended");
    }
    int killsCounted() const override { return enemyDead; }
    int killsRequired() const override { return KillsInLevel; }
};

class FakeTarget : public Behaviour, public ShootableTarget {
public:
    float hitPoints = 150.0f;
    bool IsHuman = false;
    Ref<Animator> anim;
    void ApplyDamage(float damage) override {
        hitPoints -= damage;
        calls().push_back("ApplyDamage " + num(damage) + " " + gameObject().name());
    }
    bool isHuman() const override { return IsHuman; }
    Animator* targetAnimator() const override { return anim.get(); }
};

class FakeDeath : public Behaviour, public DeathListener {
public:
    void OnDie() override { calls().push_back("OnDie " + gameObject().name()); }
};

// Records its calls; like the game's bullet camera it sets the player's flag when it launches.
class FakeBulletCam : public Behaviour, public BulletCamera {
public:
    void StartBulletCam(float Damage, Transform* HitObj, glm::vec3 hitPoint) override {
        calls().push_back("StartBulletCam " + num(Damage) + " " + nameOf(HitObj) + " " + vec(hitPoint));
        if (auto* p = getComponentInParent<PlayerController>()) p->bulletInAction = true;
    }
    void EndFollowCam(Transform* Obj, bool withEnemy) override {
        calls().push_back("EndFollowCam " + nameOf(Obj) + (withEnemy ? " enemy" : " none"));
    }
    void setTooCloseDistance(float distance) override {
        calls().push_back("TooCloseDistance " + num(distance));
    }
};

class FakeScope : public Behaviour, public ScopeZoom {
public:
    void Zoom_UnZoom() override { calls().push_back("Zoom_UnZoom"); }
};

// The runtime's, the physics' and the kit's types, and the fixture's.
inline std::shared_ptr<const Registry> kitTestTypes() {
    auto types = std::make_shared<Registry>();
    Registry& r = *types;
    registerModelTypes(r);
    registerPhysicsTypes(r);
    registerKitTypes(r);
    r.component<FakeMission>("FakeMission")
        .field("enemyDead", &FakeMission::enemyDead)
        .field("KillsInLevel", &FakeMission::KillsInLevel);
    r.component<FakeTarget>("FakeTarget")
        .field("hitPoints", &FakeTarget::hitPoints)
        .field("IsHuman", &FakeTarget::IsHuman)
        .field("anim", &FakeTarget::anim);
    r.component<FakeDeath>("FakeDeath");
    r.component<FakeBulletCam>("FakeBulletCam");
    r.component<FakeScope>("FakeScope");
    return types;
}

// A player rig at the origin whose camera is at the origin too (so distances read plainly), looking
// along +Z, with three weapons: slot 1 a rifle with a bullet camera, slot 2 a shotgun, slot 3 a
// sniper rifle; slot 0 is empty. Creatures and targets stand where a test puts them.
class KitScene : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }

    Scene& scene() { return rt.scene(); }
    void frame(double seconds = 1.0 / 60) { rt.step(seconds); }

    FakeMission* makeMission(int enemyDead, int kills) {
        SceneObject* o = scene().createObject("Mission");
        auto* m = o->addComponent<FakeMission>();
        m->enemyDead = enemyDead;
        m->KillsInLevel = kills;
        MissionLink::setCurrent(*m, *m);
        return m;
    }

    PlayerController* makePlayer() {
        scene().beginBuild();
        rig = scene().createObject("Player");
        rig->setTag("Player");
        rig->setLayer(8);
        SceneObject* body = scene().createObject("FPS", rig);
        body->setLayer(8);
        player = body->addComponent<PlayerController>();
        body->addComponent<FakeScope>();
        SceneObject* eye = scene().createObject("Camera", body);
        eye->setTag("MainCamera");
        camera = eye->addComponent<Camera>();
        SceneObject* overlay = scene().createObject("Scope", body);
        overlay->setActive(false);
        player->scopeOverlay = overlay->addComponent<Image>();
        SceneObject* holder = scene().createObject("Weapons", body);
        set = holder->addComponent<WeaponSet>();
        set->weapons.push_back(nullptr);
        rifle = addWeapon(holder, "Rifle");
        rifle->getComponent<Weapon>()->gameObject().addComponent<FakeBulletCam>();
        shotgun = addWeapon(holder, "Shotgun");
        shotgun->getComponent<Weapon>()->isShotgun = true;
        sniper = addWeapon(holder, "Sniper");
        sniper->getComponent<Weapon>()->isSniper = true;
        scene().endBuild();
        frame();
        return player;
    }

    Weapon* weapon(SceneObject* o) { return o->getComponent<Weapon>(); }

    // A creature of layer 13 at a point, with its body collider, mind, hit points and death
    // listener, and a head (damage x2) half a unit above it.
    CreatureDamage* makeCreature(const std::string& name, glm::vec3 at, int faction = 2, float hp = 100.0f) {
        scene().beginBuild();
        SceneObject* o = scene().createObject(name);
        o->setLayer(13);
        o->transform().setPosition(at);
        o->addComponent<CapsuleCollider>();
        auto* ai = o->addComponent<CreatureAI>();
        ai->faction = faction;
        ai->followTerrain = false;
        auto* body = o->addComponent<CreatureDamage>();
        body->hitPoints = hp;
        o->addComponent<FakeDeath>();
        SceneObject* head = scene().createObject("Head", o);
        head->setLayer(13);
        head->transform().setLocalPosition(glm::vec3(0, 1.5f, 0));
        head->addComponent<SphereCollider>()->radius = 0.3f;
        auto* part = head->addComponent<BodyPartDamage>();
        part->location = Location::Head;
        part->damageMultiplier = 2.0f;
        scene().endBuild();
        return body;
    }

    FakeTarget* makeTarget(const std::string& name, glm::vec3 at, bool human = false) {
        scene().beginBuild();
        SceneObject* o = scene().createObject(name);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->isKinematic = false;
        rb->useGravity = false;
        auto* t = o->addComponent<FakeTarget>();
        t->IsHuman = human;
        t->anim = o->addComponent<Animator>();
        scene().endBuild();
        return t;
    }

    Runtime rt{RuntimeOptions{.types = kitTestTypes()}};
    SceneObject* rig = nullptr;
    PlayerController* player = nullptr;
    Camera* camera = nullptr;
    WeaponSet* set = nullptr;
    SceneObject* rifle = nullptr;
    SceneObject* shotgun = nullptr;
    SceneObject* sniper = nullptr;

private:
    SceneObject* addWeapon(SceneObject* holder, const std::string& name) {
        SceneObject* o = scene().createObject(name, holder);
        auto* w = o->addComponent<Weapon>();
        w->damage = 50;
        w->magazineSize = w->roundsLeft = w->roundsPerReload = 5;
        w->fireInterval = 0.5f;
        set->weapons.push_back(o);
        return o;
    }
};

}  // namespace ws::test

namespace ws::test {

// A ray hit on the object as the physics reports it, at a point of the caller's choosing.
inline RaycastHit hitOn(SceneObject& o, glm::vec3 point) {
    RaycastHit hit;
    hit.collider = o.getComponent<Collider>();
    hit.object = &o;
    hit.transform = &o.transform();
    hit.point = point;
    hit.normal = glm::vec3(0, 0, -1);
    hit.distance = glm::length(point);
    return hit;
}
inline RaycastHit hitOn(SceneObject& o) {
    return hitOn(o, o.transform().position());
}

}  // namespace ws::test
