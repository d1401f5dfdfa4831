// The settings service: load, change, apply, save.
#include "app/SettingsStore.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

// Both load() and change() end up in apply(), which updates the runtime before calling the
// listener, so the listener runs after the runtime has the new settings.
SettingsStore::SettingsStore(Runtime& runtime, std::filesystem::path file)
    : runtime_(runtime), file_(std::move(file)) {}

void SettingsStore::load() {
    settings_ = file_.empty() ? Settings{} : loadSettings(file_);
    apply();
}

void SettingsStore::change(const std::function<void(Settings&)>& edit) {
    edit(settings_);
    apply();
    std::string why;
    // Saving comes last, so a failed write is only logged and the edit stays in force.
    if (!file_.empty() && !saveSettings(settings_, file_, why)) log::warn("Settings not saved: " + why);
}

SettingsStore& SettingsStore::of(Runtime& runtime) {
    if (SettingsStore* store = runtime.service<SettingsStore>()) return *store;
    // The empty path makes load() below apply default Settings.
    SettingsStore& store = runtime.provide(std::make_shared<SettingsStore>(runtime, std::filesystem::path()));
    store.load();
    return store;
}

void SettingsStore::apply() {
    applySettings(settings_, runtime_);
    if (listener_) listener_(settings_);
}

}  // namespace ws
