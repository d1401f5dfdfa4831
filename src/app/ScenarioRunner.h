// Runs a scenario script against a runtime, as a tester would drive the game: it sets saved state,
// loads scenes, steps frames, presses buttons, calls operations and checks what the game shows.
// docs/scenario-scripts.md lists every command.
//
//     ScenarioRunner runner(runtime, 60);
//     int failed = runner.run("tests/scenarios/flow.wss");
//
// Each failed check prints "SCRIPT:LINE: expected X, found Y"; the run ends with "N passed, M failed".
// A scene that fails to load stops the script there: what follows would only test the failure.
#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptWords.h"
#include "engine/Keys.h"

namespace ws {

class Runtime;
class SceneObject;
class Behaviour;
struct TypeInfo;
struct FieldInfo;
class LoadContext;

class ScriptSurface;
struct Capture;

class ScenarioRunner {
public:
    // Frames stepped by `run` last 1/fps real seconds each. The report goes to out.
    ScenarioRunner(Runtime& runtime, int fps);
    ScenarioRunner(Runtime& runtime, int fps, std::ostream& out);

    // Runs the script file; returns how many checks failed (a line in error counts as one).
    int run(const std::filesystem::path& script);
    // Runs script text, named `name` in the report.
    int runText(std::string_view text, const std::string& name);

    // With a window: screenshot and expect pixel draw into it. Without one they fail the line.
    void setSurface(ScriptSurface* surface) { surface_ = surface; }

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // Whether a scene's content failed to load, which stopped the script.
    bool stoppedByContent() const { return stoppedByContent_; }

    // Every check and every line in error, in the order run, for --list and --junit. Kept unless
    // turned off, for a run that writes neither: a long script holds thousands.
    void setKeepOutcomes(bool keep) { keepOutcomes_ = keep; }
    struct Outcome {
        int line = 0;
        size_t commandAt = 0;  // the line's text, as command() gives it
        size_t commandSize = 0;
        bool passed = false;
        std::string message;  // what was expected and found, when it failed
    };
    const std::vector<Outcome>& outcomes() const { return outcomes_; }
    std::string_view command(const Outcome& o) const;  // the line as written, without its indent
    void writeList(std::ostream& out) const;
    void writeJunit(std::ostream& out) const;

    // The most game time one `run` may step at the frame rate, so that a slip of the keyboard
    // ("run 1000000") is an error line instead of hours of stepping. A day unless raised.
    void setRunCeiling(double seconds) { runCeiling_ = seconds; }
    // A wall-clock guard: past it the script stops with one line and timedOut() turns true.
    void setTimeout(double seconds);
    bool timedOut() const { return timedOut_; }

private:
    // A command's arguments: a view into the line's words, which every line reuses.
    using Words = std::span<const ScriptWord>;
    using Handler = void (ScenarioRunner::*)(const Words&);

    struct Member {
        Behaviour* component = nullptr;
        const TypeInfo* type = nullptr;
        std::string_view name;  // after the dot, in the command's word
    };

    void runLine(std::string_view line);
    void fail(std::string message);
    void check(bool ok, const std::string& expected, const std::string& found);
    // A check whose report is dear to write: held() counts a pass, and only when it did not hold
    // does mismatch() write what was expected and found.
    bool held(bool ok);
    void mismatch(const std::string& expected, const std::string& found);
    void record(bool passed, std::string message);
    bool usage(const Words& args, size_t min, size_t max, const char* form);
    void stepFrames(long long frames);
    bool pastDeadline();

    SceneObject* object(const ScriptWord& path);
    bool member(const ScriptWord& path, const ScriptWord& name, Member& out);
    const FieldInfo* fieldOf(const Member& m);  // fails the line when the component has no such field
    bool value(const ScriptWord& word, nlohmann::json& out);
    bool integer(const ScriptWord& word, long long min, long long max, long long& out);
    bool text(const ScriptWord& word, std::string& out);
    LoadContext context(const std::string& label);
    template <class T>
    T* service(const char* what);

    // State.
    void seed(const Words& args);
    void culture(const Words& args);
    void today(const Words& args);
    void pref(const Words& args);
    void coins(const Words& args);
    void ads(const Words& args);
    void setting(const Words& args);
    // Flow.
    void load(const Words& args);
    void runFor(const Words& args);
    void press(const Words& args);
    void call(const Words& args);
    void set(const Words& args);
    void key(const Words& args);
    void shoot(const Words& args);
    void damage(const Words& args);
    void dump(const Words& args);
    void click(const Words& args);
    void drag(const Words& args);
    void screenshot(const Words& args);
    void focus(const Words& args);
    // Expectations.
    void expect(const Words& args);
    void expectMember(const Words& args);
    void expectPref(const Words& args);
    void expectCoins(const Words& args);
    void expectText(const Words& args);
    void expectActive(const Words& args);
    void expectScene(const Words& args);
    void expectTimescale(const Words& args);
    void expectLog(const Words& args);
    void expectEvent(const Words& args);
    void expectAd(const Words& args);
    void expectCount(const Words& args);
    void expectPose(const Words& args);
    void expectDistance(const Words& args);
    void expectSound(const Words& args);
    bool number(const ScriptWord& word, double& out);
    bool misquotedText(const Words& args, size_t from);
    void expectPixel(const Words& args);
    bool captured(Capture& out);

    Runtime& runtime_;
    double frameSeconds_;
    std::ostream& out_;
    std::string name_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    bool stoppedByContent_ = false;
    std::string lineText_;
    std::vector<ScriptWord> words_;  // the current line's, kept so that lines split without allocating
    std::vector<Outcome> outcomes_;
    bool keepOutcomes_ = true;
    std::string commands_;  // the texts of the lines that have outcomes, one after another
    int keptLine_ = -1;     // the line last kept in commands_, at keptAt_
    size_t keptAt_ = 0;
    ScriptSurface* surface_ = nullptr;
    std::vector<Key> tapped_;  // keys to release after the next frame
    double runCeiling_ = 24 * 60 * 60;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    bool timedOut_ = false;
};

}  // namespace ws
