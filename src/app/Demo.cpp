// The demonstration's behaviours and their registration table.
#include "app/Demo.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "platform/AdService.h"
#include "platform/AnalyticsService.h"
#include "state/Wallet.h"

namespace ws {

// ---- Lamp ---------------------------------------------------------------------------------------

void Lamp::onStart() {
    startSequence(Blink());
}

// Runs until the sequence is stopped, since the loop has no exit. The wait comes first, so the
// first switch falls one interval after the start. The interval is read again on each pass, so a
// changed value counts from the next wait on.
Sequence Lamp::Blink() {
    while (true) {
        co_await wait(interval);
        // During a burst the tick is skipped, not postponed: the loop keeps its own rhythm and
        // switches again at the first tick that finds no burst.
        if (flashing_ == 0) toggle();
    }
}

// Flash(3) switches at 0, 0.1 and 0.2 s and ends at 0.3 s. An odd number of switches leaves the
// bulb opposite to how it began; zero or a negative number switches nothing. The counter, unlike a
// flag, lets bursts overlap: blinking stays held off until the last one ends.
Sequence Lamp::Flash(int times) {
    // The steady blinking holds off meanwhile, so that the burst reads as one.
    ++flashing_;
    for (int i = 0; i < times; ++i) {
        toggle();
        co_await wait(0.1);
    }
    --flashing_;
}

// Counts the switch even when no bulb is set, so blinks follows the timing alone.
void Lamp::toggle() {
    ++blinks;
    if (SceneObject* b = bulb.get()) b->setActive(!b->activeSelf());
}

// ---- CoinBox ------------------------------------------------------------------------------------

void CoinBox::onStart() {
    show();
}

// Checks the limit itself, because the operation can be called without going through the button.
// With a limit of 3, stored counts 0, 1 and 2 pay and 3 returns early. The count lives under one
// fixed key, so all boxes share it.
void CoinBox::Open() {
    PrefStore& prefs = runtime().prefs();
    int opened = prefs.getInt("DemoBoxOpened", 0);
    if (opened >= limit) return;
    walletOf(runtime()).add(reward);
    prefs.setInt("DemoBoxOpened", opened + 1);
    log::info("CoinBox opened " + std::to_string(opened + 1) + " of " + std::to_string(limit) + " times");
    // Analytics is optional: without the service the box still pays.
    if (auto* analytics = runtime().service<AnalyticsService>()) analytics->logEvent("demo_box_opened");
    show();
}

// Uses the same count and limit as Open, so the button goes dead with the opening that reaches the
// limit. Open must store the new count before calling this.
void CoinBox::show() {
    if (Text* t = label.get()) t->setText("Coins: " + std::to_string(walletOf(runtime()).balance()));
    if (Button* b = button.get()) b->interactable = runtime().prefs().getInt("DemoBoxOpened", 0) < limit;
}

// ---- Countdown ----------------------------------------------------------------------------------

void Countdown::onStart() {
    show();
}

void Countdown::onUpdate() {
    // Handled before the finished check, so the key still pauses and resumes after the countdown
    // has ended. The time scale itself is the paused state; no separate flag has to be kept in
    // step.
    if (runtime().input().actionDown(Action::Pause))
        runtime().time().timeScale() == 0.0f ? Resume() : Pause();
    if (finished_) return;
    // Clamped at zero, so a long frame can't leave a negative time on the label.
    seconds = std::max(0.0f, seconds - runtime().time().deltaTime());
    show();
    if (seconds > 0.0f) return;
    // Set once and never cleared here, so the panel and the log line come a single time, even if
    // seconds is raised later.
    finished_ = true;
    if (SceneObject* panel = donePanel.get()) panel->setActive(true);
    log::info("Countdown finished");
}

void Countdown::Pause() {
    runtime().time().setTimeScale(0.0f);
}

void Countdown::Resume() {
    runtime().time().setTimeScale(1.0f);
}

void Countdown::show() {
    // Rounds up: 9.2 shows as 10 and 0.1 as 1, so the label reads 0 only when the time is really
    // up.
    if (Text* t = label.get()) t->setText("Time: " + std::to_string(static_cast<int>(std::ceil(seconds))));
}

// ---- DateLabel, Dice ----------------------------------------------------------------------------

void DateLabel::onEnable() {
    // Done on enabling and not once at the start, so switching the object off and on again
    // refreshes the date.
    const Calendar& calendar = runtime().calendar();
    if (Text* t = getComponent<Text>()) t->setText(prefix + calendar.culture().shortDate(calendar.today()));
}

int Dice::Roll() {
    // A die with 6 sides asks for range(1, 7). The result is also kept in lastRoll, a registered
    // field, so it can be read after the roll.
    lastRoll = runtime().random().range(1, sides + 1);
    return lastRoll;
}

// ---- DemoAds ------------------------------------------------------------------------------------

void DemoAds::onEnable() {
    if (auto* ads = runtime().service<AdService>()) ads->showBanner(AdPosition::Top, BannerType::Standard);
}

void DemoAds::onDisable() {
    if (auto* ads = runtime().service<AdService>()) ads->hideBanner();
}

void DemoAds::WatchVideo() {
    AdService* ads = runtime().service<AdService>();
    if (!ads) return;
    // The reward is paid as soon as a video is ready: watching to the end is not required.
    if (ads->isRewardedReady()) {
        walletOf(runtime()).add(videoReward);
        ads->showRewarded();
    } else if (ads->isRewardedInterstitialReady()) {
        walletOf(runtime()).add(videoReward);
        ads->showRewardedInterstitial();
    }
}

// ---- Registration -------------------------------------------------------------------------------

void RangeMaster::onWake() {
    MissionLink::setCurrent(*this, *this);
}

// Has nothing to wait for; the co_return is what makes the body a coroutine, as the Sequence
// return type needs.
Sequence RangeMaster::PlayerDie() {
    if (Text* t = message.get()) t->setText("You died");
    co_return;
}

// Messages may overlap. With one at 0 s and another at 1 s, the first ends at 2 s, finds one still
// under way and leaves the text; the second clears it at 3 s. The reference is tested again after
// the wait because the text may be gone by then.
Sequence RangeMaster::HitInfo(std::string pos) {
    Ref<Text> text = message;
    if (!text) co_return;
    text->setText(pos);
    ++shown_;
    co_await wait(2.0);
    if (--shown_ == 0 && text) text->setText("");
}

// The death is counted even without a master, and the master's kill even without a message text;
// only the display depends on both.
void KillNotice::OnDie() {
    ++deaths;
    if (RangeMaster* m = master.get()) {
        ++m->kills;
        if (Text* t = m->message.get())
            t->setText("Kill " + std::to_string(m->kills) + " of " + std::to_string(m->goal));
    }
}

// The strings are the names by which content and scenarios reach these members, so renaming one
// breaks whatever uses it. Running state such as flashing_, finished_ and shown_ is left out on
// purpose of the table and stays private to its class.
void registerDemoTypes(Registry& r) {
    r.component<Lamp>("Lamp")
        .field("interval", &Lamp::interval, "seconds of game time between switches")
        .field("bulb", &Lamp::bulb, "the bulb shown and hidden")
        .field("blinks", &Lamp::blinks, "switches so far")
        .op("Flash", &Lamp::Flash);
    r.component<CoinBox>("CoinBox")
        .field("reward", &CoinBox::reward, "coins paid for each opening")
        .field("limit", &CoinBox::limit, "how many times the box can be opened")
        .field("button", &CoinBox::button, "the button that opens the box")
        .field("label", &CoinBox::label, "the text that shows the coin balance")
        .op("Open", &CoinBox::Open);
    r.component<Countdown>("Countdown")
        .field("seconds", &Countdown::seconds, "seconds counted down")
        .field("label", &Countdown::label, "the text that shows the time left")
        .field("donePanel", &Countdown::donePanel, "the panel shown when the time is up")
        .op("Pause", &Countdown::Pause)
        .op("Resume", &Countdown::Resume);
    r.component<DateLabel>("DateLabel").field("prefix", &DateLabel::prefix, "text shown before the date");
    r.component<Dice>("Dice")
        .field("sides", &Dice::sides, "the number of sides")
        .field("lastRoll", &Dice::lastRoll, "the last number rolled")
        .op("Roll", &Dice::Roll);
    r.component<RangeMaster>("RangeMaster")
        .field("message", &RangeMaster::message, "the text shown to the player")
        .field("kills", &RangeMaster::kills, "kills so far")
        .field("goal", &RangeMaster::goal, "kills that end the practice");
    r.component<KillNotice>("KillNotice")
        .field("master", &KillNotice::master, "the range master told of each death")
        .field("deaths", &KillNotice::deaths, "deaths noticed so far");
    r.component<DemoAds>("DemoAds")
        .field("videoReward", &DemoAds::videoReward, "coins a rewarded video pays")
        .op("WatchVideo", &DemoAds::WatchVideo);
}

}  // namespace ws
