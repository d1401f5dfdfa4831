// Registration of the component types of the shop, one function per subsystem, each defined beside
// its classes.
#pragma once

namespace ws {

class Registry;

void registerGunShopTypes(Registry& r);      // gun shop
void registerDailyRewardTypes(Registry& r);  // daily reward claims

}  // namespace ws
