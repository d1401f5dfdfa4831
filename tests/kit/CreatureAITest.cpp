// Creature minds: patrols, watches, hunts and bites, flight from gunshots, the speed control, and
// walking over the ground.
#include <gtest/gtest.h>

#include "KitFixture.h"

namespace ws {
namespace {

// Sets up creatures with hand-picked speeds and ranges, gives them a route, a gunshot or a player
// to react to, steps the scene at 60 frames a second and judges them by position, heading, mode
// and the player's hit points. Distances are chosen so that speed times time gives the expected
// place. Fields that a mind reads when it starts must be set before the first frame. The tests
// share the fixture's scene, except for the changed routes, where each case builds a runtime of
// its own.
class Creatures : public test::KitScene {
protected:
    CreatureAI* ai(CreatureDamage* c) { return c->creatureAI(); }
    glm::vec3 at(CreatureDamage* c) { return c->transform().position(); }
    // The half rounds to the nearest whole frame, so a product that lands just under an integer
    // does not lose one; 0.25 seconds gives 15 frames.
    void seconds(double s) { rt.runFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60); }
};

TEST_F(Creatures, PatrolVisitsTheWaypointsInOrderAndLoops) {
    SceneObject* route = scene().createObject("Route");
    const std::vector<glm::vec3> points = {{0, 0, 6}, {6, 0, 6}, {6, 0, 0}};
    for (size_t i = 0; i < points.size(); ++i)
        scene().createObject("WP" + std::to_string(i), route)->transform().setPosition(points[i]);
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 0));
    ai(deer)->waypointGroup = route;
    ai(deer)->walkOnPatrol = true;
    ai(deer)->standWatch = false;
    ai(deer)->walkSpeed = 4.0f;
    // 12 degrees a frame, so the corners cost little time or distance.
    ai(deer)->turnSpeed = 720.0f;
    std::vector<int> visited;
    // The first four visits take about 26.5 units (6 + 6 + 6 + 8.5), some 6.6 seconds at speed 4,
    // so 12 seconds leave room to spare.
    for (int f = 0; f < 60 * 12; ++f) {
        frame();
        // A visit is noted within 1 unit, and only when it differs from the last one noted, so the
        // frames spent near a waypoint count once.
        for (int i = 0; i < 3; ++i)
            if (glm::distance(at(deer), points[static_cast<size_t>(i)]) < 1.0f &&
                (visited.empty() || visited.back() != i))
                visited.push_back(i);
    }
    // Must stop the test here: the next line reads four entries and would run past the end of a
    // shorter list.
    ASSERT_GE(visited.size(), 4u);
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(ai(deer)->mode(), CreatureAI::Mode::Patrol);
}

// A route changed while a creature walks to its first waypoint: it heads for wherever its
// waypoints now stand, in their order now. Where the route is left with one waypoint or none, the
// places listed are all it reaches.
TEST_F(Creatures, APatrolFollowsItsRouteChangedMidWalk) {
    // With whole set, the creature must reach just the listed places. Otherwise the patrol loops
    // on for as long as the test runs, and only the first visits are compared.
    struct Case {
        const char* change;
        std::vector<glm::vec3> reaches;
        bool whole;
    };
    // Waypoints move with their parents. Moving the route to (0, 0, -20) takes WP0 from (0, 0, 10)
    // to (0, 0, -10) and WP1 from (8, 0, 10) to (8, 0, -10); moving the holder to (-10, 0, -20)
    // takes them to (-10, 0, -10) and (-2, 0, -10).
    const Case cases[] = {
        {"waypoint moved", {{-6, 0, 4}, {8, 0, 10}, {-6, 0, 4}}, false},
        {"route moved", {{0, 0, -10}, {8, 0, -10}, {0, 0, -10}}, false},
        {"route's holder moved", {{-10, 0, -10}, {-2, 0, -10}, {-10, 0, -10}}, false},
        {"waypoint sent to the end", {{8, 0, 10}, {0, 0, 10}, {8, 0, 10}}, false},
        {"waypoint added", {{0, 0, 10}, {8, 0, 10}, {-6, 0, 0}, {0, 0, 10}}, false},
        {"waypoint taken out", {{8, 0, 10}}, true},
        {"waypoint destroyed", {{8, 0, 10}}, true},
        {"another route given", {{6, 0, -6}}, true},
        {"route destroyed", {}, true},
    };
    // Holds the old places as well as the new, so a creature still heading for where a waypoint
    // used to stand gets caught. A new case has to add its places here, or visits to them go
    // unseen.
    const glm::vec3 spots[] = {{0, 0, 10},    {8, 0, 10},   {-6, 0, 4}, {0, 0, -10}, {8, 0, -10},
                               {-10, 0, -10}, {-2, 0, -10}, {-6, 0, 0}, {6, 0, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh scene for each case, since the changes destroy or rearrange the route itself.
        Runtime fresh;
        Scene& s = fresh.scene();
        SceneObject* holder = s.createObject("Holder");
        SceneObject* route = s.createObject("Route", holder);
        SceneObject* first = s.createObject("WP0", route);
        first->transform().setPosition(glm::vec3(0, 0, 10));
        s.createObject("WP1", route)->transform().setPosition(glm::vec3(8, 0, 10));
        SceneObject* other = s.createObject("Other");
        s.createObject("WP", other)->transform().setPosition(glm::vec3(6, 0, -6));
        SceneObject* deer = s.createObject("Deer");
        auto* mind = deer->addComponent<CreatureAI>();
        mind->followTerrain = false;
        mind->waypointGroup = route;
        mind->walkOnPatrol = true;
        mind->standWatch = false;
        mind->walkSpeed = 4.0f;
        mind->turnSpeed = 720.0f;
        fresh.runFrames(30, 1.0 / 60);  // half a second on the way to (0, 0, 10)
        // 4 units a second for half a second: the creature is under way but has not arrived, so
        // the change below does come in mid-walk.
        ASSERT_NEAR(deer->transform().position().z, 2.0f, 0.1f);
        const std::string change = c.change;
        if (change == "waypoint moved") first->transform().setPosition(glm::vec3(-6, 0, 4));
        if (change == "route moved") route->transform().setPosition(glm::vec3(0, 0, -20));
        if (change == "route's holder moved") holder->transform().setPosition(glm::vec3(-10, 0, -20));
        if (change == "waypoint sent to the end") {
            // Taking the waypoint out and putting it back makes it the last child, so the route
            // now runs WP1, WP0.
            first->transform().setParent(nullptr);
            first->transform().setParent(&route->transform());
        }
        if (change == "waypoint added")
            s.createObject("WP2", route)->transform().setPosition(glm::vec3(-6, 0, 0));
        // The waypoint still exists in the scene but no longer belongs to the route, so it must
        // not be visited.
        if (change == "waypoint taken out") first->transform().setParent(nullptr);
        if (change == "waypoint destroyed") s.destroy(first);
        if (change == "another route given") mind->waypointGroup = other;
        if (change == "route destroyed") s.destroy(route);
        std::vector<glm::vec3> reached;
        // The longest case, the added waypoint, walks about 45 units to its fourth visit, a little
        // over 11 seconds at speed 4.
        for (int f = 0; f < 60 * 14; ++f) {
            fresh.step(1.0 / 60);
            for (glm::vec3 spot : spots)
                if (glm::length(deer->transform().position() - spot) < 1.0f &&
                    (reached.empty() || reached.back() != spot))
                    reached.push_back(spot);
        }
        // Only surplus visits are cut off; a list that is too short still fails the comparison.
        if (!c.whole && reached.size() > c.reaches.size()) reached.resize(c.reaches.size());
        EXPECT_EQ(reached, c.reaches);
        // With no route left the creature stops where the change caught it, rather than walking on
        // to the last place it knew.
        if (change == "route destroyed") {
            EXPECT_NEAR(deer->transform().position().z, 2.0f, 0.1f);
        }
    }
}

// The patrol flag alone is not enough: with no waypoint group the mind falls back to watching and
// does not move at all.
TEST_F(Creatures, WithoutWaypointsAPatrollerStandsWatch) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 0));
    ai(deer)->walkOnPatrol = true;
    seconds(1);
    EXPECT_EQ(ai(deer)->mode(), CreatureAI::Mode::Watch);
    EXPECT_EQ(at(deer), glm::vec3(0, 0, 0));
}

TEST_F(Creatures, WatcherTurnsTowardsAShotButStaysPut) {
    makePlayer();
    // Faction 1 turns towards the noise without running, unlike the deer in the flight test below.
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 30), 1);
    frame();
    // The noise is level with the deer and 30 to its side, straight along +X, which is the heading
    // expected after two seconds.
    ai(deer)->hearGunshot(glm::vec3(30, 0, 30));
    seconds(2);
    EXPECT_NEAR(glm::dot(deer->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
    EXPECT_EQ(at(deer), glm::vec3(0, 0, 30));
}

// A frame's turn goes the shorter way round by at most turnSpeed times the frame, and ends facing
// the noise when that is near enough; straight behind turns to the left (a heading of +180).
TEST_F(Creatures, AWatcherTurnsTheShorterWayByAtMostItsTurnSpeed) {
    struct Case {
        float from;    // heading in degrees, 0 along +Z, 90 along +X
        float noise;   // heading of the noise from the creature
        float expect;  // heading after one frame
    };
    // From 170 to -170 is 20 degrees across the back, within one frame's 30, so it arrives. From
    // -135 to 100 is 235 one way but 125 the other, so it turns back by 30 to -165.
    const Case cases[] = {
        {0, 20, 20},   {0, 90, 30},  {0, -90, -30}, {170, -170, -170}, {-170, 170, 170},
        {10, 180, 40}, {0, 180, 30}, {90, 80, 80},  {45, 45, 45},      {-135, 100, -165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " towards " + std::to_string(c.noise));
        CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 0), 1);
        ai(deer)->turnSpeed = 30.0f * 60.0f;  // 30 degrees a frame
        ai(deer)->followTerrain = false;
        deer->transform().setRotation(glm::angleAxis(glm::radians(c.from), glm::vec3(0, 1, 0)));
        frame();
        const float n = glm::radians(c.noise);
        glm::vec3 towards(std::sin(n), 0, std::cos(n));
        // The sine of 180 degrees comes out in floats as a tiny value other than 0, and its sign
        // could decide which way a creature turns from a noise straight behind.
        if (std::fabs(towards.x) < 1e-6f) towards.x = 0.0f;  // straight ahead or behind, exactly
        ai(deer)->hearGunshot(towards * 20.0f);
        frame();
        const float e = glm::radians(c.expect);
        // Comparing directions rather than angles avoids the jump between 180 and -180; the
        // tolerance allows about a quarter of a degree.
        EXPECT_NEAR(glm::dot(deer->transform().forward(), glm::vec3(std::sin(e), 0, std::cos(e))), 1.0f,
                    1e-5f);
        EXPECT_NEAR(deer->transform().up().y, 1.0f, 1e-5f);
        EXPECT_EQ(at(deer), glm::vec3(0, 0, 0));
        // Removed before the next case, so that one deer at a time stands at the origin.
        scene().destroy(&deer->gameObject());
        frame();
    }
}

// The wolf has 13 units to run before the player is within its reach of 2, which takes 1.3 seconds
// at speed 10. The bites then fall at about 1.3, 2.3 and 3.3 seconds, so the player has 90 left
// after two seconds and 70 after four.
TEST_F(Creatures, HunterRunsToThePlayerAndBitesOnItsInterval) {
    makePlayer();
    CreatureDamage* wolf = makeCreature("Wolf", glm::vec3(0, 0, 15), 3);
    wolf->transform().setEulerAngles(glm::vec3(0, 180, 0));  // facing the player
    ai(wolf)->huntPlayer = true;
    ai(wolf)->runSpeed = 10.0f;
    ai(wolf)->attackRange = 2.0f;
    ai(wolf)->attackDamage = 10.0f;
    ai(wolf)->attackInterval = 1.0f;
    seconds(1);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    EXPECT_LT(glm::length(at(wolf)), 6.5f);
    seconds(1);  // in reach after 1.3 s: the first bite
    EXPECT_FLOAT_EQ(player->hitPoints, 90.0f);
    seconds(2);  // and one each second after
    EXPECT_FLOAT_EQ(player->hitPoints, 70.0f);
    EXPECT_GT(glm::length(at(wolf)), 1.5f);  // it stops at its reach
}

// A hunter running straight at the player keeps the rotation it set, frame after frame; and when
// something else turns it, its next frame turns from where it was put, not from where it was.
TEST_F(Creatures, AStraightRunKeepsItsRotationAndAnOutsideTurnIsTakenUp) {
    makePlayer();
    CreatureDamage* wolf = makeCreature("Wolf", glm::vec3(7, 0, 40), 3);
    ai(wolf)->huntPlayer = true;
    ai(wolf)->turnSpeed = 30.0f * 60.0f;  // 30 degrees a frame
    seconds(0.25);                        // turned towards the player and running
    // The turn of about 170 degrees takes 6 frames of the 15 run so far. From here the rotation is
    // compared exactly, so working out the heading anew each frame must not let it drift.
    const glm::quat kept = wolf->transform().rotation();
    for (int f = 0; f < 30; ++f) {
        frame();
        ASSERT_EQ(wolf->transform().rotation(), kept) << "frame " << f;
    }
    // The player stands at the origin, so the way to it is the wolf's own position negated, with
    // the height left out.
    const glm::vec3 towards = glm::normalize(glm::vec3(-at(wolf).x, 0, -at(wolf).z));
    ASSERT_GT(glm::dot(wolf->transform().forward(), towards), 0.9999f);
    // Turned to face straight away from the player: one frame turns it back by 30 degrees.
    const float away = std::atan2(-towards.x, -towards.z);
    wolf->transform().setRotation(glm::angleAxis(away, glm::vec3(0, 1, 0)));
    frame();
    // Measured against the direction it was turned to: one frame brings it 30 degrees off that, a
    // cosine of about 0.866. Had the mind gone on from its own remembered heading, it would be
    // facing the player again.
    EXPECT_NEAR(glm::dot(wolf->transform().forward(), -towards), std::cos(glm::radians(30.0f)), 1e-3f);
}

TEST_F(Creatures, HuntersLeaveTheDeadPlayerAlone) {
    makePlayer();
    CreatureDamage* wolf = makeCreature("Wolf", glm::vec3(0, 0, 1.5f), 3);
    ai(wolf)->huntPlayer = true;
    // Few enough for the wolf to finish within the three seconds; after that it must leave the
    // hunt.
    player->hitPoints = 5.0f;
    seconds(3);
    EXPECT_TRUE(player->isDead());
    EXPECT_FLOAT_EQ(player->hitPoints, 0.0f);
    EXPECT_NE(ai(wolf)->mode(), CreatureAI::Mode::Hunt);
}

// The deer already faces +Z, away from the shot, so hardly any time goes on turning. One second at
// speed 5 takes it from 10 to about 15, and the full flee time of 2 seconds to about 20, where it
// goes back to watching.
TEST_F(Creatures, PreyFleesFromAShotForItsFleeTime) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 10));
    ai(deer)->fleeTime = 2.0f;
    ai(deer)->runSpeed = 5.0f;
    frame();
    ai(deer)->hearGunshot(glm::vec3(0, 0, 0));
    seconds(1);
    EXPECT_EQ(ai(deer)->mode(), CreatureAI::Mode::Flee);
    const float away = glm::length(at(deer));
    EXPECT_GT(away, 13.0f);
    seconds(2);
    EXPECT_EQ(ai(deer)->mode(), CreatureAI::Mode::Watch);
    EXPECT_LT(glm::length(at(deer)), 20.5f);
}

TEST_F(Creatures, ShotsOutOfEarshotOrOnASwitchedOffMindAreIgnored) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 100));
    CreatureDamage* sleeper = makeCreature("Sleeper", glm::vec3(0, 0, 10), 3);
    // The shot is 100 away, twice the range. The sleeper is only 10 away, so there it is the
    // switched-off mind that keeps it from charging.
    ai(deer)->hearingRange = 50.0f;
    ai(sleeper)->setEnabled(false);
    frame();
    ai(deer)->hearGunshot(glm::vec3(0, 0, 0));
    ai(sleeper)->hearGunshot(glm::vec3(0, 0, 0));
    frame();
    EXPECT_EQ(ai(deer)->mode(), CreatureAI::Mode::Watch);
    EXPECT_FALSE(ai(sleeper)->charging());
}

TEST_F(Creatures, StopFlagHaltsUntilLiftedAndASpeedReplacesTheOwn) {
    makePlayer();
    CreatureDamage* wolf = makeCreature("Wolf", glm::vec3(0, 0, 40), 3);
    wolf->transform().setEulerAngles(glm::vec3(0, 180, 0));
    ai(wolf)->huntPlayer = true;
    ai(wolf)->runSpeed = 10.0f;
    // The second argument is the stop flag, and while it is set the creature does not move at all.
    ai(wolf)->setSpeed(0.0f, true);
    seconds(1);
    EXPECT_EQ(at(wolf), glm::vec3(0, 0, 40));
    EXPECT_EQ(ai(wolf)->mode(), CreatureAI::Mode::Stopped);
    // 2 replaces the wolf's own speed of 10, so one second takes it from 40 to 38.
    ai(wolf)->setSpeed(2.0f, false);
    seconds(1);
    EXPECT_NEAR(at(wolf).z, 38.0f, 0.05f);
    // A negative speed gives the creature its own back: 38 - 10 = 28 after one more second.
    ai(wolf)->setSpeed(-1.0f, false);
    seconds(1);
    EXPECT_NEAR(at(wolf).z, 28.0f, 0.05f);
}

TEST_F(Creatures, WalkersFollowTheTerrainsHeight) {
    SceneObject* land = scene().createObject("Terrain");
    land->transform().setPosition(glm::vec3(-50, 0, -50));
    auto* terrain = land->addComponent<TerrainCollider>();
    terrain->rows = terrain->columns = 2;
    terrain->size = glm::vec3(100, 0, 100);
    // One height per corner, the row at z = -50 first: 0 there and 10 at z = 50. The ground at any
    // z is therefore (z + 50) x 0.1, for example 4 at the deer's start, where it is placed at 5.
    terrain->heights = {0.0f, 0.0f, 10.0f, 10.0f};  // rising along +Z: 1 in 10
    terrain->refresh();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 5, -10));
    ai(deer)->followTerrain = true;               // before its start, where it finds the terrain
    ai(deer)->hearGunshot(glm::vec3(0, 5, -30));  // it runs up the slope, along +Z
    seconds(1);
    const glm::vec3 p = at(deer);
    // Makes sure the deer has really run, so that the height is checked somewhere along the slope
    // and not at its starting place.
    ASSERT_GT(p.z, -9.0f);
    EXPECT_NEAR(p.y, (p.z + 50.0f) * 0.1f, 0.05f);
}

TEST_F(Creatures, WithoutTerrainTheyStandOnWhatIsBelow) {
    SceneObject* floor = scene().createObject("Floor");
    floor->transform().setPosition(glm::vec3(0, 1.5f, 0));
    auto* box = floor->addComponent<BoxCollider>();
    box->size = glm::vec3(200, 1, 200);
    box->refresh();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 3, 10));
    deer->gameObject().setLayer(13);
    ai(deer)->followTerrain = true;
    frame();
    ai(deer)->hearGunshot(glm::vec3(0, 3, 0));
    seconds(0.5);
    // The floor's centre is at 1.5 and it is 1 thick, so its top is at 2; the deer starts 1 above
    // that and must come down to it.
    EXPECT_NEAR(at(deer).y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace ws
