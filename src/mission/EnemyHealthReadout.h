// The enemy health read-out of the mission's overlay: it follows the creature under the aim, through
// that creature's aim highlight and its floating health bar.
#pragma once

namespace ws {

class AimHighlight;
class Behaviour;
class Runtime;

// The highlight's two operations: a highlight turning on (true) or off (false), and the creature's
// death as a scene binding calls it. The bar is the creature's component with a HealthBarView.
void showHealth(Behaviour* bar, bool show);
void ondeath(AimHighlight& highlight, Behaviour* bar);

// Gives every aim highlight the two operations above when it starts, with the creature's health
// bar found on the highlight's object or its parents.
void installEnemyHealthReadout(Runtime& runtime);

}  // namespace ws
