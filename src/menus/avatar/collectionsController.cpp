// The gun pack collection: progress per pack under "Pack" + its number, the pack unlocked under its
// own key, and the check that re-confirms unlocked packs whose gun skins are all owned.
#include "menus/avatar/collectionsController.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "services/ads/RewardedVideo.h"
#include "state/LevelType.h"

namespace ws {

// Counts rewarded videos per pack and unlocks a pack when its count reaches the target. The choice
// made in watchAnAd waits in ad until the callback given by watchVideo runs rewardAfterAdd, which
// saves the new count and then shows progress or unlocks. Two preferences describe a pack: a
// counter keyed by its number and an unlocked flag keyed by its PackID. At the start, unlocked
// packs are confirmed first, then each pack's display is set from those preferences.
void collectionsController::onStart() {
    checkIfPurchased();
    PrefStore& prefs = runtime().prefs();
    for (int i = 0; i < static_cast<int>(Collection.size()); ++i) {
        const PackInfo& pack = Collection[static_cast<size_t>(i)];
        if (pack.PackID.empty())
            log::error("collectionsController on \"" + gameObject().name() + "\": Collection[" +
                       std::to_string(i) + "] has no PackID");
        if (prefs.getInt(pack.PackID) != 0) {
            showUnlocked(i);
        } else {
            showProgress(i, prefs.getInt(numberedKey("Pack", i)));
            if (pack.unlocked) pack.unlocked->setActive(false);
        }
    }
}

void collectionsController::watchAnAd(int x) {
    // A bad number leaves the previous choice in ad as it was.
    if (!hasPack(x)) {
        log::error("collectionsController.watchAnAd: no pack " + std::to_string(x));
        return;
    }
    ad = x;
}

void collectionsController::watchVideo() {
    // The callback reads ad when it runs, not when the video is requested, so the reward goes to
    // the pack chosen at that moment.
    showRewardedAd(runtime(), [this] { rewardAfterAdd(); });
}

void collectionsController::closePanel() {
    gameObject().setActive(false);
}

void collectionsController::rewardAfterAdd() {
    if (!hasPack(ad)) return;
    PrefStore& prefs = runtime().prefs();
    const std::string key = numberedKey("Pack", ad);
    int count = prefs.getInt(key) + 1;
    // Saved before the target is checked, so partial progress survives leaving the menu.
    prefs.setInt(key, count);
    // With five packs the last is number 4, and completing it unlocks 0 to 4. A lone pack is also
    // the last one, but takes the plain branch below.
    const int last = static_cast<int>(Collection.size()) - 1;
    if (count < Collection[static_cast<size_t>(ad)].AdsToWatch) {
        showProgress(ad, count);
    } else if (ad == last && last > 0) {
        // The last pack holds all the others: it unlocks every pack, itself included.
        for (int i = 0; i <= last; ++i)
            unlockPack(i);
    } else {
        unlockPack(ad);
    }
}

// Re-confirms packs already unlocked; a pack whose key is still 0 is left alone.
void collectionsController::checkIfPurchased() {
    PrefStore& prefs = runtime().prefs();
    struct GunPack {
        const char* key;
        const char* skins;
        int pack;
    };
    // Each entry gives the pack's key, the prefix of its skins' keys with the trailing space as
    // part of it, and the pack's position in Collection. Position 2 is absent because the rifles
    // have their own rule below.
    for (const GunPack& p :
         {GunPack{"MP5", "MP5 ", 0}, GunPack{"SG", "Shotgun ", 1}, GunPack{"Sniper", "Sniper ", 3}})
        if (prefs.getInt(p.key) != 0 && allSkinsOwned(p.skins)) {
            prefs.setInt(p.key, 1);
            showUnlocked(p.pack);
        }

    // Either assault rifle's skin counts, number by number.
    bool rifles = prefs.getInt("AR") != 0;
    // Numbers 0 to 2 each need one of the two: AK_47 for 0 and 2 with M4A1 for 1 passes, while a
    // number owned for neither rifle ends the loop with false.
    for (int skin = 0; rifles && skin < 3; ++skin)
        rifles =
            prefs.getInt(numberedKey("AK_47 ", skin)) == 1 || prefs.getInt(numberedKey("M4A1 ", skin)) == 1;
    if (rifles) {
        prefs.setInt("AR", 1);
        showUnlocked(2);
    }

    // At least two packs are required, because the loop leaves out the last one: with a single
    // pack nothing would be tested and the result would stay true.
    bool all = prefs.getInt("All") != 0 && Collection.size() >= 2;
    for (size_t i = 0; all && i + 1 < Collection.size(); ++i)
        all = prefs.getInt(Collection[i].PackID) == 1;
    if (all) {
        prefs.setInt("All", 1);
        showUnlocked(4);
    }
}

void collectionsController::unlockPack(int pack) {
    if (!hasPack(pack)) return;
    const std::string& key = Collection[static_cast<size_t>(pack)].PackID;
    if (!key.empty()) runtime().prefs().setInt(key, 1);
    showUnlocked(pack);
}

void collectionsController::showUnlocked(int pack) {
    // The fixed positions passed by checkIfPurchased may lie beyond a shorter Collection; such
    // calls do nothing.
    if (!hasPack(pack)) return;
    const PackInfo& info = Collection[static_cast<size_t>(pack)];
    if (info.unlocked) info.unlocked->setActive(true);
    if (info.Btn) {
        info.Btn->interactable = false;
        info.Btn->gameObject().setActive(false);
    }
}

void collectionsController::showProgress(int pack, int count) {
    // The number is not checked here, so callers must pass a valid one: onStart loops within the
    // list and rewardAfterAdd tests it first.
    const PackInfo& info = Collection[static_cast<size_t>(pack)];
    if (info.infoField)
        info.infoField->setText(std::to_string(count) + " / " + std::to_string(info.AdsToWatch));
}

bool collectionsController::allSkinsOwned(const std::string& prefix) const {
    // Owned means exactly 1 for all three skins, 0 to 2; the first that differs settles the
    // answer.
    for (int skin = 0; skin < 3; ++skin)
        if (runtime().prefs().getInt(numberedKey(prefix, skin)) != 1) return false;
    return true;
}

}  // namespace ws
