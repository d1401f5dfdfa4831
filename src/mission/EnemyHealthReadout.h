// The enemy health read-out of the mission's overlay: it follows the creature under the aim, through
// that creature's aim highlight and its floating health bar.
#pragma once

namespace ws {

class AimHighlight;
class HealthBar1;
class Runtime;

// The highlight's two operations: a highlight turning on (true) or off (false), and the creature's
// death as a scene binding calls it.
void showHealth(HealthBar1* bar, bool show);
void ondeath(AimHighlight& highlight, HealthBar1* bar);

// Gives every aim highlight the two operations above when it starts, with the creature's health
// bar found on the highlight's object or its parents.
void installEnemyHealthReadout(Runtime& runtime);

}  // namespace ws
