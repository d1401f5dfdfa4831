// Daily-reward claims: the pack days with and without skins still to win, the coin days, the
// next-pack test and the reminder each claim leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Content.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "platform/DailyRewardCalendar.h"
#include "platform/NotificationService.h"
#include "services/reminders/MyNotifications.h"
#include "shop/daily/DailyRewardsInterface.h"
#include "state/Wallet.h"
#include "support/RowName.h"

namespace ws {
namespace {

// Claims days of the reward week and compares the panel's message and picture, the skin keys in
// the preference store, the wallet balance and the pending reminder. The fixture puts the rewards
// panel and the reminder scheduler into the GamePlay scene from their templates, and most claims
// call OnClaimPrize() directly with a day. Only the last test goes through the Claim button and
// the calendar, which decides the day itself. Each claim also looks ahead to the following day,
// because the reminder's text depends on what that day pays.
constexpr double kFrame = 1.0 / 60;

std::string key(const std::string& prefix, int skin) {
    return prefix + std::to_string(skin);
}

class DailyReward : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
        SceneObject* o = rt->content().instantiate(*rt->content().findTemplate("DailyRewards"), rt->scene());
        rt->content().instantiate(*rt->content().findTemplate("DailyReminders"), rt->scene());
        rt->step(kFrame);
        daily = o->getComponent<DailyRewardsInterface>();
        notifications = rt->service<NotificationService>();
        // Starting from zero lets the tests read the balance as exactly the coins that were paid.
        walletOf(*rt).setBalance(0);
    }

    std::string message() const { return daily->textReward->text; }
    // A reward image without a sprite gives an empty name, which fails the comparison instead of
    // reading through a null pointer.
    std::string picture() const {
        return daily->imageReward->sprite ? daily->imageReward->sprite->name() : "";
    }
    void own(const std::string& prefix, std::vector<int> skins) {
        for (int s : skins)
            rt->prefs().setInt(key(prefix, s), 1);
    }
    // The flags come back in skin order, so {0, 1, 0} means that only skin 1 is owned.
    std::vector<int> owned(const std::string& prefix) const {
        std::vector<int> v;
        for (int s = 0; s < 3; ++s)
            v.push_back(rt->prefs().getInt(key(prefix, s)));
        return v;
    }

    std::unique_ptr<Runtime> rt;
    DailyRewardsInterface* daily = nullptr;
    NotificationService* notifications = nullptr;
};

// The "new" columns hold when at least one of the three skins is missing before the claim, the
// "owned" columns when all three are already there.
struct PackDay {
    int day;
    const char* prefix;
    const char* picture;
    const char* newMessage;
    int newCoins;
    const char* ownedMessage;
    int ownedCoins;
};

// Day 7 is the only row that pays coins with a new pack. Its two amounts are alternatives: 2500
// with the skins, or 3000 in place of them, never both.
const PackDay kPackDays[] = {
    {2, "MP5 ", "Daily MP5 Pack", "Congratulations! You've got the MP5 SMG Pack", 0,
     "Pack already occupied. Congratulations! You've got 1000 Coins", 1000},
    {4, "Shotgun ", "Daily Shotgun Pack", "Congratulations! You've got the Remington 870 ShotGun Pack", 0,
     "Pack already occupied. Congratulations! You've got 1500 Coins", 1500},
    {6, "Ak_47 ", "Daily AK 47 Pack", "Congratulations! You've got the AK 47 Assault Rifle Pack", 0,
     "Pack already occupied. Congratulations! You've got 2000 Coins", 2000},
    {7, "AWP ", "Daily Sniper Pack", "Congratulations! You've got the Sniper Rifle Pack & 2500 Coins", 2500,
     "Pack already occupied. Congratulations! You've got 3000 Coins", 3000},
};

class PackDays : public DailyReward, public ::testing::WithParamInterface<PackDay> {};

TEST_P(PackDays, NewPackGrantsEveryMissingSkin) {
    const PackDay& row = GetParam();
    daily->OnClaimPrize(row.day);
    EXPECT_TRUE(daily->panelReward->activeSelf());
    EXPECT_TRUE(daily->gotGun);
    EXPECT_EQ(owned(row.prefix), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(message(), row.newMessage);
    EXPECT_EQ(picture(), row.picture);
    EXPECT_EQ(walletOf(*rt).balance(), row.newCoins);
}

TEST_P(PackDays, PartlyOwnedPackGrantsTheRest) {
    const PackDay& row = GetParam();
    // One owned skin out of three must not turn the claim into a coin payout; the message and
    // coins stay those of a new pack.
    own(row.prefix, {0});
    daily->OnClaimPrize(row.day);
    EXPECT_TRUE(daily->gotGun);
    EXPECT_EQ(owned(row.prefix), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(message(), row.newMessage);
    EXPECT_EQ(walletOf(*rt).balance(), row.newCoins);
}

TEST_P(PackDays, OwnedPackPaysCoinsWithDayThreesPicture) {
    const PackDay& row = GetParam();
    own(row.prefix, {0, 1, 2});
    daily->OnClaimPrize(row.day);
    EXPECT_FALSE(daily->gotGun);
    EXPECT_EQ(message(), row.ownedMessage);
    EXPECT_EQ(picture(), "Daily Coins");
    EXPECT_EQ(walletOf(*rt).balance(), row.ownedCoins);
}

INSTANTIATE_TEST_SUITE_P(Table, PackDays, ::testing::ValuesIn(kPackDays), [](const auto& p) {
    return test::rowName({"day", std::to_string(p.param.day)});
});

// Skin keys compare exactly: the collections' "AK_47 " skins are not the daily pack's "Ak_47 ".
TEST_F(DailyReward, PackKeysAreTheGunShopsExactKeys) {
    // If these keys matched the daily pack's, day 6 would count as owned, pay 2000 coins and leave
    // gotGun false.
    own("AK_47 ", {0, 1, 2});
    daily->OnClaimPrize(6);
    EXPECT_TRUE(daily->gotGun);
    EXPECT_EQ(owned("Ak_47 "), (std::vector<int>{1, 1, 1}));
}

TEST_F(DailyReward, CoinDaysPayTheAmountTheyShow) {
    const std::vector<std::pair<int, int>> days{{1, 500}, {3, 750}, {5, 1000}};
    int total = 0;
    for (auto [day, amount] : days) {
        daily->OnClaimPrize(day);
        // The wallet is not reset between claims, so the expected balances are 500, 1250 and 2250.
        total += amount;
        EXPECT_EQ(message(), "Congratulations!You've got " + std::to_string(amount) + " Coins");
        EXPECT_EQ(picture(), "Daily Coins");
        EXPECT_EQ(walletOf(*rt).balance(), total);
    }
    EXPECT_EQ(owned("MP5 "), (std::vector<int>{0, 0, 0}));
}

TEST_F(DailyReward, DayOutsideTheWeekGivesNothing) {
    // 0 and 8 lie just outside the days 1 to 7 on either side. Neither may open the panel, pay
    // coins or leave a reminder.
    daily->OnClaimPrize(0);
    daily->OnClaimPrize(8);
    EXPECT_FALSE(daily->panelReward->activeSelf());
    EXPECT_EQ(walletOf(*rt).balance(), 0);
    EXPECT_TRUE(notifications->pending().empty());
}

// True when tomorrow pays coins: a coin day, or a pack owned whole. Asking grants nothing.
TEST_F(DailyReward, NextPackTestOnlyAsks) {
    own("Shotgun ", {0, 1, 2});
    own("Ak_47 ", {1});
    // Indexed by day. Days 1, 3 and 5 pay coins and day 4 is a pack owned whole, hence true; day 6
    // has only one skin of three, and days 2 and 7 have none, hence false. Day 0 answers true as
    // well, although claiming it gives nothing.
    const std::vector<bool> expected{true, false, true, true, true, false, false, true};
    for (int day = 0; day <= 7; ++day)
        EXPECT_EQ(daily->CheckIfRewardCollected(day), expected[static_cast<size_t>(day)]) << "day " << day;
    EXPECT_EQ(owned("MP5 "), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(owned("Ak_47 "), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(owned("AWP "), (std::vector<int>{0, 0, 0}));
}

TEST_F(DailyReward, ClaimBeforeAPackToWinLeavesTheDaysText) {
    daily->OnClaimPrize(1);
    ASSERT_EQ(notifications->pending().size(), 1u);
    const Notification& n = notifications->pending()[0];
    EXPECT_EQ(n.text, "The MP5 SMG Pack is waiting for you today!");
    // The data names the day that was claimed, while the text speaks of the pack of the day after
    // it.
    EXPECT_EQ(n.customData, "Opend by Day 1");
    EXPECT_EQ(n.delaySeconds, 24 * 60 * 60);
    EXPECT_EQ(owned("MP5 "), (std::vector<int>{0, 0, 0}));  // tomorrow's claim wins them
}

TEST_F(DailyReward, ClaimBeforeCoinsOrAnOwnedPackLeavesARandomText) {
    own("MP5 ", {0, 1, 2});
    // With the MP5 pack owned, day 1 is followed by a pack already won and day 2 by the coins of
    // day 3. Day 7, the end of the week, is expected to leave a random text too.
    for (int day : {1, 2, 7}) {
        daily->OnClaimPrize(day);
        // The count stays at one through all three claims, so each claim must replace the reminder
        // left by the one before.
        ASSERT_EQ(notifications->pending().size(), 1u) << "day " << day;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the varying rest open.
        EXPECT_EQ(notifications->pending()[0].customData.rfind("Opened By Random ", 0), 0u) << "day " << day;
    }
}

TEST_F(DailyReward, ReminderInTestingModeComesAMinuteAfterTheClaim) {
    MyNotifications::ins(*rt)->TestingMode = true;
    daily->OnClaimPrize(3);
    ASSERT_EQ(notifications->pending().size(), 1u);
    // Testing mode shortens only the delay, from a day to 60 seconds; the text is still chosen by
    // the next day, here the Shotgun pack of day 4.
    EXPECT_EQ(notifications->pending()[0].delaySeconds, 60);
    EXPECT_EQ(notifications->pending()[0].customData, "Opend by Day 3");
}

TEST_F(DailyReward, ClaimWithoutASchedulerStillPays) {
    rt->scene().destroy(rt->scene().find("DailyReminders"));
    rt->step(kFrame);
    // Makes sure that the scheduler is really gone; otherwise the claim below would not test the
    // case without one.
    ASSERT_FALSE(MyNotifications::ins(*rt));
    daily->OnClaimPrize(5);
    EXPECT_EQ(walletOf(*rt).balance(), 1000);
    EXPECT_TRUE(notifications->pending().empty());
}

TEST_F(DailyReward, ClaimButtonClaimsTodayOnceThroughTheCalendar) {
    Button* claim = rt->scene().find("DailyRewards/Claim")->getComponent<Button>();
    ASSERT_TRUE(claim->press());
    EXPECT_EQ(walletOf(*rt).balance(), 500);
    EXPECT_EQ(rt->service<DailyRewardCalendar>()->nextDay(), 2);
    // The result of the press is left unchecked, since what counts is that a second claim on the
    // same date adds nothing to the 500 coins.
    claim->press();
    EXPECT_EQ(walletOf(*rt).balance(), 500);

    // Moving the date on by one day makes day 2 claimable. Its new pack pays no coins, so the
    // proof is in the skins and not in the balance.
    rt->calendar().setToday(rt->calendar().today().addDays(1));
    claim->press();
    EXPECT_EQ(owned("MP5 "), (std::vector<int>{1, 1, 1}));
    ASSERT_TRUE(rt->scene().find("DailyRewards/RewardPanel/Close")->getComponent<Button>()->press());
    EXPECT_FALSE(daily->panelReward->activeSelf());
}

}  // namespace
}  // namespace ws
