// The loading router of the "Loading" scene: a tip, a bar that fills with bullets, then the gameplay
// scene that the stored mode and level call for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace ws {

class Material;
class RectTransform;
class Text;

class BulletsHUD : public Behaviour {
public:
    static constexpr float bulletWidth = 16.0f;

    Ref<SceneObject> TipsPnl;  // optional
    Ref<Text> TipsText;
    std::vector<std::string> Tips;
    int magSize = 20;  // the bar stops one bullet short of it
    Ref<RectTransform> fg;
    std::shared_ptr<Material> matFG;  // its main texture is one bullet, tiled once per bullet
    int lvlType = 0;
    int C_Lvl = 0;

    void onStart() override;

private:
    Sequence FillAndRoute();
    void showTips();
    void GoToScene(int type);
    void addBullet(int bullets);
};

// The gameplay scene that plays a mode's level: daily missions alternate between the two worlds, and
// the helicopter mode flies its levels 1, 2 and 4 over the snow. Null for a mode no scene plays.
const char* gameplaySceneFor(int type, int level);

}  // namespace ws
