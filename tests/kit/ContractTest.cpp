// The kit's calls into the game, each at its point, once, with its arguments: the player's death
// sequence, the body-part hit message, the creature's death notice, a target's damage and the
// scope's zoom.
#include <gtest/gtest.h>

#include "KitFixture.h"

namespace ws {
namespace {

using test::calls;
using test::countCalls;

// Drives the player, creatures, body parts and weapons directly and compares the fakes' shared
// call log, often entry for entry, so that a missing, repeated or misplaced call fails. The
// player's death and the hit message each start a sequence that is tied to an object and ends with
// it, which the tests check by hiding that object and running frames. Where the log is cleared
// first, that happens right before the hit under test.
class Contract : public test::KitScene {};

TEST_F(Contract, PlayerDeathStartsTheDeathSequenceOnceOnThePlayersObject) {
    makeMission(0, 3);
    makePlayer();
    // 30 - 20 leaves 10, so the first hit must log nothing; the next 15 overshoots and the hit
    // points stop at 0, not -5.
    player->maxHitPoints = player->hitPoints = 30.0f;
    player->takeDamage(20.0f);
    EXPECT_EQ(countCalls("PlayerDie"), 0);
    player->takeDamage(15.0f);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.0f);
    EXPECT_TRUE(player->isDead());
    player->takeDamage(15.0f);  // a bite on the dead body
    EXPECT_EQ(calls(), (std::vector<std::string>{"PlayerDie"}));

    // The sequence lives on the player's own object: hiding it ends the sequence.
    player->gameObject().setActive(false);
    // 90 frames are 1.5 seconds. The next test sees the sequence finish within 70 frames, so an
    // "ended" entry would have appeared by now had it kept running.
    rt.runFrames(90, 1.0 / 60);
    EXPECT_EQ(countCalls("PlayerDie ended"), 0);
}

// The counterpart of the test above: it shows that the "ended" entry does get logged when nothing
// cuts the sequence short.
TEST_F(Contract, DeathSequenceRunsToItsEndWhileThePlayerStays) {
    makeMission(0, 3);
    makePlayer();
    player->takeDamage(1000.0f);
    rt.runFrames(70, 1.0 / 60);
    EXPECT_EQ(calls(), (std::vector<std::string>{"PlayerDie", "PlayerDie ended"}));
}

TEST_F(Contract, HealedPlayerCanDieAgain) {
    makeMission(0, 3);
    makePlayer();
    player->takeDamage(1000.0f);
    player->heal(175);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);  // never above the maximum
    EXPECT_FALSE(player->isDead());
    // Exactly the remaining 100, so reaching 0 counts as death; nothing has to go below it.
    player->takeDamage(100.0f);
    // No frames run between the two deaths, so no "PlayerDie ended" entry is there to be counted
    // as well.
    EXPECT_EQ(countCalls("PlayerDie"), 2);
}

// The death sequence is reached through the mission. With none in the scene the player's own state
// must still change, and nothing is called.
TEST_F(Contract, WithoutAMissionThePlayerJustDies) {
    makePlayer();
    player->takeDamage(1000.0f);
    EXPECT_TRUE(player->isDead());
    EXPECT_TRUE(calls().empty());
}

TEST_F(Contract, PlayersHitOnABodyPartShowsItsNameOnThePartsObject) {
    makeMission(0, 3);
    makePlayer();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 10), 2, 100.0f);
    auto* head = scene().find("Deer/Head")->getComponent<BodyPartDamage>();
    head->takeHit(20.0f, true);
    // The head doubles the hit: 100 - 20 x 2 = 60.
    EXPECT_FLOAT_EQ(deer->hitPoints, 60.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"HitInfo Head Shot"}));
    // A hit not dealt by the player (a fall, a predator) shows nothing.
    head->takeHit(5.0f, false);
    EXPECT_EQ(countCalls("HitInfo"), 1);
    // The message belongs to the part: hiding it ends the message's sequence.
    head->gameObject().setActive(false);
    rt.runFrames(150, 1.0 / 60);
    EXPECT_EQ(countCalls("HitInfo ended"), 0);
}

TEST_F(Contract, EveryLocationHasItsMessage) {
    makeMission(0, 3);
    // Enough hit points to outlive all the hits below, since a death would add an OnDie entry to
    // the log. No player is made either: takeHit's flag alone marks a hit as the player's.
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 10), 2, 1000.0f);
    auto* part = scene().find("Deer/Head")->getComponent<BodyPartDamage>();
    const std::vector<std::pair<Location, std::string>> names = {
        {Location::Head, "Head"},  {Location::Body, "Body"},   {Location::Neck, "Neck"},
        {Location::Tail, "Tail"},  {Location::Brain, "Brain"}, {Location::Lungs, "Lungs"},
        {Location::Heart, "Heart"}};
    for (const auto& [location, name] : names) {
        calls().clear();
        // The location is read at the moment of the hit, so one part can stand in for each of them
        // in turn.
        part->location = location;
        part->takeHit(1.0f, true);
        EXPECT_EQ(calls(), (std::vector<std::string>{"HitInfo " + name + " Shot"}));
    }
    (void)deer;
}

TEST_F(Contract, CreatureDeathToldOnceToTheListenerOnItsOwnObject) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 10), 2, 50.0f);
    // A second listener below must not hear of it: the own object's comes first.
    scene().find("Deer/Head")->addComponent<test::FakeDeath>();
    // 50 - 30 leaves 20, and the next 20 lands exactly on 0, which is already death. The third hit
    // falls on a dead body and must not be told again.
    deer->takeDamage(30.0f);
    EXPECT_TRUE(calls().empty());
    deer->takeDamage(20.0f);
    deer->takeDamage(20.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Deer"}));
    // The body stays where it fell; the game removes it.
    EXPECT_TRUE(deer->gameObject().activeSelf());
    EXPECT_TRUE(deer->isDead());
}

TEST_F(Contract, CreatureDeathFindsTheListenerAmongItsChildrenEvenInactive) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 10), 2, 50.0f);
    // A listener on the creature itself is preferred to one below it, so it has to go before a
    // child's can be found.
    scene().destroy(deer->getComponent<test::FakeDeath>());
    frame();
    SceneObject* judge = scene().createObject("Judge", &deer->gameObject());
    // Inactive on purpose: a search through active objects alone would miss it.
    judge->setActive(false);
    judge->addComponent<test::FakeDeath>();
    deer->takeDamage(60.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Judge"}));
}

TEST_F(Contract, DeathStopsTheMindAndPlaysTheDeath) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 10), 2, 50.0f);
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {AnimatorState{"Idle", nullptr, 1.0f, true},
                          AnimatorState{"Death", nullptr, 2.0f, false}};
    auto* anim = deer->gameObject().addComponent<Animator>();
    anim->setController(controller);
    CreatureAI* ai = deer->creatureAI();
    ai->animator = anim;
    frame();
    // No frame runs after this hit, so the mind must be off and the animator in its death state by
    // the time takeDamage returns.
    deer->takeDamage(50.0f);
    EXPECT_FALSE(ai->enabled());
    EXPECT_EQ(ai->mode(), CreatureAI::Mode::Dead);
    EXPECT_EQ(anim->currentState(), "Death");
}

TEST_F(Contract, RayHitOnATargetAppliesTheShotsDamage) {
    // Three kills are needed, so this hit is not the finishing one. With one needed, a target 30
    // away would launch the bullet camera and take no damage here.
    makeMission(0, 3);
    makePlayer();
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, 0, 30));
    Weapon* w = weapon(rifle);
    w->shotDamage = 42.0f;
    calls().clear();
    w->handleHit(test::hitOn(board->gameObject()));
    EXPECT_EQ(calls(), (std::vector<std::string>{"ApplyDamage 42 Board"}));
}

// The ray strikes a child that has a collider but no target of its own; the search climbs to the
// parent, and the damage is logged under the parent's name.
TEST_F(Contract, TargetIsFoundAboveTheStruckCollider) {
    makeMission(0, 3);
    makePlayer();
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, 0, 30));
    SceneObject* plank = scene().createObject("Plank", &board->gameObject());
    plank->addComponent<BoxCollider>();
    Weapon* w = weapon(rifle);
    w->shotDamage = 42.0f;
    calls().clear();
    w->handleHit(test::hitOn(*plank));
    EXPECT_EQ(calls(), (std::vector<std::string>{"ApplyDamage 42 Board"}));
}

TEST_F(Contract, AimingASniperShowsTheScopeAndZoomsOncePerShowing) {
    makePlayer();
    ASSERT_TRUE(set->switchTo(3));
    Weapon* w = weapon(sniper);
    w->minZoomFov = 12.0f;
    camera->fieldOfView = 60.0f;
    player->setAiming(true);
    // Aiming while already aiming must change nothing: the log below still holds a single zoom
    // call.
    player->setAiming(true);
    EXPECT_TRUE(player->scopeOverlay->gameObject().activeSelf());
    EXPECT_EQ(calls(), (std::vector<std::string>{"Zoom_UnZoom"}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 12.0f);
    player->setAiming(false);
    EXPECT_FALSE(player->scopeOverlay->gameObject().activeSelf());
    // The 60 set before aiming comes back, not some fixed default.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    player->setAiming(true);
    EXPECT_EQ(countCalls("Zoom_UnZoom"), 2);
}

TEST_F(Contract, AimingAnotherWeaponNarrowsTheViewWithoutTheScope) {
    makePlayer();
    Weapon* w = weapon(rifle);
    // Without a scope the view narrows to maxZoomFov, whereas the sniper's scope takes minZoomFov.
    w->maxZoomFov = 40.0f;
    player->setAiming(true);
    EXPECT_FALSE(player->scopeOverlay->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Contract, RightButtonAimsAndTheScopeFollowsTheSliderEachFrame) {
    makePlayer();
    set->switchTo(3);
    Weapon* w = weapon(sniper);
    rt.input().pressPointer(1);
    frame();
    EXPECT_TRUE(player->aiming());
    EXPECT_EQ(countCalls("Zoom_UnZoom"), 1);
    // Written while the scope is already up, so the view follows only if the value is read again
    // each frame. The zoom call is not repeated, as it belongs to the showing.
    w->minZoomFov = 8.0f;  // what the game's zoom slider writes
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 8.0f);
    EXPECT_EQ(countCalls("Zoom_UnZoom"), 1);
    rt.input().releasePointer(1);
    // The release is only taken in by the next frame.
    frame();
    EXPECT_FALSE(player->aiming());
    EXPECT_FALSE(player->scopeOverlay->gameObject().activeSelf());
}

}  // namespace
}  // namespace ws
