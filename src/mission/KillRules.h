// The one place that says which deaths and falls count toward a mission's goal and what they pay:
// hunted creatures by the mission's target name, shootable targets and cages by the mission index.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace ws {

class QuestManager;
class SceneObject;

// What every hunted creature's death adds to the mission's reward, counted or not.
inline constexpr int kHuntedKillReward = 100;
// The one mission in which cages count and ordinary targets do not.
inline constexpr int kCageMission = 12;

// Whether a hunted creature of this object name counts for the mission's target: a target that
// holds "Hunt" takes any creature; otherwise either name may contain the other ("Deer (1)" for
// "Deer", "Deer" for "DeerMale"). Case-sensitive; an empty target is in every name.
bool countsForTarget(const std::string& target, const std::string& objectName);

// Whether a shootable target that came down counts in the mission with this index: a cage only in
// the cage mission, an ordinary target everywhere else. Humans never count.
bool targetCounts(int missionIndex, bool isCage);

// One counted kill: the count grows and the controller checks the goal.
void countKill(QuestManager& qm);

// A shootable target or cage came down: it counts by the rule above, and the controller checks the
// goal either way (its progress read-out follows every fall).
void targetDown(QuestManager& qm, bool isCage);

// The notice of a death that fails the mission (a human, an innocent, a vehicle): the overlay goes
// at once (and again as the notice shows, for a human or an innocent), the notice shows from 1 s to
// 5 s, then the mission fails. A vehicle's blast, if it has one, shows with its notice. A mission
// that has already ended shows no notice of a failure it will not have. The caller awaits it with
// named references of its own: a temporary in the awaiting expression is not safe with g++ 12.
Sequence failureNotice(const Ref<QuestManager>& qm, const Ref<SceneObject>& notice, bool vehicle,
                       const Ref<SceneObject>& blast);

}  // namespace ws
