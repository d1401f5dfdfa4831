// Registration of creature spawning, movement and health bars for content files, bindings and scripts.
#include "engine/Animation.h"
#include "engine/Registry.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/creatures/ActiveEnemyAfterTime.h"
#include "gameplay/creatures/CanSwimOrWalk.h"
#include "gameplay/creatures/EnemySpawnerScript.h"
#include "gameplay/creatures/HealthBar1.h"
#include "gameplay/creatures/MyPatrollingAIScript.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/PlayerController.h"

namespace ws {

// Ties string names to member pointers of the creature behaviours, so that content files, bindings
// and scripts can reach them by name. Each chain registers one type, then its data through field
// and its callable methods through op, with the text beside a field describing it. Settings and
// live state are registered side by side, so an outside write can land in the middle of a
// behaviour's work. The compiler checks the member pointers but not the strings: renaming a string
// breaks whatever content or script still uses the old one.
void registerCreatureTypes(Registry& r) {
    // HuntPlayer, StayStill, WalkOnWP and ShowOnMap are read only by the list-order path; a random
    // pick is just set active and keeps its own settings. A failed attempt leaves c_time at or
    // above Activetime, so clearing activating from outside brings a new attempt on the next
    // update, not after another full interval. In list order i has by then moved past the entry
    // that failed.
    r.component<ActiveEnemyAfterTime>("ActiveEnemyAfterTime")
        .field("Activetime", &ActiveEnemyAfterTime::Activetime,
               "seconds of game time between two activations (and before the first)")
        .field("RandomEnemy", &ActiveEnemyAfterTime::RandomEnemy,
               "pick the next creature at random instead of in list order")
        .field("LimitEnemies", &ActiveEnemyAfterTime::LimitEnemies,
               "random mode only: stop after `maxEnemy` activations instead of after as many activations as "
               "the list has entries")
        .field("HuntPlayer", &ActiveEnemyAfterTime::HuntPlayer,
               "value given to the woken creature's hunt-the-player switch (list-order mode)")
        .field("StayStill", &ActiveEnemyAfterTime::StayStill, "woken creatures stand watch and do not hunt")
        .field("WalkOnWP", &ActiveEnemyAfterTime::WalkOnWP,
               "woken creatures patrol their waypoints when they have any, else stand watch; they do not "
               "hunt")
        .field("ShowOnMap", &ActiveEnemyAfterTime::ShowOnMap,
               "whether the woken creature's minimap marker is shown")
        .field("maxEnemy", &ActiveEnemyAfterTime::maxEnemy,
               "activation limit in random mode when `LimitEnemies` is set")
        .field("Enemy", &ActiveEnemyAfterTime::Enemy, "the creatures to wake, inactive in the scene")
        .field("i", &ActiveEnemyAfterTime::i,
               "next list position (list order) or number of activations so far (random)")
        .field("E_Max", &ActiveEnemyAfterTime::E_Max,
               "the activation limit computed by the last random-mode attempt; nothing reads it")
        .field("c_time", &ActiveEnemyAfterTime::c_time, "game time accumulated since the last activation")
        .field("activating", &ActiveEnemyAfterTime::activating,
               "when true the per-frame step does nothing; set when an activation is attempted, cleared "
               "only by a successful one");

    // Radius works against a fixed lower bound of 50 on each axis: with 80, both x and z offsets
    // fall between 50 and 80, which puts the spawn point about 71 to 113 units away horizontally.
    // The point is chosen before delay runs, so it does not follow a player who moves meanwhile.
    r.record<EnemyData>("EnemyData")
        .field("Enemies", &EnemyData::Enemies, "templates to copy")
        .field("Radius", &EnemyData::Radius, "upper bound of each horizontal offset from the player")
        .field("delay", &EnemyData::delay, "seconds of game time before each creature is created");

    // onStart already starts one spawnEnemy sequence, and each sequence counts its own rounds.
    // DetectGround looks up to 1000 units straight down and returns the position it was given when
    // nothing is hit.
    r.component<EnemySpawnerScript>("EnemySpawnerScript")
        .field("Player", &EnemySpawnerScript::Player, "centre of the spawn area")
        .field("enemyToSpawn", &EnemySpawnerScript::enemyToSpawn,
               "spawn settings; only the first entry is used")
        .op("spawnEnemy", &EnemySpawnerScript::spawnEnemy)
        .op("DetectGround", &EnemySpawnerScript::DetectGround);

    r.component<MyPatrollingAIScript>("MyPatrollingAIScript")
        .field("speed", &MyPatrollingAIScript::speed, "walking speed, world units per second of game time")
        .field("state", &MyPatrollingAIScript::state, "0 = standing, 1 = walking")
        .field("anim", &MyPatrollingAIScript::anim,
               "receives the integer parameter \"AnimState\" (0 standing, 1 walking)")
        .field("mainModel", &MyPatrollingAIScript::mainModel,
               "where the kit's creature AI (and its animator) is found")
        .field("idleDuration", &MyPatrollingAIScript::idleDuration,
               "seconds standing before the next turn-and-walk")
        .field("moveDuration", &MyPatrollingAIScript::moveDuration, "seconds walking before standing again")
        .field("wait", &MyPatrollingAIScript::wait, "seconds spent in the current state")
        .field("freeze", &MyPatrollingAIScript::freeze,
               "designer switch: while set the creature stands and its timer is held at 0")
        .op("RandomTurning", &MyPatrollingAIScript::RandomTurning);

    // Use SwitchBetweenSwimming to change mode: writing isSwimming alone leaves controller and
    // height as they were, and a later call for that same mode returns at once. Offsets apply as
    // differences at a switch, so going from 1.0 on land to -0.5 in water lowers the body by 1.5.
    // onStart sets checkOnStart to true whatever content gave it.
    r.component<CanSwimOrWalk>("CanSwimOrWalk")
        .field("MainModel", &CanSwimOrWalk::MainModel,
               "the creature's model, which carries the navigation agent")
        .field("AnimatorComponent", &CanSwimOrWalk::AnimatorComponent,
               "the animator whose controller is swapped")
        .field("SwimmingAnimator", &CanSwimOrWalk::SwimmingAnimator, "controller used in water")
        .field("GroundAnimator", &CanSwimOrWalk::GroundAnimator, "controller used on land")
        .field("isSwimming", &CanSwimOrWalk::isSwimming, "current mode")
        .field("SwimmingNavOffSet", &CanSwimOrWalk::SwimmingNavOffSet,
               "navigation agent base offset in water")
        .field("GroundNavOffSet", &CanSwimOrWalk::GroundNavOffSet, "navigation agent base offset on land")
        .field("checkOnStart", &CanSwimOrWalk::checkOnStart,
               "the first trigger-stay report after start decides the initial mode")
        .field("agent", &CanSwimOrWalk::agent, "the engine navigation agent that moves the creature")
        .op("SwitchBetweenSwimming", &CanSwimOrWalk::SwitchBetweenSwimming)
        .op("baseOffset", &CanSwimOrWalk::baseOffset);

    // The leading underscores are part of the registered names, so content has to spell them that
    // way.
    r.component<HealthBar1>("HealthBar1")
        .field("Health_GO", &HealthBar1::Health_GO,
               "the bar's root (over the creature); shown when the behaviour starts in creature mode")
        .field("_healthSlider", &HealthBar1::_healthSlider, "the bar; its fill amount in 0..1 is what moves")
        .field("isPlayer", &HealthBar1::isPlayer, "player mode instead of creature mode")
        .field("_currentHealth", &HealthBar1::_currentHealth, "last hit points shown, rounded down")
        .field("_maxHealth", &HealthBar1::_maxHealth, "hit points at start (the full bar)")
        .field("Player", &HealthBar1::Player, "player mode source; own component when not set")
        .field("Enemy", &HealthBar1::Enemy, "creature mode source; own component when not set");
}

}  // namespace ws
