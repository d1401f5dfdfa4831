// Picks the hit sound for what a bullet struck, from the struck object's name.
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

namespace ws {

class AudioClip;
class AudioSource;

class SoundManager : public Behaviour {
public:
    std::shared_ptr<AudioClip> MetalSound;
    std::shared_ptr<AudioClip> WoodSound;
    std::shared_ptr<AudioClip> GrassSound;
    std::shared_ptr<AudioClip> TreeSound;  // configured, but "tree" names already take the grass sound
    std::shared_ptr<AudioClip> BuildingHitSound;
    std::shared_ptr<AudioClip> CarHitSound;
    Ref<AudioSource> AS;

    static SoundManager* ins(Runtime& rt) { return rt.instances().get<SoundManager>(); }

    void onStart() override;

    void PlaySound(const std::string& name);

    // The clip that a struck object's name calls for; null when the name matches no row.
    std::shared_ptr<AudioClip> clipFor(const std::string& name) const;
};

}  // namespace ws
