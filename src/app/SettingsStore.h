// The settings of one runtime, as a service: the settings panel changes them, and each change is
// applied at once and written to the settings file (none for scripts and headless runs, whose
// changes last for the run). The window listens for what only it can apply.
#pragma once

#include <filesystem>
#include <functional>

#include "app/Settings.h"

namespace ws {

class Runtime;

class SettingsStore {
public:
    // An empty file keeps the settings in memory only.
    SettingsStore(Runtime& runtime, std::filesystem::path file);

    const Settings& settings() const { return settings_; }
    const std::filesystem::path& file() const { return file_; }
    // Reads the file and applies it.
    void load();
    // Changes the settings, applies them, tells the listener and writes the file.
    void change(const std::function<void(Settings&)>& edit);
    // Called with the new settings after every load and change (the window's fullscreen, sound and
    // night-vision tint).
    void setListener(std::function<void(const Settings&)> listener) { listener_ = std::move(listener); }

    // A window drawn by a software renderer makes the fast way of drawing the default.
    void setSoftwareRenderer(bool software) { softwareRenderer_ = software; }
    bool softwareRenderer() const { return softwareRenderer_; }
    DrawQuality drawQuality() const { return ws::drawQuality(settings_, softwareRenderer_); }
    // What the settings panel shows: the machine's defaults for the choices not made yet.
    Settings shownSettings() const { return ws::shownSettings(settings_, softwareRenderer_); }

    // The runtime's store; one kept in memory is made on first use when the runtime has none.
    static SettingsStore& of(Runtime& runtime);

private:
    void apply();

    Runtime& runtime_;
    std::filesystem::path file_;
    Settings settings_;
    bool softwareRenderer_ = false;
    std::function<void(const Settings&)> listener_;
};

}  // namespace ws
