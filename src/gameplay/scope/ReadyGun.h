// Prepares a gun for the mission: the skin chosen in the shop, and damage, range and magazine scaled
// by the gun's level.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class ReadyGun : public Behaviour {
public:
    void ReadyGunNow(int GunNo);
};

}  // namespace ws
