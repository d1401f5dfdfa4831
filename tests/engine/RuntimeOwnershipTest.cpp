// Each runtime owns its types and its log: two runtimes in one process, each with its own content,
// registry and log, never see each other's tables or lines, and a type registered twice keeps its
// first table.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace ws {
namespace {

enum class Mood { Calm, Wild };

class Herd : public Behaviour {
public:
    Mood mood = Mood::Calm;
    int head = 0;
    void count(int n) { head += n; }
};

// The same C++ type under another name, with its enum spelled another way.
std::shared_ptr<const Registry> typesNaming(const std::string& herd, const std::string& wild) {
    auto r = std::make_shared<Registry>();
    r->enumeration<Mood>("Mood", {{"Calm", 0}, {wild, 1}});
    r->component<Herd>(herd).field("mood", &Herd::mood).op("count", &Herd::count);
    return r;
}

struct World {
    test::TempDir dir;
    std::unique_ptr<Runtime> rt;
    World(const std::string& herd, const std::string& wild) {
        dir.write("build.json", R"({"scenes": ["Plain"]})");
        dir.write("scenes/Plain.json", R"({"objects": [{"name": "Herd", "components": [{"type": ")" + herd +
                                           R"(", "mood": ")" + wild + R"("}]}]})");
        rt = std::make_unique<Runtime>(RuntimeOptions{dir.path(), {}, 1, typesNaming(herd, wild)});
    }
    Herd* herd() { return rt->scene().findObjectOfType<Herd>(); }
};

TEST(TwoRuntimes, EachReadsItsOwnContentWithItsOwnTypes) {
    World deer("DeerHerd", "Wild");
    World wolves("WolfPack", "Feral");
    ASSERT_TRUE(deer.rt->loadSceneNow("Plain"));
    ASSERT_TRUE(wolves.rt->loadSceneNow("Plain"));
    EXPECT_EQ(deer.herd()->mood, Mood::Wild);
    EXPECT_EQ(wolves.herd()->mood, Mood::Wild);

    // Neither knows the other's names, and each writes the enum its own way.
    EXPECT_EQ(deer.rt->registry().find("WolfPack"), nullptr);
    EXPECT_EQ(wolves.rt->registry().find("DeerHerd"), nullptr);
    const FieldInfo* deerMood = deer.rt->registry().find("DeerHerd")->field("mood");
    const FieldInfo* wolfMood = wolves.rt->registry().find("WolfPack")->field("mood");
    EXPECT_EQ(deerMood->write(deer.herd()), Json("Wild"));
    EXPECT_EQ(wolfMood->write(wolves.herd()), Json("Feral"));

    // Frames and calls of one never reach the other, and one going away leaves the other whole.
    deer.rt->runFrames(3, 1.0 / 60);
    EXPECT_TRUE(deer.rt->registry().sendMessage(deer.herd()->gameObject(), "count", {Json(4)}));
    EXPECT_EQ(wolves.rt->time().frameCount(), 0u);
    EXPECT_EQ(wolves.herd()->head, 0);
    deer.rt.reset();
    EXPECT_TRUE(wolves.rt->registry().sendMessage(wolves.herd()->gameObject(), "count", {Json(2)}));
    EXPECT_EQ(wolves.herd()->head, 2);
    ASSERT_TRUE(wolves.rt->loadSceneNow("Plain"));
    EXPECT_EQ(wolves.herd()->mood, Mood::Wild);
}

// Each runtime keeps its own log: what it logs while it steps or loads, on whichever thread, and what
// code outside its frames logs while it is the runtime made last.
TEST(TwoRuntimes, EachKeepsItsOwnLog) {
    log::process().clear();
    auto deer = std::make_unique<World>("DeerHerd", "Wild");
    auto wolves = std::make_unique<World>("WolfPack", "Feral");
    auto askForMissingScenes = [](Runtime& rt, const std::string& prefix) {
        for (int i = 0; i < 200; ++i) {
            rt.step(1.0 / 60);
            rt.loadScene(prefix + std::to_string(i));
        }
    };
    std::thread other(askForMissingScenes, std::ref(*deer->rt), "Deer ");
    askForMissingScenes(*wolves->rt, "Wolf ");
    other.join();
    EXPECT_EQ(deer->rt->log().lines().size(), 200u);
    EXPECT_TRUE(deer->rt->log().contains("No scene \"Deer 199\""));
    EXPECT_FALSE(deer->rt->log().contains("Wolf"));
    EXPECT_EQ(wolves->rt->log().lines().size(), 200u);
    EXPECT_FALSE(wolves->rt->log().contains("Deer"));

    // Outside any frame a line goes to the runtime made last, whichever goes first.
    log::info("outside the frames");
    EXPECT_TRUE(wolves->rt->log().contains("outside the frames"));
    deer.reset();
    log::info("after the deer");
    EXPECT_TRUE(wolves->rt->log().contains("after the deer"));
    wolves.reset();
    log::info("after both");
    EXPECT_EQ(log::process().lines(), std::vector<std::string>{"after both"});
}

TEST(Registration, ASecondRegistrationKeepsTheFirstTable) {
    Registry r;
    r.component<Herd>("Herd").field("mood", &Herd::mood);
    const TypeInfo* first = r.find("Herd");
    log::clear();
    r.component<Herd>("Herd").op("count", &Herd::count);
    r.component<test::Recorder>("Herd");
    EXPECT_TRUE(log::contains("The type \"Herd\" is registered twice"));
    EXPECT_EQ(r.find("Herd"), first);
    EXPECT_NE(first->field("mood"), nullptr);
    EXPECT_EQ(first->operation("count"), nullptr);
    EXPECT_EQ(r.typeOf<test::Recorder>(), nullptr);
    EXPECT_EQ(r.types().size(), 1u);
}

}  // namespace
}  // namespace ws
