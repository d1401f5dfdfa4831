// Registration of the daily-reward claim for content files.
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "shop/ShopTypes.h"
#include "shop/daily/DailyRewardsInterface.h"

namespace ws {

// Ties the quoted names used in content to the members of the reward record and of the claim
// component. The component turns its records into the calendar's days when it wakes, and the
// calendar's handler then leads each claim to OnClaimPrize.
void registerDailyRewardTypes(Registry& r) {
    // The claim pays amount on days 1, 3 and 5 only; pack days take their coins from the claim's
    // own table.
    r.record<DailyRewardRecord>("DailyReward")
        .field("amount", &DailyRewardRecord::amount, "coins or the pack the day's reward grants")
        .field("picture", &DailyRewardRecord::picture, "the name of the sprite the calendar shows");

    // gotGun is working state that OnClaimPrize resets, so a value set in content has no effect on
    // a claim.
    r.component<DailyRewardsInterface>("DailyRewardsInterface")
        .field("panelReward", &DailyRewardsInterface::panelReward, "the claim dialog, shown on every claim")
        .field("textReward", &DailyRewardsInterface::textReward, "the claim message")
        .field("imageReward", &DailyRewardsInterface::imageReward, "the picture of what was given")
        .field("gotGun", &DailyRewardsInterface::gotGun,
               "during one claim: at least one skin of the day's pack was new")
        .field("rewards", &DailyRewardsInterface::rewards,
               "the seven daily rewards, handed to the calendar when it wakes")
        .op("Claim", &DailyRewardsInterface::Claim)
        .op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
        .op("CloseReward", &DailyRewardsInterface::CloseReward)
        .op("CheckIfRewardCollected", &DailyRewardsInterface::CheckIfRewardCollected);
}

}  // namespace ws
