// The enemy health read-out: shown with the aimed creature's name and health fraction while its
// highlight is on, hidden and emptied when it goes off. It is refreshed only on those changes.
#include "mission/EnemyHealthReadout.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "mission/GameplayLink.h"
#include "mission/QuestManager.h"
#include "platform/AimHighlight.h"

namespace ws {

namespace {

// Copies a creature's floating health bar into the single read-out that the mission controller
// owns. installEnemyHealthReadout provides a hook that gives a starting highlight two callbacks,
// which lead to showHealth and ondeath. The name comes from the first child of the bar's root, and
// a missing root, child or text gives an empty name. The read-out's own active state decides
// whether a change is an opening, an update or a closing.
std::string barName(const HealthBarView& bar) {
    SceneObject* root = bar.barObject();
    if (!root || root->transform().childCount() == 0) return {};
    const Text* name = root->transform().child(0)->object().getComponent<Text>();
    return name ? name->text : std::string();
}

void copyReadout(QuestManager& qm, const HealthBarView& bar) {
    if (qm.EnemyHP_Bar && bar.barFill()) qm.EnemyHP_Bar->setFillAmount(bar.barFill()->fillAmount());
    if (qm.EnemyHP_Name) qm.EnemyHP_Name->setText(barName(bar));
}

}  // namespace

void showHealth(Behaviour* owner, bool show) {
    // The cast gives null for a null owner or one without a health bar, and owner->runtime() is
    // then not evaluated.
    auto* bar = dynamic_cast<HealthBarView*>(owner);
    QuestManager* qm = bar ? QuestManager::ins(owner->runtime()) : nullptr;
    if (!qm || !qm->EnemyHP_Obj) return;
    SceneObject& readout = *qm->EnemyHP_Obj;
    if (show) {
        // Opening copies name and fill together; while the read-out is open, a copy is made just
        // when the fractions differ, for example 0.8 shown against 0.6 on the creature.
        if (!readout.activeSelf()) {
            readout.setActive(true);
            copyReadout(*qm, *bar);
        } else if (qm->EnemyHP_Bar && bar->barFill() &&
                   qm->EnemyHP_Bar->fillAmount() != bar->barFill()->fillAmount()) {
            copyReadout(*qm, *bar);
        }
    } else if (readout.activeSelf()) {
        readout.setActive(false);
        // Emptied on closing so that the next creature does not start with the last one's values.
        if (qm->EnemyHP_Bar) qm->EnemyHP_Bar->setFillAmount(0.0f);
        if (qm->EnemyHP_Name) qm->EnemyHP_Name->setText("");
    }
}

void ondeath(AimHighlight& highlight, Behaviour* owner) {
    auto* bar = dynamic_cast<HealthBarView*>(owner);
    // The bar is optional here; the collider is switched off with or without it.
    if (bar && bar->barFill()) bar->barFill()->setFillAmount(0.0f);
    log::info("died");
    if (auto* collider = highlight.gameObject().getComponentInChildren<Collider>())
        collider->setEnabled(false);
}

void installEnemyHealthReadout(Runtime& runtime) {
    auto hook = std::make_shared<AimHighlightHook>();
    hook->whenStarted = [](AimHighlight& highlight) {
        // HealthBarView is not a Behaviour, so this casts across to the other base of the same
        // component; without a bar the result is null, which both operations accept.
        Ref<Behaviour> bar = dynamic_cast<Behaviour*>(highlight.getComponentInParent<HealthBarView>());
        // The callbacks outlive this call, so they hold a Ref that can be tested when they run,
        // not the parameter itself.
        Ref<AimHighlight> self = &highlight;
        highlight.onShowHealth = [bar](bool show) { showHealth(bar.get(), show); };
        highlight.onDeath = [bar, self] {
            if (self) ondeath(*self, bar.get());
        };
    };
    runtime.provide(std::move(hook));
}

}  // namespace ws
