// The settings file: what it keeps, a damaged one kept aside, fields it cannot use, where it
// lives, and the settings reaching the runtime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Settings.h"
#include "app/SettingsPanel.h"
#include "app/SettingsStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "kit/LookSettings.h"
#include "support/TempDir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Follows the player's settings from the text of a file to the running game and back. The file
// tests cover saving, loading, damaged or partly usable content, and where the file lives. The
// store tests check that one change reaches the runtime's services, its input and the file, and
// the panel tests press its controls and read the result from the store. The last tests loop over
// the table of named settings, so an entry added there is checked without a new test here. Files
// are written in scratch folders, and the log is cleared before its lines are counted, because it
// outlives a single test.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        found.push_back(e.path().filename());
    // A directory iterator gives entries in no set order, so the names are sorted to be compared
    // with a fixed list.
    std::sort(found.begin(), found.end());
    return found;
}

// Moves the fields away from their defaults, so that one lost in saving or loading shows up as a
// difference. The bindings cover a key, a key with a negative scale, a pad button and an action
// with nothing bound. Jump must come back empty and not with its default keys.
Settings changedSettings() {
    Settings s;
    s.lookSensitivity = 2.5f;
    s.invertY = true;
    s.fieldOfView = 75.0f;
    s.masterVolume = 0.25f;
    s.fullscreen = true;
    s.colourBlindNightVision = true;
    s.resolutionScale = 75;
    s.shadows = false;
    s.bindings.rebind(Action::Fire, Key::F);
    s.bindings.rebind(Action::MoveForward, Key::K, -1.0f);
    s.bindings.rebind(Action::Reload, Key::PadY);
    s.bindings.unbind(Action::Jump);
    return s;
}

TEST(SettingsFile, WhatIsSavedReadsBackTheSame) {
    test::TempDir dir;
    const fs::path file = dir.path() / "wildshot" / "settings.json";
    const Settings saved = changedSettings();
    std::string why;
    // The wildshot folder does not exist yet, so saving has to create it.
    ASSERT_TRUE(saveSettings(saved, file, why)) << why;
    EXPECT_EQ(loadSettings(file), saved);
    // Only the file itself is left: the temporary one became it.
    EXPECT_EQ(filesIn(file.parent_path()), std::vector<fs::path>{"settings.json"});
}

TEST(SettingsFile, AMissingFileGivesTheDefaultsAndNothingIsMade) {
    test::TempDir dir;
    // The log is shared by the whole process, so lines left by an earlier test would break the
    // check that a missing file is passed over in silence.
    log::clear();
    EXPECT_EQ(loadSettings(dir.path() / "settings.json"), Settings{});
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(log::lines().empty());
}

TEST(SettingsFile, ADamagedFileGivesTheDefaultsOneLineAndIsKeptAside) {
    // In order: JSON cut off midway, an empty file, two valid JSON values that are not objects,
    // and bytes that are not UTF-8. A file that parses but holds no object counts as damaged too.
    for (const char* damaged : {"{\"fieldOfView\": 80,", "", "[1, 2]", "\"fast\"", "\xff\xfe{}"}) {
        test::TempDir dir;
        const fs::path file = dir.write("settings.json", damaged);
        log::clear();
        EXPECT_EQ(loadSettings(file), Settings{}) << damaged;
        ASSERT_EQ(log::lines().size(), 1u) << damaged;
        EXPECT_NE(log::lines()[0].find("damaged"), std::string::npos) << log::lines()[0];
        std::vector<fs::path> left = filesIn(dir.path());
        // One entry is left in the folder: the damaged file was renamed, not copied, and no new
        // settings.json was written in its place.
        ASSERT_EQ(left.size(), 1u) << damaged;
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(left[0].string().rfind("settings.json.damaged-", 0), 0u) << left[0];
        EXPECT_EQ(readFile(dir.path() / left[0]), damaged);
        // A second damaged file goes aside beside the first, which is kept.
        dir.write("settings.json", damaged);
        loadSettings(file);
        // Two files set aside in quick succession need different names, or the second would
        // replace the first.
        EXPECT_EQ(filesIn(dir.path()).size(), 2u) << damaged;
    }
}

TEST(SettingsFile, UnknownFieldsActionsAndKeysArePassedOver) {
    SettingsRead read = readSettings(R"({
        "lookSensitivity": 3, "colour": "green", "laterSetting": {"a": 1},
        "bindings": {"Fire": ["G", "Pointer9", 7], "Teleport": ["T"]}
    })");
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.problem, "");
    EXPECT_FLOAT_EQ(read.settings.lookSensitivity, 3.0f);
    // Of the three entries for Fire only G is usable. It replaces the default bindings instead of
    // joining them, while Jump, which the file does not mention, keeps its own.
    ASSERT_EQ(read.settings.bindings.bindings(Action::Fire).size(), 1u);
    EXPECT_EQ(read.settings.bindings.bindings(Action::Fire)[0].key, Key::G);
    EXPECT_EQ(read.settings.bindings.bindings(Action::Jump), ActionMap().bindings(Action::Jump));
}

TEST(SettingsFile, ValuesOutOfRangeAreClampedAndWrongKindsKeepTheirDefault) {
    struct Case {
        const char* text;
        float sensitivity, fov, volume;
        bool invert;
        std::optional<int> resolutionScale;
        std::optional<bool> shadows;
        const char* problem;
    };
    // A number out of range is brought to the nearest limit without a word: a field of view of -5
    // becomes 40, and 1e300, too large for a float, becomes 110. A value of the wrong kind keeps
    // the default and is named in the problem text. The third row shows that the problems do not
    // follow the order of the text: invertY is reported first though fieldOfView is written first.
    // A scale of 62.4 is stored as the whole number 62.
    const Case cases[] = {
        {R"({"lookSensitivity": 1e9, "fieldOfView": -5, "masterVolume": 7, "resolutionScale": 10})", 10.0f,
         40.0f, 1.0f, false, 50, std::nullopt, ""},
        {R"({"lookSensitivity": 0, "fieldOfView": 1e300, "masterVolume": -1, "resolutionScale": 250})", 0.1f,
         110.0f, 0.0f, false, 100, std::nullopt, ""},
        {R"({"fieldOfView": "wide", "invertY": 1, "masterVolume": 0.5})", 1.0f, 60.0f, 0.5f, false,
         std::nullopt, std::nullopt,
         "invertY (expected true or false, found 1); fieldOfView (expected a number, found \"wide\")"},
        {R"({"resolutionScale": 62.4, "shadows": true})", 1.0f, 60.0f, 1.0f, false, 62, true, ""},
        {R"({"resolutionScale": "half", "shadows": "off"})", 1.0f, 60.0f, 1.0f, false, std::nullopt,
         std::nullopt,
         "resolutionScale (expected a number, found \"half\"); shadows (expected true or false, found "
         "\"off\")"},
    };
    for (const Case& c : cases) {
        SettingsRead read = readSettings(c.text);
        EXPECT_FALSE(read.damaged) << c.text;
        EXPECT_FLOAT_EQ(read.settings.lookSensitivity, c.sensitivity) << c.text;
        EXPECT_FLOAT_EQ(read.settings.fieldOfView, c.fov) << c.text;
        EXPECT_FLOAT_EQ(read.settings.masterVolume, c.volume) << c.text;
        EXPECT_EQ(read.settings.invertY, c.invert) << c.text;
        EXPECT_EQ(read.settings.resolutionScale, c.resolutionScale) << c.text;
        EXPECT_EQ(read.settings.shadows, c.shadows) << c.text;
        EXPECT_EQ(read.problem, c.problem) << c.text;
    }
}

// The world's drawing follows the machine until the player chooses: a software renderer is fast by
// default, and the choice left unmade stays out of the file so that it follows the next machine.
TEST(SettingsFile, DrawingFollowsTheMachineUntilChosen) {
    struct Case {
        const char* what;
        std::optional<int> resolutionScale;
        std::optional<bool> shadows;
        bool software;
        DrawQuality expected;
    };
    // The two choices are independent: choosing a scale of 75 on a software renderer still leaves
    // shadows at that renderer's default, off.
    const Case cases[] = {
        {"a graphics card, nothing chosen", std::nullopt, std::nullopt, false, {100, true}},
        {"a software renderer, nothing chosen", std::nullopt, std::nullopt, true, {50, false}},
        {"a software renderer, the scale chosen", 75, std::nullopt, true, {75, false}},
        {"a software renderer, shadows chosen", std::nullopt, true, true, {50, true}},
        {"a graphics card, both chosen", 50, false, false, {50, false}},
    };
    for (const Case& c : cases) {
        Settings s;
        s.resolutionScale = c.resolutionScale;
        s.shadows = c.shadows;
        EXPECT_EQ(drawQuality(s, c.software), c.expected) << c.what;
        // An unmade choice must come back unmade. If the value in use were written instead, a
        // software renderer's 50% would stick when the file is used on a machine with a graphics
        // card.
        SettingsRead read = readSettings(writeSettings(s));
        EXPECT_EQ(read.settings.resolutionScale, c.resolutionScale) << c.what;
        EXPECT_EQ(read.settings.shadows, c.shadows) << c.what;
    }
}

TEST(SettingsFile, LivesUnderXdgConfigHomeElseUnderHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* file;
    };
    // XDG_CONFIG_HOME counts only when it is an absolute path, so an empty or relative one falls
    // back to .config under the home folder. With neither variable set, the result is an empty
    // path.
    const Case cases[] = {
        {"/cfg", "/home/ann", "/cfg/wildshot/settings.json"},
        {nullptr, "/home/ann", "/home/ann/.config/wildshot/settings.json"},
        {"", "/home/ann", "/home/ann/.config/wildshot/settings.json"},
        {"relative/cfg", "/home/ann", "/home/ann/.config/wildshot/settings.json"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsFile(c.xdg, c.home), fs::path(c.file)) << (c.xdg ? c.xdg : "(unset)");
}

TEST(SettingsFile, ASaveThatCannotBeWrittenSaysWhyAndLeavesNothingBehind) {
    test::TempDir dir;
    // In the way of the file: a folder the rename cannot replace, and a file where its folder goes.
    dir.write("settings.json/keep", "mine");
    dir.write("blocked", "");
    for (const fs::path& file : {dir.path() / "settings.json", dir.path() / "blocked" / "settings.json"}) {
        std::string why;
        EXPECT_FALSE(saveSettings(Settings{}, file, why)) << file;
        // The reason has to contain the path, so that a player can tell which place could not be
        // written.
        EXPECT_NE(why.find(dir.path().string()), std::string::npos) << why;
    }
    // A temporary file left over from the failed rename would show up in this list. The folder in
    // the way must also keep what it held.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<fs::path>{"blocked", "settings.json"}));
    EXPECT_EQ(readFile(dir.path() / "settings.json" / "keep"), "mine");
}

TEST(SettingsStore, AChangeReachesTheRuntimeAndTheFile) {
    test::TempDir dir;
    Runtime runtime;
    const fs::path file = dir.path() / "settings.json";
    SettingsStore store(runtime, file);
    store.load();
    // The listener is set after load, so the count covers only the change that follows. Four
    // fields edited in one call are announced once.
    int heard = 0;
    store.setListener([&](const Settings&) { ++heard; });
    store.change([](Settings& s) {
        s.lookSensitivity = 2.0f;
        s.invertY = true;
        s.fieldOfView = 90.0f;
        s.bindings.rebind(Action::Fire, Key::F);
    });
    EXPECT_EQ(heard, 1);
    const LookSettings* look = runtime.service<LookSettings>();
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->sensitivity, 2.0f);
    EXPECT_TRUE(look->invertY);
    EXPECT_FLOAT_EQ(look->fieldOfView, 90.0f);
    // Pressing F proves that the new binding reached the runtime's live input and not just the
    // stored settings.
    runtime.input().press(Key::F);
    EXPECT_TRUE(runtime.input().action(Action::Fire));
    EXPECT_EQ(loadSettings(file), store.settings());
}

// The panel's plus, minus and switch start from what the player sees, the machine's default
// included, and step within the range; each step is saved as the player's own choice.
TEST(SettingsPanel, ResolutionScaleAndShadowsStepFromWhatIsShown) {
    Runtime runtime;
    // The panel is never handed this store. Both are tied to the same runtime, and the checks
    // below rely on the panel's changes arriving here.
    SettingsStore& store = SettingsStore::of(runtime);
    // This has to come before the first step: it makes the shown scale 50 and the shadows off, so
    // the first nudge of 25 gives 75 and not a clamped 100.
    store.setSoftwareRenderer(true);
    SceneObject* object = runtime.scene().createObject("Settings");
    auto* panel = object->addComponent<SettingsPanel>();
    auto* scaleText = runtime.scene().createObject("Scale")->addComponent<Text>();
    auto* shadowsText = runtime.scene().createObject("Shadows")->addComponent<Text>();
    panel->resolutionScaleText = scaleText;
    panel->shadowsText = shadowsText;
    struct Step {
        const char* setting;
        float by;  // 0: switch
        int scale;
        bool shadows;
    };
    // Each row holds the state expected after its step, and the rows build on one another. A nudge
    // up at 100 and a nudge down at 50 change nothing, which pins both ends of the range.
    const Step steps[] = {
        {"resolutionScale", 25, 75, false},  // from the software renderer's 50%
        {"resolutionScale", 25, 100, false}, {"resolutionScale", 25, 100, false},
        {"resolutionScale", -25, 75, false}, {"resolutionScale", -25, 50, false},
        {"resolutionScale", -25, 50, false}, {"shadows", 0, 50, true},
        {"shadows", 0, 50, false},
    };
    for (const Step& step : steps) {
        if (step.by != 0)
            panel->Nudge(step.setting, step.by);
        else
            panel->Toggle(step.setting);
        // An unmade choice would read as 0 here and fail, so this also shows that the step was
        // stored as a choice.
        EXPECT_EQ(store.settings().resolutionScale.value_or(0), step.scale) << step.setting << " " << step.by;
        EXPECT_EQ(store.drawQuality(), (DrawQuality{step.scale, step.shadows})) << step.setting;
        EXPECT_EQ(scaleText->text, std::to_string(step.scale) + "%");
        EXPECT_EQ(shadowsText->text, step.shadows ? "ON" : "OFF");
    }
}

// Every named setting through each way in: what is written reads back, an edited file's value out
// of range is brought into it and one of the wrong kind keeps the default, the panel steps or
// switches it from what is shown, and a name that is none of them changes nothing.
TEST(NamedSettings, EachIsReadWrittenKeptInRangeAndReachedByThePanel) {
    using nlohmann::json;
    const Settings defaults;
    for (const NamedSetting& n : namedSettings()) {
        SCOPED_TRACE(n.name);
        const bool isSwitch = n.kind == NamedSetting::Kind::Switch;
        // Values are read from the shown settings, where choices not yet made are filled in for a
        // machine without a software renderer.
        const float before = n.value(shownSettings(defaults, false));
        // Picks a value sure to differ from the default. A switch flips between 0 and 1, and a
        // number goes to its high end, or to the low end if it already sits at the high one. A
        // field of view of 60 thus becomes 110.
        const float after = isSwitch ? 1.0f - before : before == n.high ? n.low : n.high;

        Settings changed;
        n.set(changed, after);
        const json written = json::parse(writeSettings(changed));
        EXPECT_TRUE(written.contains(n.name));
        const SettingsRead read = readSettings(written.dump());
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.settings, changed);
        EXPECT_FLOAT_EQ(n.value(read.settings), after);

        if (!isSwitch) {
            // Both probes fall outside the range: for a field of view from 40 to 110 they are 1200
            // and -60, which must come back as 110 and 40.
            EXPECT_FLOAT_EQ(n.value(readSettings(json{{n.name, n.high * 10 + 100}}.dump()).settings), n.high);
            EXPECT_FLOAT_EQ(n.value(readSettings(json{{n.name, n.low - 100}}.dump()).settings), n.low);
        }
        // The wrong kind depends on the setting: a switch is given the number 1, which must not
        // pass for true, and a number is given a text.
        const SettingsRead wrong =
            readSettings(isSwitch ? json{{n.name, 1}}.dump() : json{{n.name, "lots"}}.dump());
        EXPECT_EQ(wrong.settings, defaults);
        EXPECT_EQ(wrong.problem.rfind(n.name, 0), 0u) << wrong.problem;

        // A new runtime for each setting keeps one setting's change from showing up in the next
        // one's comparison with the defaults.
        Runtime runtime;
        SettingsStore& store = SettingsStore::of(runtime);
        auto* panel = runtime.scene().createObject("Settings")->addComponent<SettingsPanel>();
        const float step = (n.high - n.low) / 10;
        // The other kind's operation leaves it alone.
        if (isSwitch)
            panel->Nudge(n.name, 1);
        else
            panel->Toggle(n.name);
        EXPECT_EQ(store.settings(), defaults);
        // A number already at its high end is stepped down, because a step up would be clamped and
        // change nothing. A step is a tenth of the range, so 7 for a field of view from 40 to 110.
        if (isSwitch)
            panel->Toggle(n.name);
        else
            panel->Nudge(n.name, before == n.high ? -step : step);
        const float now = n.value(store.shownSettings());
        EXPECT_NE(now, before);
        EXPECT_TRUE(now >= n.low && now <= n.high) << now;
        // Beyond the shown value, the stored settings must now hold the choice, or it would go on
        // following the machine.
        EXPECT_FALSE(n.unmade(store.settings())) << "the panel's change is the player's choice";
    }

    // An unknown name gives null here, so the panel has to cope with a missing entry. A nudge of 0
    // on a known name changes nothing either.
    EXPECT_EQ(namedSetting("nightVision"), nullptr);
    Runtime runtime;
    auto* panel = runtime.scene().createObject("Settings")->addComponent<SettingsPanel>();
    panel->Nudge("nightVision", 1);
    panel->Toggle("nightVision");
    panel->Nudge("fieldOfView", 0);
    EXPECT_EQ(SettingsStore::of(runtime).settings(), defaults);
}

// An old settings file, as every earlier version wrote it, still loads; what is written keeps the
// same keys, the unmade choices left out.
TEST(NamedSettings, TheFileKeepsItsKeys) {
    const SettingsRead old = readSettings(R"({"bindings": {"Fire": ["G"]}, "colourBlindNightVision": true,
        "fieldOfView": 75.0, "fullscreen": false, "invertY": true, "lookSensitivity": 2.5,
        "masterVolume": 0.25})");
    EXPECT_EQ(old.problem, "");
    Settings expected;
    expected.colourBlindNightVision = true;
    expected.fieldOfView = 75.0f;
    expected.invertY = true;
    expected.lookSensitivity = 2.5f;
    expected.masterVolume = 0.25f;
    // Fire is cleared before G is bound, so that G is its sole binding, just as the list in the
    // file replaces the defaults. The resolution scale and shadows are absent from this text and
    // stay unmade.
    expected.bindings.unbind(Action::Fire);
    expected.bindings.bind(Action::Fire, ActionBinding{Key::G, std::nullopt, 1.0f});
    EXPECT_EQ(old.settings, expected);

    std::vector<std::string> keys;
    const nlohmann::json written = nlohmann::json::parse(writeSettings(Settings{}));
    // The JSON library keeps an object's keys sorted, so the expected list is alphabetical
    // whatever order they were written in.
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"bindings", "colourBlindNightVision", "fieldOfView",
                                              "fullscreen", "invertY", "lookSensitivity", "masterVolume"}));
}

}  // namespace
}  // namespace ws
