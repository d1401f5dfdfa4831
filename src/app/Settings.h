// The player's settings and key bindings, and the file that keeps them between runs:
// $XDG_CONFIG_HOME/wildshot/settings.json, else ~/.config/wildshot/settings.json (README lists the
// fields). Reading never fails: a damaged file gives the defaults and one log line, and is kept
// beside itself under another name; writing replaces the file whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Actions.h"

namespace ws {

class Runtime;

struct Settings {
    static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 10.0f;
    static constexpr float kMinFieldOfView = 40.0f, kMaxFieldOfView = 110.0f;
    static constexpr int kMinResolutionScale = 50, kMaxResolutionScale = 100;

    float lookSensitivity = 1.0f;  // times the player's own look speed
    bool invertY = false;
    float fieldOfView = 60.0f;  // the unzoomed view, vertical degrees
    float masterVolume = 1.0f;  // 0..1, over the game's own volume and mute
    bool fullscreen = false;
    bool colourBlindNightVision = false;
    // How the world is drawn. Left unset until the player chooses, they follow the machine
    // (drawQuality below).
    std::optional<int> resolutionScale;  // percent of the window's width and height
    std::optional<bool> shadows;         // the sun's shadows
    ActionMap bindings;

    bool operator==(const Settings&) const = default;
};

// What a settings file's text gives: the settings, and what could not be used. A text that is not
// a settings object at all is `damaged` (the defaults are given); a field of the wrong kind keeps
// its default and is named in `ignored`.
struct SettingsRead {
    Settings settings;
    bool damaged = false;
    std::string problem;  // why it is damaged, or the fields ignored; empty when all was read
};
SettingsRead readSettings(std::string_view text);
std::string writeSettings(const Settings& settings);

// How the world is drawn: what the settings choose, else the machine's defaults. A software
// renderer does a graphics card's work on the processor, so by default it draws the world at half
// the window's width and height and without shadows, which it can keep up at a playable rate.
struct DrawQuality {
    int resolutionScale = 100;
    bool shadows = true;
    bool operator==(const DrawQuality&) const = default;
};
DrawQuality drawQuality(const Settings& settings, bool softwareRenderer);

// The settings file from the two variables (either may be null or empty); empty when there is
// neither, as in a service without a home.
std::filesystem::path settingsFile(const char* xdgConfigHome, const char* home);
// The same from this process's environment.
std::filesystem::path settingsFile();

// The file's settings: the defaults when it does not exist yet. A damaged file is renamed aside
// (settings.json.damaged-DATE) and logged in one line.
Settings loadSettings(const std::filesystem::path& file);
// Writes through a temporary file beside it and a rename, so a crash leaves the old file or the
// new one. False with `why` filled when it cannot.
bool saveSettings(const Settings& settings, const std::filesystem::path& file, std::string& why);

// Hands the settings to the runtime: the bindings to its input, the look to the player (a
// LookSettings service). What only the window can do (fullscreen, sound, the night-vision tint)
// is the window's to apply.
void applySettings(const Settings& settings, Runtime& runtime);

}  // namespace ws
