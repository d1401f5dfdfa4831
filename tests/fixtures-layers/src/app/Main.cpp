// The executable may use every layer.
#include "gameplay/Hunt.h"
#include "menus/MenuTypes.h"
#include "shop/ShopTypes.h"
