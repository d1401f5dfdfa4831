// Registration of creature spawning, movement and health bars for content files, bindings and scripts.
#include "engine/Animation.h"
#include "engine/Registry.h"
#include "gameplay/creatures/ActiveEnemyAfterTime.h"
#include "gameplay/creatures/CanSwimOrWalk.h"
#include "gameplay/creatures/EnemySpawnerScript.h"
#include "gameplay/creatures/HealthBar1.h"
#include "gameplay/creatures/MyPatrollingAIScript.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/PlayerController.h"
#include "gameplay/GameplayTypes.h"

namespace ws {

void registerCreatureTypes(Registry& r) {
    r.component<ActiveEnemyAfterTime>("ActiveEnemyAfterTime")
        .field("Activetime", &ActiveEnemyAfterTime::Activetime)
        .field("RandomEnemy", &ActiveEnemyAfterTime::RandomEnemy)
        .field("LimitEnemies", &ActiveEnemyAfterTime::LimitEnemies)
        .field("HuntPlayer", &ActiveEnemyAfterTime::HuntPlayer)
        .field("StayStill", &ActiveEnemyAfterTime::StayStill)
        .field("WalkOnWP", &ActiveEnemyAfterTime::WalkOnWP)
        .field("ShowOnMap", &ActiveEnemyAfterTime::ShowOnMap)
        .field("maxEnemy", &ActiveEnemyAfterTime::maxEnemy)
        .field("Enemy", &ActiveEnemyAfterTime::Enemy)
        .field("i", &ActiveEnemyAfterTime::i)
        .field("E_Max", &ActiveEnemyAfterTime::E_Max)
        .field("c_time", &ActiveEnemyAfterTime::c_time)
        .field("activating", &ActiveEnemyAfterTime::activating);

    r.record<EnemyData>("EnemyData")
        .field("Enemies", &EnemyData::Enemies)
        .field("Radius", &EnemyData::Radius)
        .field("delay", &EnemyData::delay);

    r.component<EnemySpawnerScript>("EnemySpawnerScript")
        .field("Player", &EnemySpawnerScript::Player)
        .field("enemyToSpawn", &EnemySpawnerScript::enemyToSpawn)
        .op("spawnEnemy", &EnemySpawnerScript::spawnEnemy)
        .op("DetectGround", &EnemySpawnerScript::DetectGround);

    r.component<MyPatrollingAIScript>("MyPatrollingAIScript")
        .field("speed", &MyPatrollingAIScript::speed)
        .field("state", &MyPatrollingAIScript::state)
        .field("anim", &MyPatrollingAIScript::anim)
        .field("mainModel", &MyPatrollingAIScript::mainModel)
        .field("idleDuration", &MyPatrollingAIScript::idleDuration)
        .field("moveDuration", &MyPatrollingAIScript::moveDuration)
        .field("wait", &MyPatrollingAIScript::wait)
        .field("freeze", &MyPatrollingAIScript::freeze)
        .op("RandomTurning", &MyPatrollingAIScript::RandomTurning);

    r.component<CanSwimOrWalk>("CanSwimOrWalk")
        .field("MainModel", &CanSwimOrWalk::MainModel)
        .field("AnimatorComponent", &CanSwimOrWalk::AnimatorComponent)
        .field("SwimmingAnimator", &CanSwimOrWalk::SwimmingAnimator)
        .field("GroundAnimator", &CanSwimOrWalk::GroundAnimator)
        .field("isSwimming", &CanSwimOrWalk::isSwimming)
        .field("SwimmingNavOffSet", &CanSwimOrWalk::SwimmingNavOffSet)
        .field("GroundNavOffSet", &CanSwimOrWalk::GroundNavOffSet)
        .field("checkOnStart", &CanSwimOrWalk::checkOnStart)
        .field("agent", &CanSwimOrWalk::agent)
        .op("SwitchBetweenSwimming", &CanSwimOrWalk::SwitchBetweenSwimming)
        .op("baseOffset", &CanSwimOrWalk::baseOffset);

    r.component<HealthBar1>("HealthBar1")
        .field("Health_GO", &HealthBar1::Health_GO)
        .field("_healthSlider", &HealthBar1::_healthSlider)
        .field("isPlayer", &HealthBar1::isPlayer)
        .field("_currentHealth", &HealthBar1::_currentHealth)
        .field("_maxHealth", &HealthBar1::_maxHealth)
        .field("Player", &HealthBar1::Player)
        .field("Enemy", &HealthBar1::Enemy);
}

}  // namespace ws
