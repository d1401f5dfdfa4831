// The shake jitters each component of the starting orientation a little every frame, less each
// frame, and leaves the object where the last jitter put it.
#include "gameplay/scope/ShakeObject.h"

#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace ws {

void ShakeObject::onUpdate() {
    if (!StartShake || temp_shake_intensity <= 0.0f || currentTime >= ShakeDuration) return;
    Random& random = runtime().random();
    auto jitter = [&] { return random.range(-temp_shake_intensity, temp_shake_intensity) * 0.1f; };
    const glm::quat q = originRotation;
    const float x = q.x + jitter();
    const float y = q.y + jitter();
    const float z = q.z + jitter();
    const float w = q.w + jitter();
    transform().setRotation(glm::quat(w, x, y, z));
    // The decay is per frame, so a faster frame rate ends the shake sooner.
    temp_shake_intensity -= shake_decay;
    currentTime += gameTime(*this).deltaTime();
}

void ShakeObject::Shake() {
    originPosition = transform().position();
    originRotation = transform().rotation();
    StartShake = true;
    temp_shake_intensity = shake_intensity;
    currentTime = 0.0f;
}

}  // namespace ws
