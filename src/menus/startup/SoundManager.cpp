// The name table of the hit sounds: the first row with a fragment inside the name wins, and the
// fragments are case-sensitive ("tree" is not "Tree").
#include "menus/startup/SoundManager.h"

#include <initializer_list>

#include "engine/Audio.h"

namespace ws {
namespace {

bool containsAny(const std::string& name, std::initializer_list<const char*> fragments) {
    for (const char* f : fragments)
        if (name.find(f) != std::string::npos) return true;
    return false;
}

}  // namespace

void SoundManager::onStart() {
    runtime().instances().set(this);
    AS = getComponent<AudioSource>();
}

void SoundManager::PlaySound(const std::string& name) {
    if (!AS) return;
    if (std::shared_ptr<AudioClip> clip = clipFor(name)) AS->playOneShot(clip);
}

std::shared_ptr<AudioClip> SoundManager::clipFor(const std::string& name) const {
    if (containsAny(name, {"Bench", "Chair", "Parasol", "firewood", "table", "welcome", "Cube"}))
        return WoodSound;
    if (containsAny(name, {"trash", "Sign", "LetterBox", "BeverageMachine", "Crate", "StreetLight"}))
        return MetalSound;
    if (containsAny(name, {"bush", "Maple", "flowerbed", "tree"})) return GrassSound;
    if (containsAny(name, {"Building"})) return BuildingHitSound;
    if (containsAny(name, {"Vehicle"})) return CarHitSound;
    return nullptr;
}

}  // namespace ws
