// The settings panel's operations and its wait for a key.
#include "app/SettingsPanel.h"

#include <cmath>
#include <cstdio>

#include "app/SettingsStore.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {
namespace {

// The format must take exactly one floating-point value; a result over 31 characters is cut.
std::string number(float value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Passes over a text that the panel's content left unset.
void show(const Ref<Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

std::string keyText(std::optional<Key> key) {
    return key ? std::string(keyDisplayName(*key)) : std::string("-");
}

}  // namespace

// The index of a row is what ties things together: Rebind takes it, waitingRow_ keeps it and
// bindingTexts follows it, so moving a row means changing the content as well. Forward and Back,
// like Left and Right, share one action and differ only in sign.
const std::vector<SettingsPanel::BindingRow>& SettingsPanel::bindingRows() {
    static const std::vector<BindingRow> rows = {
        {"Forward", static_cast<int>(Action::MoveForward), 1.0f},
        {"Back", static_cast<int>(Action::MoveForward), -1.0f},
        {"Left", static_cast<int>(Action::MoveRight), -1.0f},
        {"Right", static_cast<int>(Action::MoveRight), 1.0f},
        {"Jump", static_cast<int>(Action::Jump), 1.0f},
        {"Fire", static_cast<int>(Action::Fire), 1.0f},
        {"Aim", static_cast<int>(Action::Aim), 1.0f},
        {"Reload", static_cast<int>(Action::Reload), 1.0f},
        {"Night vision", static_cast<int>(Action::NightVision), 1.0f},
        {"Weapon 1", static_cast<int>(Action::Weapon1), 1.0f},
        {"Weapon 2", static_cast<int>(Action::Weapon2), 1.0f},
        {"Weapon 3", static_cast<int>(Action::Weapon3), 1.0f},
        {"Weapon 4", static_cast<int>(Action::Weapon4), 1.0f},
        {"Weapon 5", static_cast<int>(Action::Weapon5), 1.0f},
        {"Pause", static_cast<int>(Action::Pause), 1.0f},
        {"Menu back", static_cast<int>(Action::Back), 1.0f},
    };
    return rows;
}

// Drops a wait left from an earlier showing and fills the texts again, as the settings may have
// changed while the panel was hidden.
void SettingsPanel::onEnable() {
    waitingRow_ = -1;
    refresh();
}

void SettingsPanel::onUpdate() {
    // A wait takes the whole update: Escape then ends the wait and not the panel, and a key bound
    // to Back can itself be chosen.
    if (waitingRow_ >= 0) return capture();
    Input& in = runtime().input();
    if (!in.actionDown(Action::Back)) return;
    // Escape is this panel's alone: the pause and the main menu's exit dialog must not see it too.
    in.consume(Action::Back);
    Close();
}

void SettingsPanel::Open() {
    gameObject().setActive(true);
}

void SettingsPanel::Close() {
    waitingRow_ = -1;
    gameObject().setActive(false);
}

void SettingsPanel::Nudge(std::string setting, float by) {
    const NamedSetting* named = namedSetting(setting);
    // The null test must come first, as the others read through the pointer. A step of 0 would be
    // divided by below, and an infinite or NaN step has no multiple to round to.
    if (!named || named->kind != NamedSetting::Kind::Number || !std::isfinite(by) || by == 0.0f)
        return log::warn("SettingsPanel.Nudge: expected " + settingNames(NamedSetting::Kind::Number, " or ") +
                         " and a step other than 0, found \"" + setting + "\" by " + number(by, "%g"));
    SettingsStore& store = SettingsStore::of(runtime());
    // The start value is read from this copy and not from the stored settings, where an unmade
    // choice reads 0. With a scale shown as 50, a step of 10 gives 60; from 0 it would give 10,
    // clamped to 50, and the press would seem to do nothing.
    const Settings shown = store.shownSettings();
    // Steps land on round values, whatever the file held before, and start from what the player
    // sees (the machine's default for a choice not made yet).
    const float step = std::abs(by);
    // Rounds to the nearest multiple of the step: 63 moved by 5 is 68, then 13.6 steps, rounded to
    // 14, so 70. set() clamps afterwards, so 110 degrees moved by 5 stays 110.
    store.change([&](Settings& s) { named->set(s, std::round((named->value(shown) + by) / step) * step); });
    refresh();
}

void SettingsPanel::Toggle(std::string setting) {
    const NamedSetting* named = namedSetting(setting);
    if (!named || named->kind != NamedSetting::Kind::Switch)
        return log::warn("SettingsPanel.Toggle: expected " +
                         settingNames(NamedSetting::Kind::Switch, " or ") + ", found \"" + setting + "\"");
    SettingsStore& store = SettingsStore::of(runtime());
    const Settings shown = store.shownSettings();
    // Sets the opposite of what is shown, so the first press on an unmade choice makes it: shadows
    // shown as on are stored as off.
    store.change([&](Settings& s) { named->set(s, named->value(shown) != 0.0f ? 0.0f : 1.0f); });
    refresh();
}

// Only starts the wait; the binding changes in capture(), in a later update. The range is checked
// here because capture() uses waitingRow_ as an index without a test. Calling it again during a
// wait moves the wait to the new row.
void SettingsPanel::Rebind(int row) {
    if (row < 0 || row >= static_cast<int>(bindingRows().size())) {
        log::warn("SettingsPanel.Rebind: expected a row from 0 to " +
                  std::to_string(bindingRows().size() - 1) + ", found " + std::to_string(row));
        return;
    }
    waitingRow_ = row;
    const Input& in = runtime().input();
    // A click lands on its release, and a quick one presses and lets go within one frame.
    for (int k = 0; k < kKeyCount; ++k)
        heldAtStart_[static_cast<size_t>(k)] = in.key(static_cast<Key>(k)) || in.keyDown(static_cast<Key>(k));
    show(prompt, std::string("Press a key or button for ") + bindingRows()[static_cast<size_t>(row)].label +
                     " (Escape keeps it)");
}

// Only the bindings go back to their defaults; the other settings keep their values.
void SettingsPanel::ResetBindings() {
    SettingsStore::of(runtime()).change([](Settings& s) { s.bindings.restoreDefaults(); });
    refresh();
}

// Runs once per update during a wait and takes the first newly pressed key in the order of the Key
// values, so of two pressed in the same frame the lower one wins. With no new press the wait goes
// on.
void SettingsPanel::capture() {
    Input& in = runtime().input();
    for (int i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        const size_t bit = static_cast<size_t>(i);
        // A key that was down at the start is skipped until it reads as released. That clears its
        // bit, and from the next update a fresh press of it counts.
        if (heldAtStart_[bit]) {
            heldAtStart_[bit] = in.key(k);
            continue;
        }
        if (!in.keyDown(k)) continue;
        // The key answers the question and does nothing else this time.
        in.consume(k);
        // Escape has been consumed like any other answer but changes nothing, so it cannot be
        // bound from this panel.
        if (k != Key::Escape) {
            // The row's sign goes along with the action, since the action alone does not tell Back
            // from Forward.
            const BindingRow& row = bindingRows()[static_cast<size_t>(waitingRow_)];
            SettingsStore::of(runtime()).change(
                [&](Settings& s) { s.bindings.rebind(static_cast<Action>(row.action), k, row.sign); });
        }
        // Must come before refresh(), which empties the prompt only when no wait is on.
        waitingRow_ = -1;
        refresh();
        return;
    }
}

// Reads the settings from the store each time, so the texts show the value that was kept after
// clamping and not the one asked for.
void SettingsPanel::refresh() {
    const Settings s = SettingsStore::of(runtime()).shownSettings();
    show(sensitivityText, number(s.lookSensitivity, "%.1f"));
    show(fieldOfViewText, number(s.fieldOfView, "%.0f"));
    // Kept as 0 to 1 and shown as percent: 0.75 reads "75%".
    show(volumeText, number(s.masterVolume * 100.0f, "%.0f%%"));
    show(invertYText, s.invertY ? "ON" : "OFF");
    show(fullscreenText, s.fullscreen ? "ON" : "OFF");
    show(colourBlindText, s.colourBlindNightVision ? "ON" : "OFF");
    show(resolutionScaleText, std::to_string(s.resolutionScale.value_or(0)) + "%");
    show(shadowsText, s.shadows.value_or(false) ? "ON" : "OFF");
    const std::vector<BindingRow>& rows = bindingRows();
    // Stops at the shorter of the two lists, so a panel with fewer texts shows the first rows
    // only.
    for (size_t i = 0; i < rows.size() && i < bindingTexts.size(); ++i) {
        const Action a = static_cast<Action>(rows[i].action);
        // The key stands first and the controller button second, each "-" when there is none.
        show(bindingTexts[i], keyText(s.bindings.boundKey(a, false, rows[i].sign)) + "   " +
                                  keyText(s.bindings.boundKey(a, true, rows[i].sign)));
    }
    // During a wait the prompt keeps its question even if another setting is changed meanwhile.
    if (waitingRow_ < 0) show(prompt, "");
}

// Registers the panel's texts as fields and its operations as ops. The quoted names are separate
// from the C++ ones, so a renamed member must keep its string for whatever refers to it by name.
// The description of bindingTexts repeats the order of bindingRows() and has to change with it.
void registerSettingsTypes(Registry& r) {
    r.component<SettingsPanel>("SettingsPanel")
        .field("sensitivityText", &SettingsPanel::sensitivityText, "shows the look sensitivity")
        .field("fieldOfViewText", &SettingsPanel::fieldOfViewText, "shows the field of view")
        .field("volumeText", &SettingsPanel::volumeText, "shows the master volume")
        .field("invertYText", &SettingsPanel::invertYText, "shows whether looking up and down is inverted")
        .field("fullscreenText", &SettingsPanel::fullscreenText, "shows whether the window fills the screen")
        .field("colourBlindText", &SettingsPanel::colourBlindText,
               "shows whether night vision uses the colour-blind-safe tint")
        .field("resolutionScaleText", &SettingsPanel::resolutionScaleText,
               "shows the share of the window's width and height the world is drawn at")
        .field("shadowsText", &SettingsPanel::shadowsText, "shows whether the sun casts shadows")
        .field("bindingTexts", &SettingsPanel::bindingTexts,
               "one text per binding row (Forward, Back, Left, Right, Jump, Fire, Aim, Reload, Night vision, "
               "Weapon 1-5, Pause, Menu back): its key and its controller button")
        .field("prompt", &SettingsPanel::prompt, "asks for the new key while one is awaited")
        .op("Open", &SettingsPanel::Open)
        .op("Close", &SettingsPanel::Close)
        .op("Nudge", &SettingsPanel::Nudge)
        .op("Toggle", &SettingsPanel::Toggle)
        .op("Rebind", &SettingsPanel::Rebind)
        .op("ResetBindings", &SettingsPanel::ResetBindings)
        .op("waitingRow", &SettingsPanel::waitingRow);
}

}  // namespace ws
