// The daily-reward claim: the pack table, the coin days and the reminder each claim leaves.
#include "shop/daily/DailyRewardsInterface.h"

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "platform/DailyRewardCalendar.h"
#include "services/reminders/MyNotifications.h"
#include "state/Wallet.h"

namespace ws {
namespace {

// A pack day. Its keys are the prefix and the skin numbers 0, 1, 2: the gun shop's ownership keys.
struct PackRow {
    int day;
    // Ends in a space that belongs to the key: skin 1 of "MP5 " is stored as "MP5 1".
    const char* prefix;
    const char* newMessage;
    // Paid on top of the skins when at least one was new; 0 leaves the wallet alone.
    int newCoins;
    const char* ownedMessage;
    int ownedCoins;
};

// Each amount stands both in a message and in a number, so a changed payout needs both edited. A
// day without a row is a coin day.
constexpr PackRow kPacks[] = {
    {2, "MP5 ", "Congratulations! You've got the MP5 SMG Pack", 0,
     "Pack already occupied. Congratulations! You've got 1000 Coins", 1000},
    {4, "Shotgun ", "Congratulations! You've got the Remington 870 ShotGun Pack", 0,
     "Pack already occupied. Congratulations! You've got 1500 Coins", 1500},
    {6, "Ak_47 ", "Congratulations! You've got the AK 47 Assault Rifle Pack", 0,
     "Pack already occupied. Congratulations! You've got 2000 Coins", 2000},
    {7, "AWP ", "Congratulations! You've got the Sniper Rifle Pack & 2500 Coins", 2500,
     "Pack already occupied. Congratulations! You've got 3000 Coins", 3000},
};

const PackRow* packOf(int day) {
    for (const PackRow& row : kPacks)
        if (row.day == day) return &row;
    return nullptr;
}

std::string skinKey(const char* prefix, int skin) {
    return prefix + std::to_string(skin);
}

}  // namespace

// Without the calendar service dailyRewards stays null, which the other methods check for.
void DailyRewardsInterface::onWake() {
    dailyRewards = runtime().service<DailyRewardCalendar>();
    if (!dailyRewards) return;
    // An empty list leaves the calendar's rewards as they are instead of clearing them.
    if (!rewards.empty()) {
        std::vector<DailyReward> days;
        for (const DailyRewardRecord& r : rewards)
            days.push_back({r.amount, r.picture ? r.picture->name() : ""});
        dailyRewards->setRewards(std::move(days));
    }
    listen();
}

// Needs dailyRewards to be set; both callers check it first.
void DailyRewardsInterface::listen() {
    Ref<DailyRewardsInterface> self(this);
    dailyRewards->setHandler([self](int day) {
        if (self) self->OnClaimPrize(day);
    });
}

void DailyRewardsInterface::Claim() {
    if (!dailyRewards) return;
    listen();  // the claim is paid here even if another interface woke later
    if (!dailyRewards->claim()) log::info("Daily reward: today's reward was already claimed");
}

// Pays one claim, reached through the handler that listen() sets. A day outside 1 to 7 is refused
// before anything is shown or paid.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (day < 1 || day > 7) {
        log::warn("Daily reward: no claim day " + std::to_string(day) + ", expected 1 to 7");
        return;
    }
    if (panelReward) panelReward->setActive(true);
    showPicture(day);
    // The field outlives a claim, so an earlier pack's result must be cleared first.
    gotGun = false;

    PrefStore& prefs = runtime().prefs();
    if (const PackRow* pack = packOf(day)) {
        for (int skin = 0; skin < 3; ++skin) {
            std::string key = skinKey(pack->prefix, skin);
            // Anything but 1 counts as not owned. With "AWP 0" owned and the other two missing,
            // those two are granted and the day still counts as new, paying 2500 coins.
            if (prefs.getInt(key) != 1) {
                prefs.setInt(key, 1);
                gotGun = true;
            }
        }
        if (gotGun) {
            showText(pack->newMessage);
            if (pack->newCoins > 0) walletOf(runtime()).add(pack->newCoins);
        } else {
            // Replaces the pack's picture set above with that of day 3, a coin day.
            showPicture(3);
            showText(pack->ownedMessage);
            walletOf(runtime()).add(pack->ownedCoins);
        }
    } else {
        const DailyReward* record = dailyRewards ? dailyRewards->reward(day) : nullptr;
        // A missing record does not stop the claim: the dialog then announces 0 coins.
        if (!record) log::warn("Daily reward: no reward record for day " + std::to_string(day));
        int amount = record ? record->amount : 0;
        showText("Congratulations!You've got " + std::to_string(amount) + " Coins");
        walletOf(runtime()).add(amount);
    }

    // Asked after the skins are stored. Claiming day 1 looks at the day 2 pack: if a skin is
    // missing, the text for day 1 is scheduled, else a random one. Claiming day 2 leads to coin
    // day 3, so the text is random.
    if (MyNotifications* reminders = MyNotifications::ins(runtime()))
        reminders->ResetNotification(day, CheckIfRewardCollected(day));
}

void DailyRewardsInterface::CloseReward() {
    if (panelReward) panelReward->setActive(false);
}

// Only asks: the skins of tomorrow's pack are won by tomorrow's claim, not by this one.
bool DailyRewardsInterface::CheckIfRewardCollected(int NextDay) const {
    // The argument is the day just claimed. Day 7 gives 8, so it wraps to 0 and day 1 is looked
    // up.
    if (NextDay + 1 >= 8) NextDay = 0;
    const PackRow* pack = packOf(NextDay + 1);
    if (!pack) return true;
    for (int skin = 0; skin < 3; ++skin)
        if (runtime().prefs().getInt(skinKey(pack->prefix, skin)) != 1) return false;
    return true;
}

// Null when the service, the record or the picture name is missing.
std::shared_ptr<Sprite> DailyRewardsInterface::pictureOf(int day) const {
    const DailyReward* record = dailyRewards ? dailyRewards->reward(day) : nullptr;
    if (!record || record->picture.empty()) return nullptr;
    return runtime().content().assets().find<Sprite>(record->picture);
}

// When no picture is found the image keeps its previous sprite.
void DailyRewardsInterface::showPicture(int day) {
    if (!imageReward) return;
    if (std::shared_ptr<Sprite> picture = pictureOf(day)) imageReward->sprite = std::move(picture);
}

void DailyRewardsInterface::showText(const std::string& text) {
    if (textReward) textReward->setText(text);
}

}  // namespace ws
