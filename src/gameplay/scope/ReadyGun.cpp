// Readying a gun: its skin and icon for the level, and the level's damage, range and magazine.
#include "gameplay/scope/ReadyGun.h"

#include "engine/Render.h"
#include "engine/Ui.h"
#include "kit/Weapon.h"

namespace ws {

void ReadyGun::ReadyGunNow(int GunNo) {
    if (GunNo < 0 || static_cast<size_t>(GunNo) >= Textures.size() || !Textures[static_cast<size_t>(GunNo)])
        return;
    const size_t level = static_cast<size_t>(GunNo);
    if (MainMat) MainMat->setMainTexture(Textures[level]);
    // A level past the end of the icons keeps the icon it has rather than reading beyond the list.
    if (Image* icon = IconImage.get(); icon && level < icons.size()) icon->sprite = icons[level];

    Weapon* weapon = getComponent<Weapon>();
    if (!weapon) return;
    const int L = GunNo + 1;
    weapon->damage *= L;
    weapon->range += static_cast<float>(GunNo + 50);
    weapon->magazineSize *= L;
    weapon->roundsLeft *= L;
    weapon->roundsPerReload = isShotGun ? L : weapon->magazineSize;
}

}  // namespace ws
