// Shootable targets: the killing hit, the fall over, the points message, the human's failure notice,
// the cage's drop and coming back.
#include "mission/TargetObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "kit/PlayerController.h"
#include "mission/KillRules.h"
#include "mission/QuestManager.h"

namespace ws {

namespace {

void setShown(const Ref<SceneObject>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}

void setHitTextShown(const Ref<Text>& hitText, bool shown) {
    if (hitText) hitText->gameObject().setActive(shown);
}

// The turn from `from` to `to` the shorter way round, in (-180, 180].
float shortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

void TargetObject::onStart() {
    if (!myTransform) myTransform = &gameObject();
    if (!QM) QM = QuestManager::ins(runtime());
    orgHitPoints = hitPoints;
}

void TargetObject::onUpdate() {
    if (IsCage || !isHit || isDown) return;
    if (!falling_) {
        glm::vec3 e = transform().eulerAngles();
        fallX_ = e.x;
        fallY_ = e.y;
        fallZ_ = e.z;
        falling_ = true;
    }
    float delta = shortestTurn(fallX_, ChangeAngleTo);
    // A target that came back still lying at its goal is down at once.
    if (std::fabs(delta) <= kFallArrival) {
        arrive();
        return;
    }
    float t = std::clamp(2.5f * runtime().time().deltaTime(), 0.0f, 1.0f);
    fallX_ += delta * t;
    transform().setEulerAngles({fallX_, fallY_, fallZ_});
    if (std::fabs(shortestTurn(fallX_, ChangeAngleTo)) <= kFallArrival) arrive();
}

void TargetObject::arrive() {
    fallX_ = ChangeAngleTo;
    transform().setEulerAngles({fallX_, fallY_, fallZ_});
    isDown = true;
    startSequence(ResetTarget());
}

void TargetObject::ApplyDamage(float damage) {
    if (!QM) QM = QuestManager::ins(runtime());
    hitPoints -= damage;
    if (hitPoints > 0.0f || isHit) return;
    if (IsCage)
        dropCage();
    else
        bringDown();
}

Animator* TargetObject::targetAnimator() const {
    return anim.get();
}

SceneObject& TargetObject::body() const {
    return myTransform ? *myTransform : gameObject();
}

void TargetObject::bringDown() {
    isHit = true;
    if (anim) anim->setEnabled(false);
    SceneObject& b = body();
    if (auto* rb = b.getComponent<Rigidbody>()) rb->setKinematic(true);
    if (auto* bodySound = b.getComponent<AudioSource>()) {
        AudioSource* sound = getComponent<AudioSource>();
        if (!sound) sound = bodySound;
        // The fall sound follows slow motion down: its pitch lies just under the time scale.
        float scale = runtime().time().timeScale();
        sound->pitch = runtime().random().range(scale * 0.95f, scale);
        sound->play();
    }
    for (BoxCollider* c : b.getComponents<BoxCollider>())
        c->setEnabled(false);
    if (IsHuman) {
        startSequence(Killed_Human());
        return;
    }
    if (QM) targetDown(*QM, false);
    startSequence(ShotInfo());
}

// A cage drops once: later hits on it only lower its hit points.
void TargetObject::dropCage() {
    isHit = true;
    if (auto* rb = body().getComponent<Rigidbody>()) {
        rb->setKinematic(false);
        rb->setUseGravity(true);
    }
    startSequence(CageDrop());
}

Sequence TargetObject::ShotInfo() {
    if (!QM) co_return;
    int pick = runtime().random().range(1, 3);
    setShown(QM->niceShotPnl, false);
    setShown(QM->PerfectShotPnl, false);
    setHitTextShown(QM->HitText, false);
    Ref<SceneObject> panel = pick == 1 ? QM->niceShotPnl : QM->PerfectShotPnl;
    setShown(panel, true);
    co_await wait(0.5);

    if (!QM) co_return;
    if (QM->HitText) {
        setHitTextShown(QM->HitText, true);
        QM->HitText->setText(std::to_string(PointsGain));
    }
    co_await wait(2.0);

    if (!QM) co_return;
    if (QM->HitText) {
        setHitTextShown(QM->HitText, false);
        QM->HitText->setText("");
    }
    QM->RewardScore += PointsGain;
    setShown(panel, false);
    co_await wait(1.0);
}

Sequence TargetObject::Killed_Human() {
    const Ref<SceneObject> notice = QM ? QM->InnocentKilled : Ref<SceneObject>();
    const Ref<SceneObject> noBlast;
    co_await failureNotice(QM, notice, false, noBlast);
}

Sequence TargetObject::CageDrop() {
    if (!QM) co_return;
    setShown(QM->GameBtns, false);
    co_await wait(1.0);

    if (!QM) co_return;
    setShown(QM->GameBtns, false);
    targetDown(*QM, true);
    // A hunt with more cages to go gets its controls back, and with them its clock: the overlay
    // left hidden would stop the clock for the rest of the mission. The last cage leaves it to the
    // success sequence, and the bullet camera brings it back itself.
    QuestManager& qm = *QM;
    const bool riding = qm.FPS_Component && qm.FPS_Component->bulletInAction;
    if (qm.enemyDead < qm.KillsInLevel && !qm.isCompleted && !qm.Failed && !riding)
        setShown(qm.GameBtns, true);
}

Sequence TargetObject::ResetTarget() {
    if (!isHit) co_return;
    co_await wait(5.0);
    if (auto* mesh = body().getComponent<MeshRenderer>()) mesh->setEnabled(false);
    co_await wait(resetTime);

    SceneObject& b = body();
    for (BoxCollider* c : b.getComponents<BoxCollider>())
        c->setEnabled(true);
    if (auto* mesh = b.getComponent<MeshRenderer>()) mesh->setEnabled(true);
    if (auto* rb = b.getComponent<Rigidbody>()) rb->setKinematic(false);
    if (anim) anim->setEnabled(true);
    hitPoints = orgHitPoints;
    isHit = false;
    isDown = false;
    falling_ = false;
}

}  // namespace ws
