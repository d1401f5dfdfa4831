// Registration of the tutorial and hints for content files, bindings and scripts.
#include "engine/Registry.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/extraInfoInsideGame.h"
#include "gameplay/tutorial/questOpenClose.h"
#include "kit/WeaponSet.h"
#include "gameplay/GameplayTypes.h"

namespace ws {

void registerTutorialTypes(Registry& r) {
    r.record<BtnsInfo>("BtnsInfo")
        .field("Obj", &BtnsInfo::Obj)
        .field("animatedHand", &BtnsInfo::animatedHand)
        .field("infoText", &BtnsInfo::infoText);

    r.component<Tutorial>("Tutorial")
        .field("TutorialLevel", &Tutorial::TutorialLevel)
        .field("InfoPnl", &Tutorial::InfoPnl)
        .field("Nextbtn", &Tutorial::Nextbtn)
        .field("x", &Tutorial::x)
        .field("ins", &Tutorial::ins)
        .field("NewWeaponScript", &Tutorial::NewWeaponScript)
        .field("EnemyToKill", &Tutorial::EnemyToKill)
        .op("Next", &Tutorial::Next)
        .op("SkipTutorial", &Tutorial::SkipTutorial)
        .op("TutoialEnd", &Tutorial::TutoialEnd)
        .op("TutInfo", &Tutorial::TutInfo)
        .op("endNow", &Tutorial::endNow);

    r.record<extraInfo>("extraInfo")
        .field("levelNo", &extraInfo::levelNo)
        .field("instruction", &extraInfo::instruction)
        .field("Hand", &extraInfo::Hand);

    r.component<extraInfoInsideGame>("extraInfoInsideGame")
        .field("Info", &extraInfoInsideGame::Info)
        .field("infoPnl", &extraInfoInsideGame::infoPnl)
        .field("InfoField", &extraInfoInsideGame::InfoField)
        .field("waitTime", &extraInfoInsideGame::waitTime)
        .field("Level", &extraInfoInsideGame::Level)
        .op("CheckIfInfoAvailable", &extraInfoInsideGame::CheckIfInfoAvailable)
        .op("GiveInfo", &extraInfoInsideGame::GiveInfo)
        .op("CloseInfo", &extraInfoInsideGame::CloseInfo);

    r.component<questOpenClose>("questOpenClose")
        .field("anim", &questOpenClose::anim)
        .field("isOpen", &questOpenClose::isOpen)
        .field("questTray", &questOpenClose::questTray)
        .field("openCloseBtn", &questOpenClose::openCloseBtn)
        .op("OpenClose", &questOpenClose::OpenClose);
}

}  // namespace ws
