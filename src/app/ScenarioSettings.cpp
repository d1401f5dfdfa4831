// The script command that changes one of the player's settings as the settings panel would: applied
// at once, and to the window's drawing (the night-vision tint) when the script has one. A script's
// settings last for its run; the player's settings file is never written.
#include <charconv>
#include <cmath>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/SettingsStore.h"

namespace ws {
namespace {

struct NumberSetting {
    const char* name;
    float Settings::*member;
    float low, high;
};

struct FlagSetting {
    const char* name;
    bool Settings::*member;
};

const NumberSetting kNumbers[] = {
    {"lookSensitivity", &Settings::lookSensitivity, Settings::kMinSensitivity, Settings::kMaxSensitivity},
    {"fieldOfView", &Settings::fieldOfView, Settings::kMinFieldOfView, Settings::kMaxFieldOfView},
    {"masterVolume", &Settings::masterVolume, 0.0f, 1.0f},
};

const FlagSetting kFlags[] = {
    {"invertY", &Settings::invertY},
    {"fullscreen", &Settings::fullscreen},
    {"colourBlindNightVision", &Settings::colourBlindNightVision},
};

std::string shown(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void ScenarioRunner::setting(const Words& args) {
    if (!usage(args, 2, 2, "setting NAME VALUE")) return;
    const std::string& name = args[0].text;
    const ScriptWord& value = args[1];
    SettingsStore& store = SettingsStore::of(runtime_);
    for (const FlagSetting& s : kFlags) {
        if (name != s.name) continue;
        if (value.kind != WordKind::Bare || (value.text != "true" && value.text != "false"))
            return fail(std::string("expected true or false for ") + s.name + ", found " + showWord(value));
        const bool on = value.text == "true";
        return store.change([&](Settings& edited) { edited.*s.member = on; });
    }
    for (const NumberSetting& s : kNumbers) {
        if (name != s.name) continue;
        const std::string& t = value.text;
        float n = 0.0f;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        // Unlike an edited settings file, which is clamped, a script says exactly what it means.
        if (value.kind != WordKind::Bare || ec != std::errc() || end != t.data() + t.size() ||
            !std::isfinite(n) || n < s.low || n > s.high)
            return fail(std::string("expected a number from ") + shown(s.low) + " to " + shown(s.high) +
                        " for " + s.name + ", found " + showWord(value));
        return store.change([&](Settings& edited) { edited.*s.member = n; });
    }
    std::string names;
    for (const NumberSetting& s : kNumbers)
        names += std::string(names.empty() ? "" : ", ") + s.name;
    for (const FlagSetting& s : kFlags)
        names += std::string(", ") + s.name;
    fail("expected a setting (" + names + "), found " + showWord(args[0]));
}

}  // namespace ws
