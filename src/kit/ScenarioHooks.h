// The kit's side of the scenario commands "shoot PATH [PART]" and "damage PATH AMOUNT": a tester's
// shot with the player's current weapon, and a hit dealt by the player without a weapon.
#pragma once

#include <string>
#include <string_view>

namespace ws {

class Runtime;
class SceneObject;

// Turns the scene's player camera to the centre of the part's collider (or the object's) and fires
// the current weapon once, whatever its rate of fire. Runs no frame. False with the reason in error
// when there is no player, no weapon in hand, or no round loaded.
bool shootAt(Runtime& runtime, SceneObject& target, SceneObject* part, std::string& error);

// The player takes the hit when target is the player; a creature, body part or target takes it as
// the player's hit, through the same path as a ray hit but never as a cinematic shot. False with
// the reason in error for an amount that is not a number of 0 or more, or an object nothing on
// which takes damage.
bool dealDamage(Runtime& runtime, SceneObject& target, float amount, std::string& error);

// A creature's body part by name: a child at that path below it, else the first body part whose
// location has that name ("Head"). Null when it has neither.
SceneObject* findBodyPart(SceneObject& creature, std::string_view name);

}  // namespace ws
