// Registration of the daily-reward claim for content files.
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "shop/daily/DailyRewardsInterface.h"
#include "state/GameTypes.h"

namespace ws {

void registerDailyRewardTypes(Registry& r) {
    r.record<DailyRewardRecord>("DailyReward")
        .field("amount", &DailyRewardRecord::amount)
        .field("picture", &DailyRewardRecord::picture);

    r.component<DailyRewardsInterface>("DailyRewardsInterface")
        .field("panelReward", &DailyRewardsInterface::panelReward, "the claim dialog, shown on every claim")
        .field("textReward", &DailyRewardsInterface::textReward, "the claim message")
        .field("imageReward", &DailyRewardsInterface::imageReward, "the picture of what was given")
        .field("gotGun", &DailyRewardsInterface::gotGun,
               "during one claim: at least one skin of the day's pack was new")
        .field("rewards", &DailyRewardsInterface::rewards)
        .op("Claim", &DailyRewardsInterface::Claim)
        .op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
        .op("CloseReward", &DailyRewardsInterface::CloseReward)
        .op("CheckIfRewardCollected", &DailyRewardsInterface::CheckIfRewardCollected);
}

}  // namespace ws
