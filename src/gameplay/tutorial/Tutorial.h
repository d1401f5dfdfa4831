// The first-run tutorial on the mission controller's tutorial panel: it places the player on the
// training level, introduces the on-screen controls one step per press of the next-step control,
// then sends the player on a one-deer practice hunt, or back to the main menu when the scene has no
// practice creature. Every way out stores "Tutorial" = 1 so that it never shows again.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Ui.h"
#include "mission/GameplayLink.h"

namespace ws {

class WeaponSet;

// One step: the control it introduces, its pointing hand and its explanation.
struct BtnsInfo {
    Ref<SceneObject> Obj;           // hidden when the tutorial starts, shown at its step and left shown
    Ref<SceneObject> animatedHand;  // shown during the step only
    Ref<Text> infoText;             // its object is shown during the step only
};

class Tutorial : public Behaviour, public TutorialEnding {
public:
    Ref<SceneObject> TutorialLevel;  // the player stands at its pose; its activator wakes the practice deer
    Ref<SceneObject> InfoPnl;        // behind the explanations
    Ref<SceneObject> Nextbtn;        // bound to Next
    int x = 0;                       // the step being introduced
    std::vector<BtnsInfo> ins = std::vector<BtnsInfo>(5);
    Ref<WeaponSet> NewWeaponScript;  // the player's weapons; found under the player when left empty
    Ref<SceneObject> EnemyToKill;    // optional: the practice creature

    void onStart() override;

    void Next();
    void SkipTutorial();
    // The practice creature died: the hunt is over.
    void TutoialEnd() override;

    Sequence TutInfo(int a);
    Sequence endNow();

private:
    void readyWeapon();
    void startPracticeHunt();
    void finish();
};

}  // namespace ws
