// Registration of the tutorial and hints for content files, bindings and scripts.
#include "engine/Registry.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/extraInfoInsideGame.h"
#include "gameplay/tutorial/questOpenClose.h"
#include "kit/WeaponSet.h"

namespace ws {

// Registers two plain records and three components under the names used outside C++. A record
// describes one entry of designer data and has fields only, while a component also offers
// operations that a control can be bound to. BtnsInfo is the element type of the tutorial's step
// list, so its entry and the tutorial's belong together when a step gains a member.
void registerTutorialTypes(Registry& r) {
    // At the start only Obj is hidden for each step, so a hand or explanation that should wait for
    // its step has to be inactive in the scene already.
    r.record<BtnsInfo>("BtnsInfo")
        .field("Obj", &BtnsInfo::Obj,
               "the control introduced in this step; hidden when the tutorial starts, shown at its step and "
               "left shown")
        .field("animatedHand", &BtnsInfo::animatedHand,
               "pointing hand for this step; shown during the step only")
        .field("infoText", &BtnsInfo::infoText,
               "the step's explanation; its object is shown during the step only");

    // TutInfo shows a step without changing x, so a later Next still counts on from the old step.
    // With five steps, the fifth press makes x 5 and ends the introduction. endNow only waits and
    // loads the menu; storing the "Tutorial" preference is done by TutoialEnd before it starts
    // endNow, or by SkipTutorial.
    r.component<Tutorial>("Tutorial")
        .field("TutorialLevel", &Tutorial::TutorialLevel,
               "the training level; the player is placed at its position and rotation")
        .field("InfoPnl", &Tutorial::InfoPnl, "the panel behind the explanations")
        .field("Nextbtn", &Tutorial::Nextbtn, "the next-step control, bound to `Next`")
        .field("x", &Tutorial::x, "index of the current step")
        .field("ins", &Tutorial::ins, "the steps, in order")
        .field("NewWeaponScript", &Tutorial::NewWeaponScript, "the player's weapon set (first-person kit)")
        .field("EnemyToKill", &Tutorial::EnemyToKill, "the practice creature")
        .op("Next", &Tutorial::Next)
        .op("SkipTutorial", &Tutorial::SkipTutorial)
        .op("TutoialEnd", &Tutorial::TutoialEnd)
        .op("TutInfo", &Tutorial::TutInfo)
        .op("endNow", &Tutorial::endNow);

    // Missions count from 0, so a hint for the third mission has levelNo 2, wherever the entry
    // stands in its list.
    r.record<extraInfo>("extraInfo")
        .field("levelNo", &extraInfo::levelNo, "the 0-based mission index at which the hint is offered")
        .field("instruction", &extraInfo::instruction, "the hint text")
        .field("Hand", &extraInfo::Hand, "pointing hand shown with the hint");

    // Level is a list position and not a mission number: if the first entry has levelNo 4 and is
    // chosen, Level is 0.
    r.component<extraInfoInsideGame>("extraInfoInsideGame")
        .field("Info", &extraInfoInsideGame::Info, "available hints")
        .field("infoPnl", &extraInfoInsideGame::infoPnl,
               "hint panel (with a close control bound to `CloseInfo`)")
        .field("InfoField", &extraInfoInsideGame::InfoField, "receives the hint text")
        .field("waitTime", &extraInfoInsideGame::waitTime,
               "seconds of game time from the scene's start to the hint")
        .field("Level", &extraInfoInsideGame::Level, "position in `Info` of the hint chosen for this mission")
        .op("CheckIfInfoAvailable", &extraInfoInsideGame::CheckIfInfoAvailable)
        .op("GiveInfo", &extraInfoInsideGame::GiveInfo)
        .op("CloseInfo", &extraInfoInsideGame::CloseInfo);

    // The order of questTray carries meaning: the image for the open tray comes first, the one for
    // the closed tray second.
    r.component<questOpenClose>("questOpenClose")
        .field("anim", &questOpenClose::anim, "plays the tray's slide clips")
        .field("isOpen", &questOpenClose::isOpen, "tray state")
        .field("questTray", &questOpenClose::questTray,
               "button images: index 0 shown after opening, index 1 after closing")
        .field("openCloseBtn", &questOpenClose::openCloseBtn,
               "the toggle button (bound to `OpenClose`); its image changes")
        .op("OpenClose", &questOpenClose::OpenClose);
}

}  // namespace ws
