// Reading, writing and applying the settings file.
#include "app/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AsideName.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "kit/LookSettings.h"

namespace ws {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A binding as the file writes it: the key's or axis's name, with a "-" before it for the back
// and left halves of movement ("-S").
std::string bindingText(const ActionBinding& b) {
    std::string name(b.key ? keyName(*b.key) : axisName(*b.axis));
    // Only the sign of the scale is written, not its size; bindingNamed gives back 1 or -1.
    return b.scale < 0.0f ? "-" + name : name;
}

// The reverse of bindingText: "-S" gives the key S with scale -1, "S" the same key with scale 1.
// Keys are looked up before axes, and a name that is neither gives nothing.
std::optional<ActionBinding> bindingNamed(std::string_view text) {
    float scale = 1.0f;
    // The size check leaves a lone "-" as it stands, so it is looked up as a name and not cut down
    // to an empty one.
    if (text.size() > 1 && text.front() == '-') {
        scale = -1.0f;
        text.remove_prefix(1);
    }
    if (std::optional<Key> k = keyNamed(text)) return ActionBinding{k, std::nullopt, scale};
    if (std::optional<Axis> a = axisNamed(text)) return ActionBinding{std::nullopt, a, scale};
    return std::nullopt;
}

// Takes the usable fields of a parsed settings object over into Settings and collects a note on
// each field of the wrong kind. A missing field leaves the target as it was, so the caller passes
// in an object that already holds the defaults. It keeps a reference to the JSON, which must
// outlive it.
class FieldReader {
public:
    explicit FieldReader(const json& root) : root_(root) {}

    void setting(const NamedSetting& n, Settings& s) {
        const json* v = find(n.name);
        if (!v) return;
        if (n.kind == NamedSetting::Kind::Switch) {
            if (!v->is_boolean()) return ignore(n.name, "true or false", *v);
            return n.set(s, v->get<bool>() ? 1.0f : 0.0f);
        }
        // The clamp is done in double, before the value is narrowed to float: 1e300 for
        // fieldOfView becomes 110 and never reaches the conversion, where it would not fit.
        if (!v->is_number()) return ignore(n.name, "a number", *v);
        // Out of range is clamped rather than refused: an edited file still does what was meant.
        n.set(s, static_cast<float>(std::clamp(v->get<double>(), double(n.low), double(n.high))));
    }

    // Works action by action: one that the file does not mention keeps the bindings the map came
    // with.
    void bindings(ActionMap& map) {
        const json* v = find("bindings");
        if (!v) return;
        if (!v->is_object()) return ignore("bindings", "an object of actions", *v);
        // Actions this game does not have, and keys it has no name for, may come from another
        // version of it: they are passed over, and the rest still counts.
        for (const auto& [action, list] : v->items()) {
            std::optional<Action> a = actionNamed(action);
            if (!a) continue;
            if (!list.is_array()) {
                ignore(("bindings." + action).c_str(), "a list of keys", list);
                continue;
            }
            // Cleared only once the entry is known to be a list, so a wrong kind of value leaves
            // the defaults. From here the file's list replaces them, and an empty list leaves the
            // action unbound.
            map.unbind(*a);
            for (const json& entry : list)
                if (entry.is_string())
                    if (std::optional<ActionBinding> b = bindingNamed(entry.get_ref<const std::string&>()))
                        map.bind(*a, *b);
        }
    }

    std::string ignored() const { return ignored_; }

private:
    // The pointer leads into root_ and is null when the field is missing, which is no error and
    // gets no note.
    const json* find(const char* name) const {
        auto it = root_.find(name);
        return it == root_.end() ? nullptr : &*it;
    }

    // Adds one note to the list, joined by "; ", such as: invertY (expected true or false, found
    // 1).
    void ignore(const char* name, const char* expected, const json& found) {
        std::string shown = found.dump();
        // A long value, perhaps a whole nested object, is cut to 40 bytes to keep the log line
        // short.
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        ignored_ += (ignored_.empty() ? "" : "; ") + std::string(name) + " (expected " + expected +
                    ", found " + shown + ")";
    }

    const json& root_;
    std::string ignored_;
};

// Never over an earlier damaged file: each is kept.
fs::path damagedName(const fs::path& file) {
    return asideName(file, "damaged", [](const fs::path& p) { return fs::exists(p); });
}

// Reads the bytes unchanged. An empty file counts as read, with an empty text, which readSettings
// then reports as damaged because it is not JSON.
bool readWhole(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

}  // namespace

// ---- The named settings ---------------------------------------------------------------------

namespace {

// The lines of the table, one for each way a setting is kept.
NamedSetting number(const char* name, float Settings::*member, float low, float high, float byDefault) {
    // Exactly one member pointer is set and the other three stay null; value(), set() and
    // writeSettings() tell from that where the setting is kept.
    return {.name = name,
            .kind = NamedSetting::Kind::Number,
            .low = low,
            .high = high,
            .byDefault = byDefault,
            .number = member};
}
NamedSetting onOff(const char* name, bool Settings::*member, bool byDefault) {
    return {.name = name,
            .kind = NamedSetting::Kind::Switch,
            .byDefault = byDefault ? 1.0f : 0.0f,
            .flag = member};
}
// Choices left unmade until the player makes one: the machine decides till then (drawQuality).
NamedSetting wholeChoice(const char* name, std::optional<int> Settings::*member, int low, int high) {
    // byDefault is left out because the Settings constructor skips these lines; the member stays
    // unset until set() gives it a value.
    return {.name = name,
            .kind = NamedSetting::Kind::Number,
            .low = static_cast<float>(low),
            .high = static_cast<float>(high),
            .whole = member};
}
NamedSetting onOffChoice(const char* name, std::optional<bool> Settings::*member) {
    return {.name = name, .kind = NamedSetting::Kind::Switch, .choice = member};
}

}  // namespace

const std::vector<NamedSetting>& namedSettings() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid. The
    // lines hold member pointers and no Settings object, so the Settings constructor can use the
    // table without going round in a circle.
    static const std::vector<NamedSetting> settings = {
        number("lookSensitivity", &Settings::lookSensitivity, 0.1f, 10.0f, 1.0f),
        onOff("invertY", &Settings::invertY, false),
        number("fieldOfView", &Settings::fieldOfView, 40.0f, 110.0f, 60.0f),
        number("masterVolume", &Settings::masterVolume, 0.0f, 1.0f, 1.0f),
        onOff("fullscreen", &Settings::fullscreen, false),
        onOff("colourBlindNightVision", &Settings::colourBlindNightVision, false),
        wholeChoice("resolutionScale", &Settings::resolutionScale, 50, 100),
        onOffChoice("shadows", &Settings::shadows),
    };
    return settings;
}

const NamedSetting* namedSetting(std::string_view name) {
    for (const NamedSetting& n : namedSettings())
        if (name == n.name) return &n;
    return nullptr;
}

// The names are gathered first because `last` goes before the final one that matches the kind. For
// switches and " or " this gives "invertY, fullscreen, colourBlindNightVision or shadows"; a
// single name gets no separator.
std::string settingNames(std::optional<NamedSetting::Kind> kind, std::string_view last) {
    std::vector<const char*> names;
    for (const NamedSetting& n : namedSettings())
        if (!kind || n.kind == *kind) names.push_back(n.name);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return text;
}

float NamedSetting::value(const Settings& s) const {
    if (number) return s.*number;
    if (flag) return s.*flag ? 1.0f : 0.0f;
    if (whole) return static_cast<float>((s.*whole).value_or(0));
    // Reached when the other three pointers are null; choice is then used without a test, so a
    // table line must have one of the four set.
    return (s.*choice).value_or(false) ? 1.0f : 0.0f;
}

void NamedSetting::set(Settings& s, float v) const {
    // Clamped before the rounding below, so a whole setting stays in its range too: 120 for
    // resolutionScale is kept as 100, and 62.5 as 63.
    if (kind == Kind::Number) v = std::clamp(v, low, high);
    if (number) s.*number = v;
    if (flag) s.*flag = v != 0.0f;
    if (whole) s.*whole = static_cast<int>(std::lround(v));
    if (choice) s.*choice = v != 0.0f;
}

// The plain float and bool members have no initialiser of their own and get their first value only
// here, so each of them needs a line in the table. The optional ones are passed over to stay
// unset.
Settings::Settings() {
    for (const NamedSetting& n : namedSettings())
        if (n.number || n.flag) n.set(*this, n.byDefault);
}

SettingsRead readSettings(std::string_view text) {
    SettingsRead read;
    // The false turns exceptions off: a text that does not parse comes back as a discarded value,
    // tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        read.damaged = true;
        read.problem =
            root.is_discarded() ? "not JSON" : "expected an object, found " + std::string(root.type_name());
        return read;
    }
    // read.settings was built with the defaults, so what the reader passes over keeps them.
    FieldReader field(root);
    Settings& s = read.settings;
    for (const NamedSetting& n : namedSettings())
        field.setting(n, s);
    field.bindings(s.bindings);
    read.problem = field.ignored();
    return read;
}

std::string writeSettings(const Settings& s) {
    json bindings = json::object();
    // Every action is written, even one without bindings. Its empty list matters: if it were left
    // out, reading the file would give the action its defaults again.
    for (int i = 0; i < kActionCount; ++i) {
        const Action a = static_cast<Action>(i);
        json list = json::array();
        for (const ActionBinding& b : s.bindings.bindings(a))
            list.push_back(bindingText(b));
        bindings[std::string(actionName(a))] = std::move(list);
    }
    json root = {{"bindings", std::move(bindings)}};
    for (const NamedSetting& n : namedSettings()) {
        // Unmade choices stay out of the file, so that they keep following the machine.
        if (n.unmade(s)) continue;
        // Switches go out as true or false, since the reader refuses 1 and 0 for them. The
        // optional read below relies on the unmade choices having been skipped.
        if (n.flag || n.choice)
            root[n.name] = n.value(s) != 0.0f;
        else if (n.whole)
            root[n.name] = *(s.*n.whole);
        else
            root[n.name] = s.*n.number;
    }
    return root.dump(2) + "\n";
}

// Each choice falls back by itself: on a software renderer, with shadows switched on and no scale
// chosen, the result is 50 and true.
DrawQuality drawQuality(const Settings& settings, bool softwareRenderer) {
    const DrawQuality machine = softwareRenderer ? DrawQuality{50, false} : DrawQuality{};
    return {settings.resolutionScale.value_or(machine.resolutionScale),
            settings.shadows.value_or(machine.shadows)};
}

// A copy for display. Saving it would turn the machine's defaults into choices of the player's,
// which then no longer follow the machine.
Settings shownSettings(const Settings& settings, bool softwareRenderer) {
    const DrawQuality quality = drawQuality(settings, softwareRenderer);
    Settings shown = settings;
    shown.resolutionScale = quality.resolutionScale;
    shown.shadows = quality.shadows;
    return shown;
}

fs::path settingsFile(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is not to be used, as the base directory rules say.
    if (xdgConfigHome && *xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return fs::path(xdgConfigHome) / "wildshot" / "settings.json";
    if (home && *home) return fs::path(home) / ".config" / "wildshot" / "settings.json";
    return {};
}

fs::path settingsFile() {
    return settingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

Settings loadSettings(const fs::path& file) {
    std::error_code ec;
    // With an error code passed, exists answers false on failure and does not throw. The empty
    // path that settingsFile gives without a home ends here too, with the defaults and no log
    // line.
    if (!fs::exists(file, ec)) return {};
    std::string text;
    // A file that cannot be read is left where it is; only one that was read and found damaged is
    // moved aside.
    if (!readWhole(file, text)) {
        log::warn("Settings file " + file.string() + " cannot be read; playing with the default settings");
        return {};
    }
    SettingsRead read = readSettings(text);
    if (!read.damaged) {
        if (!read.problem.empty())
            log::warn("Settings file " + file.string() + ": kept the defaults for " + read.problem);
        return read.settings;
    }
    const fs::path aside = damagedName(file);
    // Sets ec on failure and clears it on success, and the message below chooses its words by it.
    // The defaults are returned either way.
    fs::rename(file, aside, ec);
    log::warn("Settings file " + file.string() + " is damaged (" + read.problem + "); " +
              (ec ? "left it in place (" + ec.message() + ")" : "kept it as " + aside.string()) +
              " and playing with the default settings");
    return {};
}

bool saveSettings(const Settings& settings, const fs::path& file, std::string& why) {
    std::error_code ec;
    // A directory that already exists is no error here.
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        why = "cannot make " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // In the same directory as the target, because a rename cannot cross file systems. The process
    // id keeps two running games from writing to the same temporary file.
    const fs::path temp = file.string() + ".tmp-" + std::to_string(getpid());
    const std::string text = writeSettings(settings);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + temp.string();
        return false;
    }
    // A short write counts as a failure and is not continued.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands before "&& written" here and in the next line, so that it runs even after a
    // failure; otherwise the descriptor would stay open. Syncing before the rename puts the
    // contents on disk before the real name points to them.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (written) fs::rename(temp, file, ec);
    if (!written || ec) {
        why = "cannot write " + file.string() + (ec ? ": " + ec.message() : std::string());
        // Comes after `why` is filled, since it overwrites ec.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void applySettings(const Settings& settings, Runtime& runtime) {
    runtime.input().actions() = settings.bindings;
    LookSettings* look = runtime.service<LookSettings>();
    // Provided only when there is none yet; later calls write into the same object, so this can
    // run again after each change.
    if (!look) look = &runtime.provide(std::make_shared<LookSettings>());
    look->sensitivity = settings.lookSensitivity;
    look->invertY = settings.invertY;
    look->fieldOfView = settings.fieldOfView;
}

}  // namespace ws
