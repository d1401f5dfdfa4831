// What a daily-reward claim gives: coins on most days, a pack of three gun skins on days 2, 4, 6 and 7
// (coins instead once the pack is owned), and after each claim a fresh reminder for tomorrow.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace ws {

class DailyRewardCalendar;
class Image;
class Sprite;
class Text;

// One day of the calendar as the designer writes it; day n is the n-th record.
struct DailyRewardRecord {
    int amount = 0;
    std::shared_ptr<Sprite> picture;  // day 3 should show coins: owned packs pay coins with it
};

class DailyRewardsInterface : public Behaviour {
public:
    Ref<SceneObject> panelReward;
    Ref<Text> textReward;
    Ref<Image> imageReward;
    DailyRewardCalendar* dailyRewards = nullptr;  // the daily-reward service, found when it wakes
    bool gotGun = false;
    std::vector<DailyRewardRecord> rewards;  // handed to the service when it wakes

    void onWake() override;

    // The calendar's claim button: claims today's day, if it is still open.
    void Claim();
    // Told by the calendar of every claim, with the day claimed, 1 to 7.
    void OnClaimPrize(int day);
    // The claim dialog's close button.
    void CloseReward();
    // True when tomorrow's claim will pay coins: a coin day, or a pack already owned whole.
    bool CheckIfRewardCollected(int NextDay) const;

private:
    void listen();
    std::shared_ptr<Sprite> pictureOf(int day) const;
    void showPicture(int day);
    void showText(const std::string& text);
};

}  // namespace ws
