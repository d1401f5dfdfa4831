// The gun pack collection: a row of packs, each unlocked by watching a number of rewarded videos for
// it. The row shows each pack's progress, or its badge once unlocked.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace ws {

class Button;
class Text;

struct PackInfo {
    std::string PackID;  // the pack's preference key; not 0 there: unlocked
    int AdsToWatch = 0;
    Ref<Text> infoField;  // progress, "2 / 5"
    Ref<Button> Btn;      // the pack's watch-video button
    Ref<SceneObject> unlocked;
};

class collectionsController : public Behaviour {
public:
    std::vector<PackInfo> Collection = std::vector<PackInfo>(4);  // index = pack number
    int ad = 0;  // the pack the next watched video counts for

    void onStart() override;

    void watchAnAd(int x);
    // Shows a rewarded video and counts it for pack `ad` as soon as one is ready, whether or not the
    // player watches it to the end.
    void watchVideo();
    // The row's close button: this component sits on the panel it closes.
    void closePanel();

private:
    void rewardAfterAdd();
    void checkIfPurchased();

    void unlockPack(int pack);
    void showUnlocked(int pack);
    void showProgress(int pack, int count);
    bool allSkinsOwned(const std::string& prefix) const;
    bool hasPack(int pack) const { return pack >= 0 && pack < static_cast<int>(Collection.size()); }
};

}  // namespace ws
