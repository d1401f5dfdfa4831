// Small helpers for the menus' panels and texts. A menu screen is driven by buttons and scene data,
// so a panel or text the designer left unset is skipped instead of bringing the game down.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {

inline void showPanel(const Ref<SceneObject>& panel, bool shown) {
    if (SceneObject* o = panel.get()) o->setActive(shown);
}

inline bool panelShown(const Ref<SceneObject>& panel) {
    SceneObject* o = panel.get();
    return o && o->activeSelf();
}

inline void writeText(const Ref<Text>& widget, std::string value) {
    if (Text* t = widget.get()) t->setText(std::move(value));
}

}  // namespace ws
