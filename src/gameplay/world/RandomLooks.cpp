// Every renderer of a set shares the one material drawn, so the parts of one body always match.
#include "gameplay/world/RandomLooks.h"

#include "engine/Runtime.h"

namespace ws {

namespace {

template <class R>
void giveAll(const std::vector<Ref<R>>& renderers, const std::shared_ptr<Material>& m) {
    for (const Ref<R>& r : renderers)
        if (r) r->setSharedMaterial(m);
}

}  // namespace

void RandomNPCApperance::onStart() {
    if (materials.empty()) return;
    const int count = static_cast<int>(materials.size());
    if (isVehicle && !VehicleBody.empty()) {
        x = runtime().random().range(0, count);
        giveAll(VehicleBody, materials[static_cast<size_t>(x)]);
    } else if (!BodyParts.empty()) {
        x = runtime().random().range(0, count);
        giveAll(BodyParts, materials[static_cast<size_t>(x)]);
    }
}

void MaterialChanger::onStart() {
    if (Skins.empty()) return;
    if (Rend.empty())  // hidden parts too, so that they match when they show
        for (SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true))
            Rend.emplace_back(r);
    const int skin = runtime().random().range(0, static_cast<int>(Skins.size()));
    giveAll(Rend, Skins[static_cast<size_t>(skin)]);
}

}  // namespace ws
