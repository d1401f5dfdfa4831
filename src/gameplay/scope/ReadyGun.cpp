#include "gameplay/scope/ReadyGun.h"

namespace ws {

void ReadyGun::ReadyGunNow(int /*GunNo*/) {}

}  // namespace ws
