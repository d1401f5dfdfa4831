// A level button's looks and its click, which asks the level selection to select its level.
#include "menus/levels/LevelButton.h"

#include <glm/glm.hpp>

#include "engine/Log.h"
#include "menus/levels/CenterScrollItems.h"
#include "menus/levels/MyLevelSelection.h"
#include "menus/mainmenu/Panels.h"

namespace ws {

void LevelButton::onEnable() {
    Button* button = getComponent<Button>();
    if (!button) return;
    // The listener holds a Ref and resolves it on every click, so a click that finds the button
    // gone does nothing.
    Ref<LevelButton> self(this);
    clickListener_ = button->onClick.addListener([self] {
        if (LevelButton* b = self.get()) b->SelectLevel();
    });
}

void LevelButton::onStart() {
    if (!myRectTransform) myRectTransform = getComponent<RectTransform>();
    writeText(LevelText, std::to_string(LevelNo + 1));
}

// Pairs with onEnable, so a button that is disabled and enabled again does not answer one click
// twice; 0 means nothing is registered.
void LevelButton::onDisable() {
    if (Button* button = getComponent<Button>(); button && clickListener_ != 0)
        button->onClick.removeListener(clickListener_);
    clickListener_ = 0;
}

// `C_No` is the selected level: with 3, button 3 gets the effect and scale 1.2, and the others go
// back to 1.0.
void LevelButton::SetButton(bool Unlock, int C_No) {
    writeText(LevelText, std::to_string(LevelNo + 1));
    if (Button* button = getComponent<Button>()) button->interactable = Unlock;
    showPanel(Stars, Unlock);
    showPanel(LockIcon, !Unlock);
    showPanel(SelectEffect, false);
    if (C_No == LevelNo) {
        showPanel(Stars, false);
        showPanel(SelectEffect, true);
        transform().setLocalScale(glm::vec3(1.2f));
        // selectMissionType sets `C_Level` before calling here, so SetLevel finds no older
        // selection to undo.
        SelectLevel();
        SnapChildToCenter();
    } else {
        transform().setLocalScale(glm::vec3(1.0f));
    }
}

void LevelButton::SelectLevel() {
    log::info("LevelClick");
    if (MyLevelSelection* selection = MyLevelSelection::ins(runtime())) selection->SetLevel(LevelNo);
}

void LevelButton::SnapChildToCenter() {
    // Repeats the lookup of onStart, so that centring does not depend on onStart having run.
    if (!myRectTransform) myRectTransform = getComponent<RectTransform>();
    RectTransform* rect = myRectTransform.get();
    if (!rect) return;
    if (auto* strip = getComponentInParent<CenterScrollItems>())
        strip->CenterOnItem(Ref<RectTransform>(rect));
}

}  // namespace ws
