// The engine reaching up into the mission: refused.
#pragma once
#include "mission/QuestManager.h"
#include <vector>
