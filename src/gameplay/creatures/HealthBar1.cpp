// Health bars. The easing rate follows the physics step, so the bar glides at the same pace
// whatever the frame rate of the device.
#include "gameplay/creatures/HealthBar1.h"

#include <algorithm>
#include <cmath>

#include "engine/Render.h"
#include "engine/Runtime.h"
#include "kit/CreatureDamage.h"
#include "kit/PlayerController.h"

namespace ws {

void HealthBar1::onStart() {
    if (isPlayer) {
        if (!Player) Player = getComponent<PlayerController>();
        if (Player) _maxHealth = Player->maxHitPoints;
        return;
    }
    if (!Enemy) Enemy = getComponent<CreatureDamage>();
    if (Enemy) _maxHealth = Enemy->hitPoints;
    if (Health_GO) Health_GO->setActive(true);
    if (_healthSlider && !_healthSlider->getComponent<RectTransform>()) {
        const Transform& quad = _healthSlider->transform();
        worldBar_ = true;
        fullWidth_ = quad.localScale().x;
        leftEnd_ = quad.localPosition().x - fullWidth_ * 0.5f;
    }
}

void HealthBar1::onUpdate() {
    if (isPlayer) {
        if (Player && Player->hitPoints < _maxHealth) ease(Player->hitPoints);
        return;
    }
    if (!Enemy || !Health_GO || !Health_GO->activeSelf()) return;
    if (Enemy->hitPoints < _maxHealth) ease(Enemy->hitPoints);
    // The bar turns with the view, so it reads flat on the screen from any side of the creature.
    if (Camera* camera = Camera::seeing(scene())) {
        Transform& bar = Health_GO->transform();
        const Transform& eye = camera->transform();
        bar.lookAt(bar.position() + eye.forward(), eye.up());
    }
}

void HealthBar1::ease(float hitPoints) {
    _currentHealth = static_cast<int>(std::floor(hitPoints));
    if (!_healthSlider) return;
    const float t = std::clamp(gameTime(*this).fixedDeltaTime() * 2.5f, 0.0f, 1.0f);
    const float fill = _healthSlider->fillAmount();
    _healthSlider->setFillAmount(fill + (static_cast<float>(_currentHealth) / _maxHealth - fill) * t);
    if (worldBar_) {
        Transform& quad = _healthSlider->transform();
        glm::vec3 scale = quad.localScale(), at = quad.localPosition();
        // Never quite zero: a flat quad keeps a usable normal for the renderer.
        scale.x = fullWidth_ * std::max(_healthSlider->fillAmount(), 0.001f);
        at.x = leftEnd_ + scale.x * 0.5f;
        quad.setLocalScale(scale);
        quad.setLocalPosition(at);
    }
}

}  // namespace ws
