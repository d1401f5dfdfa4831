// The player's settings and key bindings, and the file that keeps them between runs:
// $XDG_CONFIG_HOME/wildshot/settings.json, else ~/.config/wildshot/settings.json (README lists the
// fields). Reading never fails: a damaged file gives the defaults and one log line, and is kept
// beside itself under another name; writing replaces the file whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Actions.h"

namespace ws {

class Runtime;

// Each setting a player changes by name starts at the default of its line in namedSettings().
struct Settings {
    Settings();

    float lookSensitivity;  // times the player's own look speed
    bool invertY;
    float fieldOfView;   // the unzoomed view, vertical degrees
    float masterVolume;  // 0..1, over the game's own volume and mute
    bool fullscreen;
    bool colourBlindNightVision;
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
// The settings as the player sees them: each choice left unmade as the machine's default.
Settings shownSettings(const Settings& settings, bool softwareRenderer);

// One setting as the settings file, the settings panel and scripts name it. A number moves within
// its range; a switch is on or off. Its value is kept in exactly one member of Settings, by kind:
// `number` or `flag`, or `whole` or `choice` for a choice left unmade until the player makes it.
struct NamedSetting {
    enum class Kind { Number, Switch };
    const char* name;
    Kind kind;
    float low = 0.0f, high = 1.0f;  // a number's range
    float byDefault = 0.0f;         // a switch's: 1 on, 0 off; an unmade choice has none
    float Settings::*number = nullptr;
    bool Settings::*flag = nullptr;
    std::optional<int> Settings::*whole = nullptr;  // a number rounded to a whole one
    std::optional<bool> Settings::*choice = nullptr;

    bool unmade(const Settings& s) const { return (whole && !(s.*whole)) || (choice && !(s.*choice)); }
    // A switch reads 1 or 0; an unmade choice reads 0, so give it the settings as shown.
    float value(const Settings& s) const;
    // Into the range, rounded where it is kept whole; a switch is on for anything but 0.
    void set(Settings& s, float v) const;
};

// Every named setting, in the order the file is read. A new setting is one line there.
const std::vector<NamedSetting>& namedSettings();
// Null for a name that is none of them.
const NamedSetting* namedSetting(std::string_view name);
// The names of the settings of one kind, or of all: "a, b, c", or "a, b or c" with `last` " or ".
std::string settingNames(std::optional<NamedSetting::Kind> kind, std::string_view last = ", ");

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
