// The script command that changes one of the player's settings as the settings panel would: applied
// at once, and to the window's drawing (the night-vision tint, the resolution scale, the shadows)
// when the script has one. A script's settings last for its run; the player's settings file is never
// written.
#include <charconv>
#include <cmath>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/SettingsStore.h"

namespace ws {
namespace {

std::string shown(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void ScenarioRunner::setting(const Words& args) {
    if (!usage(args, 2, 2, "setting NAME VALUE")) return;
    const ScriptWord& value = args[1];
    const NamedSetting* named = namedSetting(args[0].text);
    if (!named)
        return fail("expected a setting (" + settingNames(std::nullopt) + "), found " + showWord(args[0]));
    SettingsStore& store = SettingsStore::of(runtime_);
    if (named->kind == NamedSetting::Kind::Switch) {
        if (value.kind != WordKind::Bare || (value.text != "true" && value.text != "false"))
            return fail(std::string("expected true or false for ") + named->name + ", found " +
                        showWord(value));
        const float on = value.text == "true" ? 1.0f : 0.0f;
        return store.change([&](Settings& edited) { named->set(edited, on); });
    }
    const std::string& t = value.text;
    float n = 0.0f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // Unlike an edited settings file, which is clamped and rounded, a script says exactly what it means.
    if (value.kind != WordKind::Bare || ec != std::errc() || end != t.data() + t.size() ||
        !std::isfinite(n) || n < named->low || n > named->high || (named->whole && n != std::round(n)))
        return fail(std::string("expected a ") + (named->whole ? "whole number" : "number") + " from " +
                    shown(named->low) + " to " + shown(named->high) + " for " + named->name + ", found " +
                    showWord(value));
    store.change([&](Settings& edited) { named->set(edited, n); });
}

}  // namespace ws
