// The proximity spot: what each entry of the player shows, the spot that is dead in one mission,
// and creatures that wander in before the player.
#include <set>
#include <string>

#include "engine/Physics.h"
#include "game/world/WorldFixture.h"
#include "gameplay/world/ActivateOnCollision.h"
#include "mission/QuestManager.h"

namespace ws {
namespace {

class ProximitySpot : public test::WorldScene {
protected:
    void openSpot(std::uint32_t seed = 1) {
        open("Spot", seed);
        player = named("Player");
        spot = object("spot")->getComponent<ActivateOnCollision>();
    }
    // Which of the spot's three objects show, as "ab", "a" and so on.
    std::string shown() const {
        std::string s;
        for (const char* id : {"a", "b", "c"})
            if (object(id)->activeSelf()) s += id;
        return s;
    }
    // A mission controller that never wakes, standing for the scene's own with its mission index.
    void missionIs(int quest) {
        SceneObject* holder = rt->scene().createObject("Mission");
        holder->setActive(false);
        auto* qm = holder->addComponent<QuestManager>();
        qm->currentQuest = quest;
        rt->instances().set(qm);
    }

    SceneObject* player = nullptr;
    ActivateOnCollision* spot = nullptr;
};

TEST_F(ProximitySpot, EachEntryShowsOneOrTwoButNeverTheLastAndLeavingHidesThemAll) {
    openSpot(7);
    frames(1);
    std::set<std::string> seen;
    for (int entry = 0; entry < 30; ++entry) {
        carry(player, {0, 0, -8});  // inside the 10 units the spot was given, outside its scene radius
        std::string s = shown();
        EXPECT_TRUE(s == "a" || s == "ab") << "entry " << entry << " showed \"" << s << "\"";
        EXPECT_EQ(spot->x, static_cast<int>(s.size()));
        seen.insert(s);
        carry(player, {0, 0, -30});
        EXPECT_EQ(shown(), "") << "after leaving, entry " << entry;
    }
    EXPECT_EQ(seen.size(), 2u) << "re-entering draws again";
}

TEST_F(ProximitySpot, SpotsWithOneObjectOrNoneAlwaysDrawOne) {
    struct Case {
        const char* spotId;
        glm::vec3 inside;
        const char* shownId;  // null: nothing to show
    } cases[] = {{"lone", {0, 0, 197}, "lonely"}, {"empty", {0, 0, 397}, nullptr}};
    for (const Case& c : cases) {
        openSpot();
        frames(1);
        carry(player, c.inside);
        EXPECT_EQ(object(c.spotId)->getComponent<ActivateOnCollision>()->x, 1) << c.spotId;
        if (c.shownId) {
            EXPECT_TRUE(object(c.shownId)->activeSelf()) << c.spotId;
        }
        carry(player, c.inside + glm::vec3(0, 0, -30));
        if (c.shownId) {
            EXPECT_FALSE(object(c.shownId)->activeSelf()) << c.spotId;
        }
    }
}

TEST_F(ProximitySpot, TheSpotIsDeadOnlyInItsOwnMission) {
    struct Case {
        bool stopCollision;
        int quest;  // -1: no mission controller in the scene
        bool reacts;
    } cases[] = {
        {true, 2, false},  // the mission named by dontWorkInLevel
        {true, 1, true},
        {false, 2, true},  // not asked to stop
        {true, -1, true},  // no mission controller to ask
    };
    for (const Case& c : cases) {
        openSpot();
        spot->stopCollision = c.stopCollision;
        if (c.quest >= 0) missionIs(c.quest);
        frames(1);
        carry(player, {0, 0, -8});
        EXPECT_EQ(!shown().empty(), c.reacts) << "stop " << c.stopCollision << " mission " << c.quest;
        EXPECT_EQ(object("spot")->getComponent<SphereCollider>()->enabled(), c.reacts);
        carry(player, {0, 0, 0});  // right in its middle: a dead spot stays dead
        EXPECT_EQ(!shown().empty(), c.reacts);
    }
}

// Counts the trigger entries its own collider hears.
class EntryCounter : public Behaviour {
public:
    int entries = 0;
    void onTriggerEnter(Collider&) override { ++entries; }
};

TEST_F(ProximitySpot, ACreatureThatWandersInFirstIsIgnoredAndThePlayerStillCounts) {
    openSpot();
    SceneObject* deer = named("Deer");
    auto* heard = deer->addComponent<EntryCounter>();
    frames(1);
    carry(deer, {0, 0, 5});
    EXPECT_EQ(heard->entries, 1);
    EXPECT_EQ(shown(), "") << "a creature does not wake the spot";
    carry(deer, {0, 0, 50});
    carry(deer, {0, 0, 4});
    EXPECT_EQ(heard->entries, 1) << "the spot ignores the deer from its first stay on";
    carry(player, {0, 0, -8});
    EXPECT_NE(shown(), "");
    carry(player, {0, 0, -30});
    EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace ws
