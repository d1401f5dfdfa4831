// Gameplay reaching sideways into the menus: refused; down into the mission: allowed.
#include "mission/QuestManager.h"
  #  include "menus/mainmenu/MyMainMenu.h"
