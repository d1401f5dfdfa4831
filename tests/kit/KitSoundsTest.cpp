// The kit's sounds on the objects' own audio sources: a reload step's sound, a creature's call when
// a shot alarms it, and its cry as it dies.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/Audio.h"

namespace ws {
namespace {

std::shared_ptr<AudioClip> clipNamed(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->setName(name);
    c->length = 1.0f;
    return c;
}

class KitSounds : public test::KitScene {
protected:
    // The clips heard since the last call, "Name" or "Name once" for a one-shot.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (const SoundPlay& p : recordedAudio(rt).played())
            out.push_back(p.clip + (p.oneShot ? " once" : ""));
        recordedAudio(rt).clearPlayed();
        return out;
    }
    AudioSource* soundOn(SceneObject& o, const std::string& clip) {
        auto* s = o.addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clipNamed(clip);
        return s;
    }
    void seconds(double s) { rt.runFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60); }
};

TEST_F(KitSounds, EachReloadStepSoundsOnTheGun) {
    makePlayer();
    Weapon* gun = weapon(shotgun);
    set->switchTo(2);
    soundOn(gun->gameObject(), "Blast");
    gun->reloadSound = clipNamed("Shell");
    gun->roundsPerReload = 1;  // shell by shell
    gun->reloadTime = 0.5f;
    heard();
    ASSERT_TRUE(gun->fireNow());
    ASSERT_TRUE(gun->fireNow());
    EXPECT_EQ(heard(), (std::vector<std::string>{"Blast once", "Blast once"}));
    ASSERT_TRUE(gun->reload());
    seconds(1.2);  // two shells in, the magazine full again
    EXPECT_EQ(gun->roundsLeft, gun->magazineSize);
    EXPECT_EQ(heard(), (std::vector<std::string>{"Shell once", "Shell once"}));
}

TEST_F(KitSounds, AnAlarmedCreatureCallsOnceAndCriesAsItDies) {
    struct Case {
        const char* what;
        int faction;
    };
    for (const Case& c : std::vector<Case>{{"prey bolting", 2}, {"a predator charging", 3}}) {
        recordedAudio(rt).clearPlayed();
        CreatureDamage* body = makeCreature(c.what, glm::vec3(0, 0, 20), c.faction);
        AudioSource* call = soundOn(body->gameObject(), "Call");
        body->deathSound = clipNamed("Cry");
        frame();
        CreatureAI* ai = body->creatureAI();
        ai->hearGunshot(glm::vec3(0));
        ai->hearGunshot(glm::vec3(0));  // already alarmed: no second call over the first
        EXPECT_EQ(heard(), (std::vector<std::string>{"Call"})) << c.what;
        EXPECT_TRUE(call->isPlaying()) << c.what;
        body->takeDamage(1000.0f);
        EXPECT_EQ(heard(), (std::vector<std::string>{"Cry once"})) << c.what << ": the cry cuts the call";
        EXPECT_FALSE(call->isPlaying()) << c.what;
        ai->hearGunshot(glm::vec3(0));
        EXPECT_TRUE(heard().empty()) << c.what << ": the dead hear nothing";
    }
}

}  // namespace
}  // namespace ws
