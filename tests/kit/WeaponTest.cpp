// The weapon set's slots, switching and dropping; a weapon's rounds, rate of fire and reloading;
// and shots cast through the physics world, pellets included.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/Log.h"

namespace ws {
namespace {

using test::calls;
using test::countCalls;

// Exercises WeaponSet and Weapon on the shared scene. Each test builds the player, writes its
// settings straight into public fields, then fires, reloads, switches or drops and checks rounds,
// slots, hit points or the call log. Time is advanced by hand through frame and runFrames, so the
// reload tests are sums of frames at 1/60 second. Tests that aim at a placed creature run a frame
// between placing it and firing.
class Weapons : public test::KitScene {};

TEST_F(Weapons, TheFirstSlotChosenBeforeThePlayerAppearsIsEquipped) {
    makePlayer();
    EXPECT_EQ(set->currentSlot, 1);
    EXPECT_TRUE(rifle->activeSelf());
    EXPECT_FALSE(shotgun->activeSelf());

    // The game picks the slot while the player is hidden, then shows the player.
    rig->setActive(false);
    // Has to be written before the rig is shown again: reactivation makes the set equip firstSlot
    // anew, even though slot 1 was already in hand.
    set->firstSlot = 3;
    rig->setActive(true);
    frame();
    EXPECT_EQ(set->currentSlot, 3);
    EXPECT_EQ(player->currentWeapon(), weapon(sniper));
    EXPECT_FALSE(rifle->activeSelf());
}

TEST_F(Weapons, SwitchingIsRefusedWhileABulletIsInAction) {
    makePlayer();
    player->bulletInAction = true;
    EXPECT_FALSE(set->switchTo(2));
    // The key press must meet the same refusal as the direct call. Slot 1 stays in hand until a
    // switch is asked for after the flag is cleared.
    rt.input().press("2");
    frame();
    EXPECT_EQ(set->currentSlot, 1);
    player->bulletInAction = false;
    EXPECT_TRUE(set->switchTo(2));
    EXPECT_EQ(set->currentSlot, 2);
    EXPECT_TRUE(shotgun->activeSelf());
    EXPECT_FALSE(rifle->activeSelf());
}

TEST_F(Weapons, NumberKeysChooseSlotsAndEmptySlotsAreRefused) {
    makePlayer();
    rt.input().press("3");
    frame();
    EXPECT_EQ(set->currentSlot, 3);
    EXPECT_FALSE(set->switchTo(0));  // the empty slot
    EXPECT_FALSE(set->switchTo(7));
    EXPECT_EQ(set->currentSlot, 3);
}

// A drop is refused until the weapon is marked droppable. A successful one detaches the object,
// hands it to physics through a non-kinematic Rigidbody, disables the Weapon component and empties
// the slot, so switching back to slot 1 fails.
TEST_F(Weapons, OnlyADroppableWeaponIsDroppedAndItFallsFromTheHands) {
    makePlayer();
    EXPECT_FALSE(set->dropWeapon(1));
    weapon(rifle)->droppable = true;
    ASSERT_TRUE(set->dropWeapon(1));
    EXPECT_EQ(rifle->parent(), nullptr);
    auto* body = rifle->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(weapon(rifle)->enabled());
    EXPECT_EQ(set->weaponIn(1), nullptr);
    // Without the death mark another weapon comes to hand.
    EXPECT_EQ(set->currentSlot, 2);
    EXPECT_FALSE(set->switchTo(1));
}

TEST_F(Weapons, DroppedOnDeathTheHandsStayEmpty) {
    makePlayer();
    Weapon* w = weapon(rifle);
    w->droppable = true;
    set->dropOnDeath = true;
    ASSERT_TRUE(set->dropWeapon(set->currentSlot));
    EXPECT_EQ(set->currentSlot, -1);
    EXPECT_EQ(player->currentWeapon(), nullptr);
    // Slot 2 still holds the shotgun, yet after a drop on death even a filled slot is refused.
    EXPECT_FALSE(set->switchTo(2));
    // Thirty frames are half a second. Under a gravity of about 9.8 a free fall covers roughly 1.2
    // units in that time, well past the 0.5 asked for.
    const float y = rifle->transform().position().y;
    rt.runFrames(30, 1.0 / 60);
    EXPECT_LT(rifle->transform().position().y, y - 0.5f);  // it falls
}

TEST_F(Weapons, RoundsRateOfFireAndAutomaticReload) {
    makePlayer();
    Weapon* w = weapon(rifle);
    w->magazineSize = w->roundsLeft = 2;
    w->roundsPerReload = 2;
    w->reloadTime = 1.0f;
    EXPECT_TRUE(w->fire());
    EXPECT_EQ(w->roundsLeft, 1);
    EXPECT_FALSE(w->fire());  // within the fire interval
    // fireNow skips the fire interval that has just refused fire(), but it still uses up a round:
    // 1 becomes 0.
    EXPECT_TRUE(w->fireNow());
    EXPECT_EQ(w->roundsLeft, 0);
    EXPECT_TRUE(w->reloading());  // a dry weapon reloads by itself
    // Skipping the interval does not help here, as the magazine is empty while the reload runs.
    EXPECT_FALSE(w->fireNow());
    // 62 frames last about 1.03 seconds, just past the one-second reload.
    rt.runFrames(62, 1.0 / 60);
    EXPECT_EQ(w->roundsLeft, 2);
    EXPECT_FALSE(w->reloading());
}

TEST_F(Weapons, ShotgunReloadsShellByShellAndAShotInterruptsIt) {
    makePlayer();
    set->switchTo(2);
    Weapon* w = weapon(shotgun);
    w->magazineSize = 4;
    w->roundsLeft = 1;
    w->roundsPerReload = 1;
    w->reloadTime = 0.5f;
    ASSERT_TRUE(w->reload());
    // 32 frames last about 0.53 seconds, enough for one shell at 0.5 but not for the second at
    // 1.0. The count goes from 1 to 2 and the reload is still running.
    rt.runFrames(32, 1.0 / 60);
    EXPECT_EQ(w->roundsLeft, 2);
    EXPECT_TRUE(w->reloading());
    // Unlike the dry rifle, a weapon with rounds in it can fire during a reload. The shot takes 2
    // down to 1 and cancels the rest.
    EXPECT_TRUE(w->fireNow());
    EXPECT_FALSE(w->reloading());
    EXPECT_EQ(w->roundsLeft, 1);
    // Two seconds would be time for four more shells, so an unchanged count shows that the reload
    // really ended.
    rt.runFrames(120, 1.0 / 60);
    EXPECT_EQ(w->roundsLeft, 1);  // nobody asked for another reload
}

// The magazine has room for 5 but only 3 rounds are spare, so it ends at 3 with none left over. A
// further reload is refused although two places are free.
TEST_F(Weapons, SpareRoundsLimitTheReload) {
    makePlayer();
    Weapon* w = weapon(rifle);
    w->magazineSize = 5;
    w->roundsLeft = 0;
    w->spareRounds = 3;
    w->reloadTime = 0.1f;
    ASSERT_TRUE(w->reload());
    rt.runFrames(30, 1.0 / 60);
    EXPECT_EQ(w->roundsLeft, 3);
    EXPECT_EQ(w->spareRounds, 0);
    EXPECT_FALSE(w->reload());
    // Added rounds go to the spare supply, not into the magazine.
    w->addRounds(2);
    EXPECT_EQ(w->spareRounds, 2);
}

// Coming back to the empty weapon neither resumes the old reload nor starts a new one; two seconds
// later it still holds no rounds.
TEST_F(Weapons, SwitchingAwayEndsAReload) {
    makePlayer();
    Weapon* w = weapon(rifle);
    w->roundsLeft = 0;
    ASSERT_TRUE(w->reload());
    set->switchTo(2);
    set->switchTo(1);
    EXPECT_FALSE(w->reloading());
    rt.runFrames(120, 1.0 / 60);
    EXPECT_EQ(w->roundsLeft, 0);
}

TEST_F(Weapons, AShotCastFromTheCameraHitsTheCreatureInFront) {
    makeMission(0, 5);
    makePlayer();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 15), 2, 100.0f);
    frame();
    ASSERT_TRUE(weapon(rifle)->fireNow());
    // The shot met the body: 100 - 50 leaves 50, where a doubled head hit would have left nothing.
    EXPECT_FLOAT_EQ(deer->hitPoints, 50.0f);
    EXPECT_EQ(weapon(rifle)->shotDamage, 50.0f);
}

TEST_F(Weapons, AShotBeyondTheRangeMisses) {
    makePlayer();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 15), 2, 100.0f);
    weapon(rifle)->range = 10.0f;
    frame();
    weapon(rifle)->fireNow();
    EXPECT_FLOAT_EQ(deer->hitPoints, 100.0f);
}

TEST_F(Weapons, ShotsPassThroughThePlayersOwnBody) {
    makePlayer();
    // A player standing on a shot layer, with a collider around the camera.
    player->gameObject().setLayer(0);
    // If the weapon did not pass over its owner's colliders, the shot could stop at this one and
    // the deer would keep all 100 hit points.
    player->gameObject().addComponent<CapsuleCollider>();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 15), 2, 100.0f);
    frame();
    weapon(rifle)->fireNow();
    EXPECT_FLOAT_EQ(deer->hitPoints, 50.0f);
}

// At 20 for each body hit, the third pellet brings 50 hit points to zero. The remaining five still
// strike, and the exact log shows that they cause no second death. The narrow spread keeps the
// pellets on the deer.
TEST_F(Weapons, ShotgunPelletsThatAllStrikeOneCreatureKillItOnce) {
    makeMission(0, 5);
    makePlayer();
    set->switchTo(2);
    Weapon* w = weapon(shotgun);
    w->damage = 20;
    w->pellets = 8;
    w->spreadAngle = 0.5f;
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 8), 2, 50.0f);
    frame();
    calls().clear();
    ASSERT_TRUE(w->fireNow());
    EXPECT_TRUE(deer->isDead());
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Deer"}));
}

TEST_F(Weapons, TwoHitsInOneFrameKillOnce) {
    makePlayer();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 8), 2, 50.0f);
    frame();
    Weapon* w = weapon(rifle);
    // Set by hand because handleHit is called without a shot. The 60 is enough for the first hit
    // to kill, so the second one, in the same frame, meets a creature that is already dead.
    w->shotDamage = 60.0f;
    w->handleHit(test::hitOn(deer->gameObject()));
    w->handleHit(test::hitOn(*scene().find("Deer/Head")));
    frame();
    EXPECT_EQ(countCalls("OnDie"), 1);
}

TEST_F(Weapons, ShotgunFinishingShotLaunchesOnceAndOtherPelletsDealNothing) {
    makeMission(0, 1);
    makePlayer();
    set->switchTo(2);
    Weapon* w = weapon(shotgun);
    // The launch goes through a bullet camera on the weapon that fires, so the shotgun needs one
    // of its own.
    shotgun->addComponent<test::FakeBulletCam>();
    w->damage = 60;
    w->pellets = 6;
    w->spreadAngle = 0.2f;
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0.5f, 70), 2, 50.0f);
    frame();
    calls().clear();
    ASSERT_TRUE(w->fireNow());
    // The launch carries the damage of a single pellet, 60, and not the sum of six. It takes the
    // place of direct damage, so the deer keeps its 50 hit points at this stage.
    EXPECT_EQ(calls(), (std::vector<std::string>{"StartBulletCam 60 Deer (0,0,0)"}));
    EXPECT_FLOAT_EQ(deer->hitPoints, 50.0f);
}

// The deer and the wolf stand to either side, away from the line of fire, so they react to the
// shot itself and not to a hit. Apart from name and side they differ only in the last argument, 2
// or 3. A frame runs after the shot before the modes are read.
TEST_F(Weapons, AGunshotFrightensPreyAndEnragesPredators) {
    makePlayer();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(10, 0, 0), 2);
    CreatureDamage* wolf = makeCreature("Wolf", glm::vec3(-10, 0, 0), 3);
    CreatureDamage* far = makeCreature("Far", glm::vec3(0, 0, 500), 2);
    frame();
    weapon(rifle)->fireNow();
    frame();
    EXPECT_EQ(deer->creatureAI()->mode(), CreatureAI::Mode::Flee);
    EXPECT_EQ(wolf->creatureAI()->mode(), CreatureAI::Mode::Hunt);
    EXPECT_EQ(far->creatureAI()->mode(), CreatureAI::Mode::Watch);
}

TEST_F(Weapons, WeaponsUnderTheMainCameraAreAContentWarning) {
    // Cleared before the player is made, so the first check also proves that the normal rig raises
    // no such warning.
    log::clear();
    makePlayer();
    EXPECT_FALSE(log::contains("hang under the main camera"));
    scene().beginBuild();
    SceneObject* holder = scene().createObject("Arms", &camera->gameObject());
    auto* wrong = holder->addComponent<WeaponSet>();
    wrong->player = player;
    scene().endBuild();
    frame();
    EXPECT_TRUE(log::contains("Arms: WeaponSet: the weapons hang under the main camera \"Camera\""));
}

}  // namespace
}  // namespace ws
