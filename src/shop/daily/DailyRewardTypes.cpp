// Registration of the daily-reward claim for content files.
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "shop/daily/DailyRewardsInterface.h"
#include "shop/ShopTypes.h"

namespace ws {

void registerDailyRewardTypes(Registry& r) {
    r.record<DailyRewardRecord>("DailyReward")
        .field("amount", &DailyRewardRecord::amount)
        .field("picture", &DailyRewardRecord::picture);

    r.component<DailyRewardsInterface>("DailyRewardsInterface")
        .field("panelReward", &DailyRewardsInterface::panelReward)
        .field("textReward", &DailyRewardsInterface::textReward)
        .field("imageReward", &DailyRewardsInterface::imageReward)
        .field("gotGun", &DailyRewardsInterface::gotGun)
        .field("rewards", &DailyRewardsInterface::rewards)
        .op("Claim", &DailyRewardsInterface::Claim)
        .op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
        .op("CloseReward", &DailyRewardsInterface::CloseReward)
        .op("CheckIfRewardCollected", &DailyRewardsInterface::CheckIfRewardCollected);
}

}  // namespace ws
