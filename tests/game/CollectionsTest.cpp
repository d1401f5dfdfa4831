// The gun pack collection: progress and unlocking by rewarded videos, the last pack that unlocks them
// all, and the completion check that only re-confirms packs already unlocked.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/PrefStore.h"
#include "engine/Ui.h"
#include "menus/avatar/collectionsController.h"
#include "platform/AdService.h"
#include "support/RowName.h"

namespace ws {
namespace {

// Checks the gun pack collection through the preference store and the pack rows of the scene. The
// tests work with two kinds of stored value: a counter such as "Pack1" for the videos watched, and
// a flag under the pack's name that becomes 1 when it is unlocked. They seed these, call open() to
// load the scene over them, and then press a Watch button or call watchAnAd() followed by
// watchVideo(). The later tests cover the check made on opening, which reads the owned skins.
constexpr double kFrame = 1.0 / 60;
// Each string is both the preference key of the unlock flag and the name of the pack's row in the
// scene. The order matters too: the position is the pack number used by watchAnAd() and the
// counters, so "SG" goes with "Pack1" and "All" with "Pack4".
const char* const kPacks[] = {"MP5", "SG", "AR", "Sniper", "All"};

class Collections : public ::testing::Test {
protected:
    void SetUp() override { rt = test::makeGameRuntime(); }

    collectionsController& open() {
        EXPECT_TRUE(rt->loadSceneNow("AvatarFixture"));
        rt->step(kFrame);
        return *rt->scene().byId("collections")->getComponent<collectionsController>();
    }
    std::string progress(const std::string& pack) const {
        return rt->scene().find("Collections/Packs/" + pack + "/Progress")->getComponent<Text>()->text;
    }
    bool badge(const std::string& pack) const {
        return rt->scene().find("Collections/Packs/" + pack + "/Unlocked")->activeInHierarchy();
    }
    Button& watch(const std::string& pack) const {
        return *rt->scene().find("Collections/Packs/" + pack + "/Watch")->getComponent<Button>();
    }
    // The prefix must bring its own trailing space: "MP5 " sets the keys "MP5 0", "MP5 1" and "MP5
    // 2".
    void own(const std::string& prefix) {
        for (int skin = 0; skin < 3; ++skin)
            rt->prefs().setInt(prefix + std::to_string(skin), 1);
    }

    std::unique_ptr<Runtime> rt;
};

TEST_F(Collections, StartShowsProgressOfLockedPacksAndBadgesOfUnlockedOnes) {
    rt->prefs().setInt("Pack1", 2);
    // Only the flag is set, with no videos counted, so the badge has to follow the flag and not
    // the counter.
    rt->prefs().setInt("AR", 1);
    open();
    EXPECT_EQ(progress("MP5"), "0 / 3");
    EXPECT_EQ(progress("SG"), "2 / 3");
    EXPECT_FALSE(badge("SG"));
    EXPECT_TRUE(badge("AR"));
    EXPECT_FALSE(watch("AR").gameObject().activeSelf());
    EXPECT_FALSE(watch("AR").interactable);
    EXPECT_EQ(progress("All"), "0 / 10");
}

TEST_F(Collections, EachVideoCountsForThePackItsButtonNamesAndTheLastOneUnlocksIt) {
    open();
    EXPECT_TRUE(watch("SG").press());
    EXPECT_TRUE(watch("SG").press());
    EXPECT_EQ(progress("SG"), "2 / 3");
    EXPECT_EQ(rt->prefs().getInt("Pack1"), 2);
    EXPECT_FALSE(badge("SG"));
    EXPECT_EQ(rt->prefs().getInt("SG"), 0);

    EXPECT_TRUE(watch("SG").press());
    EXPECT_EQ(rt->prefs().getInt("Pack1"), 3);
    EXPECT_EQ(rt->prefs().getInt("SG"), 1);
    EXPECT_TRUE(badge("SG"));
    EXPECT_FALSE(watch("SG").gameObject().activeSelf());
    EXPECT_FALSE(watch("SG").interactable);
    // Another pack's flag stays at 0, which shows that the button passed its own pack number.
    EXPECT_EQ(rt->prefs().getInt("MP5"), 0);
    EXPECT_EQ(rt->service<AdService>()->count("rewarded"), 3);
}

TEST_F(Collections, TheLastPackUnlocksEveryPackTogether) {
    // This pack needs 10 videos, so the single one below completes it.
    rt->prefs().setInt("Pack4", 9);
    collectionsController& packs = open();
    // watchAnAd() only picks the pack; the counting is done by watchVideo(), which needs a pack
    // picked first.
    packs.watchAnAd(4);
    packs.watchVideo();
    for (const char* pack : kPacks) {
        EXPECT_EQ(rt->prefs().getInt(pack), 1) << pack;
        EXPECT_TRUE(badge(pack)) << pack;
    }
}

TEST_F(Collections, TheSniperPackUnlocksOnlyItself) {
    rt->prefs().setInt("Pack3", 4);
    collectionsController& packs = open();
    packs.watchAnAd(3);
    packs.watchVideo();
    EXPECT_EQ(rt->prefs().getInt("Sniper"), 1);
    for (const char* pack : {"MP5", "SG", "AR", "All"})
        EXPECT_EQ(rt->prefs().getInt(pack), 0) << pack;
}

TEST_F(Collections, VideoCountsOnlyWhenOneIsReady) {
    AdService& ads = *rt->service<AdService>();
    // With no rewarded video ready the rewarded interstitial takes its place and counts just the
    // same. Once that is unavailable too, a further watchVideo() must leave the counter at 1.
    ads.setRewardedReady(false);
    collectionsController& packs = open();
    packs.watchAnAd(0);
    packs.watchVideo();
    EXPECT_EQ(rt->prefs().getInt("Pack0"), 1);
    EXPECT_EQ(ads.count("rewarded-interstitial"), 1);
    ads.setRewardedInterstitialReady(false);
    packs.watchVideo();
    EXPECT_EQ(rt->prefs().getInt("Pack0"), 1);
    EXPECT_EQ(progress("MP5"), "1 / 3");
}

TEST_F(Collections, CheckLeavesAPackKeyAtZeroAloneEvenWithAllItsSkinsOwned) {
    own("MP5 ");
    own("Shotgun ");
    own("M4A1 ");
    open();
    // The absence of the key is tested, not just a value of 0, so the check may not write anything
    // for a pack that is still locked.
    for (const char* pack : kPacks)
        EXPECT_FALSE(rt->prefs().hasKey(pack)) << pack;
    EXPECT_FALSE(badge("MP5"));
    EXPECT_EQ(progress("MP5"), "0 / 3");
}

struct Rifles {
    int ak[3];
    int m4[3];
    int confirmed;  // what "AR" = 5 becomes
};

class CollectionsRifles : public Collections, public ::testing::WithParamInterface<Rifles> {};

// The rifle pack counts the one rifle or the other, skin number by skin number.
TEST_P(CollectionsRifles, EitherRifleSkinOfEachNumberConfirmsTheRiflePack) {
    const Rifles r = GetParam();
    for (int skin = 0; skin < 3; ++skin) {
        if (r.ak[skin]) rt->prefs().setInt("AK_47 " + std::to_string(skin), 1);
        if (r.m4[skin]) rt->prefs().setInt("M4A1 " + std::to_string(skin), 1);
    }
    rt->prefs().setInt("Ak_47 1", 1);  // the daily reward's key for the same gun is another key
    // The 5 is a marker: 0 would make the check skip the pack, and 1 could not show whether the
    // check had written anything.
    rt->prefs().setInt("AR", 5);
    open();
    EXPECT_EQ(rt->prefs().getInt("AR"), r.confirmed);
}

// In the first row AK skins 0 and 2 and M4 skin 1 cover all three numbers, so the marker becomes
// 1. The third row lacks number 1 and the fourth number 2, so both keep 5. The third row is also
// the one that would wrongly pass if "Ak_47 1" were taken for "AK_47 1".
INSTANTIATE_TEST_SUITE_P(Table, CollectionsRifles,
                         ::testing::Values(Rifles{{1, 0, 1}, {0, 1, 0}, 1}, Rifles{{1, 1, 1}, {0, 0, 0}, 1},
                                           Rifles{{1, 0, 1}, {0, 0, 0}, 5}, Rifles{{0, 0, 0}, {1, 1, 0}, 5}),
                         [](const auto& p) {
                             // Row names must be unique within the suite, so the owned flags are
                             // spelled out as digits, such as 101 and 010 for the first row.
                             auto owned = [](const int(&skins)[3]) {
                                 return std::to_string(skins[0]) + std::to_string(skins[1]) +
                                        std::to_string(skins[2]);
                             };
                             return test::rowName({"ak", owned(p.param.ak), "m4", owned(p.param.m4)});
                         });

TEST_F(Collections, AllPackIsConfirmedOnlyWhenEveryOtherPackIsUnlocked) {
    for (const char* pack : {"MP5", "SG", "AR"})
        rt->prefs().setInt(pack, 1);
    // Again a marker that is neither 0 nor 1: it stays 3 while the Sniper flag is missing and
    // turns to 1 on the visit after that flag is set.
    rt->prefs().setInt("All", 3);
    open();
    EXPECT_EQ(rt->prefs().getInt("All"), 3);

    rt->prefs().setInt("Sniper", 1);
    open();
    EXPECT_EQ(rt->prefs().getInt("All"), 1);
}

}  // namespace
}  // namespace ws
