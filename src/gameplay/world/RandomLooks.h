// Random looks: people, vehicles and animals take one material of a set when they start, so that a
// crowd or a herd does not look cloned.
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Render.h"

namespace ws {

// A person's body parts, or a vehicle's body, all in one material drawn from `materials`.
class RandomNPCApperance : public Behaviour {
public:
    std::vector<Ref<SkinnedMeshRenderer>> BodyParts;
    bool isVehicle = false;
    std::vector<Ref<MeshRenderer>> VehicleBody;
    std::vector<std::shared_ptr<Material>> materials;
    int x = 0;  // the material drawn

    void onStart() override;
};

// An animal's skin drawn from `Skins`, given to every renderer of `Rend` (all of the animal's
// skinned meshes when the designer listed none).
class MaterialChanger : public Behaviour {
public:
    std::vector<Ref<SkinnedMeshRenderer>> Rend;
    std::vector<std::shared_ptr<Material>> Skins;

    void onStart() override;
};

}  // namespace ws
