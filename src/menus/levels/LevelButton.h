// One level's button on a mode's strip: its number, its locked, unlocked and selected looks, and
// the centring of the strip on it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

namespace ws {

class LevelButton : public Behaviour {
public:
    int LevelNo = 0;  // from 0; the index of its record in the mode's LevelInfo
    Ref<Text> LevelText;
    Ref<SceneObject> Stars;         // on unlocked, unselected buttons
    Ref<SceneObject> SelectEffect;  // on the selected button
    Ref<SceneObject> LockIcon;      // on locked buttons
    Ref<RectTransform> myRectTransform;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    void SetButton(bool Unlock, int C_No);
    void SnapChildToCenter();

private:
    void SelectLevel();  // the click handler

    int clickListener_ = 0;
};

}  // namespace ws
