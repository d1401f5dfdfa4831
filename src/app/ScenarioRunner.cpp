// The scenario script commands: one handler per command, each checking its own arguments and
// reporting a problem with the line it came from.
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "app/SceneTree.h"
#include "app/WindowSeam.h"
#include "engine/Calendar.h"
#include "engine/Content.h"
#include "engine/Limits.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "kit/ScenarioHooks.h"
#include "platform/AdService.h"
#include "platform/AnalyticsService.h"
#include "state/Wallet.h"

namespace ws {
namespace {

using Json = nlohmann::json;

// The path is built from the leaf upwards, putting each parent's name in front until an object has
// no parent: a Hand under Arm under Robot gives "Robot/Arm/Hand". A root gives just its own name.
std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// The names a type offers, for the message that a name is not among them.
std::string namesOf(const TypeInfo& type, bool operations) {
    std::string names;
    if (operations)
        for (const auto& o : type.operations)
            names += (names.empty() ? "" : ", ") + o.name;
    else
        for (const auto& f : type.fields)
            names += (names.empty() ? "" : ", ") + f.name;
    // A type that offers nothing yields the word "none", so the brackets in the caller's message
    // are not left empty.
    return names.empty() ? "none" : names;
}

// Up to the last few entries of a journal, so that a failed expectation shows what did happen.
template <class T, class Show>
std::string recent(const std::vector<T>& items, Show show) {
    if (items.empty()) return "none";
    const size_t shown = 5;
    std::string out;
    // With eight entries this starts at index 3, so the output is "..., " and then entries 3 to 7.
    // With five or fewer it starts at 0 and nothing is marked as left out.
    size_t from = items.size() > shown ? items.size() - shown : 0;
    if (from > 0) out = "..., ";
    for (size_t i = from; i < items.size(); ++i)
        out += (i > from ? ", " : "") + show(items[i]);
    return out;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime, int fps) : ScenarioRunner(runtime, fps, std::cout) {}

// A frame rate of zero or less falls back to 60. This keeps frameSeconds_ positive and finite,
// which runFor relies on when it divides by it; 50 frames a second gives steps of 0.02 seconds.
ScenarioRunner::ScenarioRunner(Runtime& runtime, int fps, std::ostream& out)
    : runtime_(runtime), frameSeconds_(1.0 / (fps > 0 ? fps : 60)), out_(out) {}

// Returns the number of failures, so zero means success. A script that cannot be opened or is too
// large counts as one failure and still gets the summary line; it is reported without a line
// number because no line has run.
int ScenarioRunner::run(const std::filesystem::path& script) {
    std::ifstream in(script);
    if (!in) {
        name_ = script.string();
        out_ << name_ << ": expected a readable script, found none" << std::endl;
        ++failed_;
        out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
        return failed_;
    }
    // The error code form does not throw. When the size cannot be told, the limit is skipped and
    // the file is read anyway, since the stream has already opened.
    std::error_code ec;
    if (std::uintmax_t size = std::filesystem::file_size(script, ec);
        !ec && size > limits::kScriptFileBytes) {
        name_ = script.string();
        out_ << name_ << ": " << limits::fileSizeProblem(size, limits::kScriptFileBytes) << std::endl;
        ++failed_;
        out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
        return failed_;
    }
    std::stringstream text;
    text << in.rdbuf();
    return runText(text.str(), script.string());
}

// Runs each line in turn and returns the failures so far. The line state is reset here but
// passed_, failed_ and the outcomes are not, so several texts given to one runner add up, and the
// count returned covers them all.
int ScenarioRunner::runText(std::string_view text, const std::string& name) {
    name_ = name;
    line_ = 0;
    keptLine_ = -1;
    size_t at = 0;
    // The comparison is "at most", so a text ending in a newline yields one last empty line, which
    // runs as nothing. For "a\nb" the starts are 0 and 2, and the next one, 4, is past the size of
    // 3 and ends the loop.
    while (at <= text.size() && !stoppedByContent_ && !pastDeadline()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ++line_;
        std::string_view line = text.substr(at, end - at);
        // On a blank line find_last_not_of gives npos, and adding 1 wraps it to 0, so the result
        // is empty. The min on the next line likewise keeps an npos from removing more than there
        // is.
        std::string_view shown = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        shown.remove_prefix(std::min(shown.size(), shown.find_first_not_of(" \t")));
        // Only the text kept for reports is trimmed; runLine gets the line as written. The copy
        // must be made before the call, because record reads lineText_ while the command runs.
        lineText_.assign(shown);
        runLine(line);
        at = end + 1;
    }
    // Here line_ is still the line of the failed load, which has already been counted as a
    // failure. This message only explains why the rest was not run, so it leaves the counters
    // alone.
    if (stoppedByContent_)
        out_ << name_ << ":" << line_
             << ": the script stops here: nothing after a scene that did not load is run" << std::endl;
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_;
}

void ScenarioRunner::runLine(std::string_view line) {
    // Hashed, for one comparison of the word at most: a tree compared it with four or five names.
    static const std::unordered_map<std::string_view, Handler> commands = {
        {"seed", &ScenarioRunner::seed},   {"culture", &ScenarioRunner::culture},
        {"today", &ScenarioRunner::today}, {"pref", &ScenarioRunner::pref},
        {"coins", &ScenarioRunner::coins}, {"ads", &ScenarioRunner::ads},
        {"load", &ScenarioRunner::load},   {"run", &ScenarioRunner::runFor},
        {"press", &ScenarioRunner::press}, {"call", &ScenarioRunner::call},
        {"set", &ScenarioRunner::set},     {"key", &ScenarioRunner::key},
        {"shoot", &ScenarioRunner::shoot}, {"damage", &ScenarioRunner::damage},
        {"dump", &ScenarioRunner::dump},   {"expect", &ScenarioRunner::expect},
        {"click", &ScenarioRunner::click}, {"screenshot", &ScenarioRunner::screenshot},
        {"drag", &ScenarioRunner::drag},   {"setting", &ScenarioRunner::setting},
        {"focus", &ScenarioRunner::focus},
    };
    // Checked before the line is split, so an oversized line costs no parsing. The shift by 10
    // turns the limit from bytes into KiB for the message.
    if (line.size() > limits::kScriptLineBytes)
        return fail("expected a line of at most " + std::to_string(limits::kScriptLineBytes >> 10) +
                    " KiB, found " + std::to_string(line.size()) + " bytes");
    // The list is a member so that its storage can serve line after line. The arguments given to a
    // handler are a view into it and hold only until the next line is split.
    std::vector<ScriptWord>& words = words_;
    std::string error;
    if (!splitScriptLine(line, words, error)) return fail(error);
    if (words.empty()) return;
    // Only bare words are held to the limits on names; quoted texts and JSON values pass through
    // here and are left to the handler that reads them.
    for (const ScriptWord& w : words)
        if (w.kind == WordKind::Bare && !limits::nameProblem(w.text).empty())
            return fail(limits::nameProblem(w.text));
    // The command itself must be a bare word: a quoted "load" is not looked up and is reported as
    // an unknown command.
    auto it = words[0].kind == WordKind::Bare ? commands.find(words[0].text) : commands.end();
    if (it == commands.end())
        return fail("expected a command (see docs/scenario-scripts.md), found " + showWord(words[0]));
    // The command word is dropped, so args[0] in a handler is the first word after it. There is at
    // least one word here, since an empty line has already returned.
    Words args = Words(words).subspan(1);
    // An exception thrown by a handler becomes one failed line and the script goes on with the
    // next. Whatever the handler had changed before it threw stays changed.
    try {
        (this->*(it->second))(args);
    } catch (const std::exception& e) {
        fail("expected the command to finish, found an error: " + std::string(e.what()));
    }
}

// ---- Reporting and reading arguments ----------------------------------------------------------

void ScenarioRunner::fail(std::string message) {
    // Each call adds one failure and one outcome, so a handler returns once a problem has been
    // reported. Readers such as value, object and member report for themselves, and their callers
    // must not call fail again.
    ++failed_;
    out_ << name_ << ":" << line_ << ": " << message << std::endl;
    // The message is moved away here, so it has to be printed first.
    record(false, std::move(message));
}

// Both texts are built by the caller even when the check passes. Where that is worth avoiding,
// handlers call held first and build the texts for mismatch only after it returns false.
void ScenarioRunner::check(bool ok, const std::string& expected, const std::string& found) {
    if (!held(ok)) mismatch(expected, found);
}

// Counts and records a pass, but on false it does nothing at all: the caller must follow with
// mismatch or fail, or the failed check would leave no trace.
bool ScenarioRunner::held(bool ok) {
    if (!ok) return false;
    ++passed_;
    record(true, {});
    return true;
}

void ScenarioRunner::mismatch(const std::string& expected, const std::string& found) {
    fail("expected " + expected + ", found " + found);
}

// A line's text is kept once, however many outcomes it has: most lines are a check that passes.
void ScenarioRunner::record(bool passed, std::string message) {
    // Without keepOutcomes_ only the counters change, so writeList and writeJunit have nothing
    // from those lines to write.
    if (!keepOutcomes_) return;
    if (keptLine_ != line_) {
        keptAt_ = commands_.size();
        commands_ += lineText_;
        keptLine_ = line_;
    }
    // The text is remembered as an offset and a length, not a pointer, because commands_ may move
    // as it grows. If the first kept line is "load A", it has offset 0 and length 6, and the next
    // kept line starts at 6.
    outcomes_.push_back({line_, keptAt_, lineText_.size(), passed, std::move(message)});
}

// The view points into commands_, so it must not be held across a further record.
std::string_view ScenarioRunner::command(const Outcome& o) const {
    return std::string_view(commands_).substr(o.commandAt, o.commandSize);
}

// Lists each kept outcome in the order it happened, passes included. The failure messages are left
// out; fail has already printed them. A line with two outcomes appears twice.
void ScenarioRunner::writeList(std::ostream& out) const {
    for (const Outcome& o : outcomes_)
        out << name_ << ":" << o.line << ": " << (o.passed ? "pass" : "FAIL") << ": " << command(o)
            << std::endl;
}

namespace {

// The result is placed inside attributes written in double quotes, which is why the double quote
// is replaced and the apostrophe can stay as it is.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // The cast to unsigned matters: where char is signed, the bytes of a UTF-8 letter such
            // as é are negative, would compare as below 0x20 and would each turn into a question
            // mark.
            default:
                // Control characters other than tab and newline are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                    out += '?';
                else
                    out += c;
        }
    }
    return out;
}

}  // namespace

// One test case per check, named by its line, so a dashboard can follow each across runs.
void ScenarioRunner::writeJunit(std::ostream& out) const {
    std::string suite = xmlEscaped(name_);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The number of tests comes from the kept outcomes and the number of failures from the running
    // counter, so keepOutcomes_ has to be on before the script runs for the two to describe the
    // same checks.
    out << "<testsuites tests=\"" << outcomes_.size() << "\" failures=\"" << failed_ << "\">\n";
    out << "  <testsuite name=\"" << suite << "\" tests=\"" << outcomes_.size() << "\" failures=\"" << failed_
        << "\">\n";
    for (const Outcome& o : outcomes_) {
        out << "    <testcase classname=\"" << suite << "\" name=\"line " << o.line << ": "
            << xmlEscaped(command(o)) << "\"";
        if (o.passed) {
            out << "/>\n";
        } else {
            out << ">\n      <failure message=\"" << xmlEscaped(o.message) << "\"/>\n    </testcase>\n";
        }
    }
    out << "  </testsuite>\n</testsuites>\n";
}

// Handlers call this before they index args, so that the words they go on to read exist. On a
// wrong count it reports the expected form beside what was written and returns false.
bool ScenarioRunner::usage(const Words& args, size_t min, size_t max, const char* form) {
    if (args.size() >= min && args.size() <= max) return true;
    // Written in one text: mutated and mistyped scripts meet this line more than any other.
    const std::string_view written(form);
    std::string message = "expected \"";
    // The first word of the form is repeated in front of the arguments, since args no longer holds
    // the command: "seed 1 2" gives expected "seed N", found "seed 1 2". A form must therefore
    // start with its command.
    message.append(written).append("\", found \"").append(written.substr(0, written.find(' ')));
    bool comment = false;
    for (const auto& w : args) {
        message += ' ';
        if (w.kind == WordKind::Text)
            message += inQuotes(w.text);
        else
            message += w.text;
        comment = comment || (w.kind == WordKind::Bare && w.text[0] == '#' && w.text.size() > 1);
    }
    message += '"';
    // The hint needs both a surplus word and a word such as "#note". The second alone would not
    // do, because a word starting with # is also how an object is addressed by its id.
    if (comment && args.size() > max) message += " (a comment after a command starts with \"# \")";
    fail(std::move(message));
    return false;
}

// As with the other readers here, false means that the problem has already been reported and that
// out is unchanged, so the caller has only to return.
bool ScenarioRunner::value(const ScriptWord& word, Json& out) {
    std::string error;
    auto v = parseScriptValue(word, error);
    if (!v) {
        fail(error);
        return false;
    }
    out = std::move(*v);
    return true;
}

// The whole word has to be the number: "12x" stops early and is refused, a number too big for long
// long sets the error code, and from_chars takes no leading plus sign. A quoted "12" is a text and
// is refused as well.
bool ScenarioRunner::integer(const ScriptWord& word, long long min, long long max, long long& out) {
    const std::string& t = word.text;
    long long n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (word.kind != WordKind::Bare || ec != std::errc() || p != t.data() + t.size() || n < min || n > max) {
        fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
             showWord(word));
        return false;
    }
    out = n;
    return true;
}

// Fractions and exponents such as 1e3 are accepted. from_chars also reads "inf" and "nan", so the
// finite test is needed to keep them out of the comparisons, where a NaN would make each one
// false.
bool ScenarioRunner::number(const ScriptWord& word, double& out) {
    const std::string& t = word.text;
    double n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (word.kind != WordKind::Bare || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(n)) {
        fail("expected a number, found " + showWord(word));
        return false;
    }
    out = n;
    return true;
}

// A text written without its quotes splits into several bare words: say so, rather than that the
// line has too many words.
bool ScenarioRunner::misquotedText(const Words& args, size_t from) {
    // A missing word or one that is not bare is left for usage and text to judge, so callers run
    // this first. For the arguments Title Hello World with from at 1, the message suggests "Hello
    // World" in quotes; true means it was reported.
    if (args.size() <= from || args[from].kind != WordKind::Bare) return false;
    std::string words;
    for (size_t i = from; i < args.size(); ++i)
        words += (i > from ? " " : "") + args[i].text;
    fail("expected a text in double quotes, found " + words +
         " (texts are written in double quotes: " + inQuotes(words) + ")");
    return true;
}

bool ScenarioRunner::text(const ScriptWord& word, std::string& out) {
    if (word.kind != WordKind::Text) {
        fail("expected a \"text\" in double quotes, found " + showWord(word));
        return false;
    }
    out = word.text;
    return true;
}

// Finds an object by path or by id and returns null once it has reported that there is none.
// Quoted paths work like bare ones, but a JSON value is never taken as a path.
SceneObject* ScenarioRunner::object(const ScriptWord& path) {
    Scene& scene = runtime_.scene();
    const std::string& p = path.text;
    SceneObject* found = nullptr;
    if (path.kind != WordKind::Json && p.size() > 1 && p[0] == '#') {
        // In "#7/Arm/Hand" the slash is at 2, so the id is the one character "7" and "Arm/Hand" is
        // then looked up below that object. Without a slash the rest of the word is the id.
        size_t slash = p.find('/');
        found = scene.byId(
            std::string_view(p).substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
        if (found && slash != std::string::npos) {
            Transform* t = found->transform().find(std::string_view(p).substr(slash + 1));
            found = t ? &t->object() : nullptr;
        }
    } else if (path.kind != WordKind::Json && !p.empty()) {
        found = scene.find(p);
    }
    // An object waiting to be destroyed can still be found in the scene, but for a script it is
    // already gone.
    if (found && found->destroyRequested()) found = nullptr;
    if (!found)
        fail("expected an object at " + showWord(path) + " in scene " + inQuotes(scene.name()) +
             ", found none");
    return found;
}

// Resolves a path and a Component.member word into the component, its type and the member's name.
// It does not check that the member exists: call looks it up among the operations, fieldOf among
// the fields.
bool ScenarioRunner::member(const ScriptWord& path, const ScriptWord& name, Member& out) {
    SceneObject* o = object(path);
    if (!o) return false;
    // The split is at the first dot, and both sides must be non-empty, so ".text" and "Text." are
    // refused before the registry is asked.
    size_t dot = name.text.find('.');
    if (name.kind != WordKind::Bare || dot == std::string::npos || dot == 0 || dot + 1 == name.text.size()) {
        fail("expected Component.member, found " + showWord(name));
        return false;
    }
    std::string_view typeName = std::string_view(name.text).substr(0, dot);
    const TypeInfo* type = runtime_.registry().find(typeName);
    // Records are not components, and a type without findOn has no way to be looked up on an
    // object. Both have to be turned away here, because findOn is called just below.
    if (!type || type->isRecord || !type->findOn) {
        fail("expected a registered component, found " + inQuotes(typeName));
        return false;
    }
    Behaviour* b = type->findOn(*o);
    if (!b) {
        fail("expected a " + type->name + " component on " + pathOf(*o) + ", found none");
        return false;
    }
    // The name is a view into the script word, so a Member must not outlive the line it was read
    // from.
    out = {b, type, std::string_view(name.text).substr(dot + 1)};
    return true;
}

LoadContext ScenarioRunner::context(const std::string& label) {
    return LoadContext::forScene(runtime_.scene(), label);
}

template <class T>
T* ScenarioRunner::service(const char* what) {
    // Null means that the missing service has been reported, so callers return without a further
    // message.
    T* s = runtime_.service<T>();
    if (!s) fail(std::string("expected the ") + what + ", found none installed");
    return s;
}

void ScenarioRunner::setTimeout(double seconds) {
    // The deadline is a point in time counted from this call, not from the start of a script, so
    // setup and several scripts share it. The steady clock is not moved by changes to the system
    // time.
    deadline_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
}

bool ScenarioRunner::pastDeadline() {
    // Once passed, the deadline stays passed. Both stepFrames and runText ask, and this early
    // return keeps the timeout from being counted as a failure a second time.
    if (timedOut_) return true;
    if (std::chrono::steady_clock::now() < deadline_) return false;
    timedOut_ = true;
    fail("expected the script to finish within its --timeout, found it still running");
    return true;
}

void ScenarioRunner::stepFrames(long long frames) {
    // The deadline is asked before each frame, so a long run can end partway. A single step is not
    // interrupted, however long it takes.
    for (long long i = 0; i < frames && !pastDeadline(); ++i) {
        // Without a surface there are no window events to fetch. With one, they are pumped before
        // the step so that the frame can see them.
        if (surface_) surface_->pumpEvents();
        runtime_.step(frameSeconds_);
        // A tapped key is held for exactly one frame.
        for (Key k : tapped_)
            runtime_.input().release(k);
        // The list is emptied after the first frame, so a later frame of the same run does not
        // release a key that the game or script holds again. With "run 0f" no frame passes and the
        // tap stays pending.
        tapped_.clear();
    }
}

// ---- State --------------------------------------------------------------------------------------

void ScenarioRunner::seed(const Words& args) {
    long long n = 0;
    // The order matters: usage runs first and stops the evaluation on a wrong count, so args[0] is
    // read only when it exists. The range is that of a 32-bit unsigned number, so the cast below
    // loses nothing.
    if (!usage(args, 1, 1, "seed N") || !integer(args[0], 0, UINT32_MAX, n)) return;
    runtime_.random().seed(static_cast<std::uint32_t>(n));
}

void ScenarioRunner::culture(const Words& args) {
    if (!usage(args, 1, 1, "culture NAME")) return;
    auto c = Culture::named(args[0].text);
    if (!c)
        return fail("expected a culture (en-US, en-GB, fr-FR, de-DE, ja-JP, invariant), found " +
                    showWord(args[0]));
    runtime_.calendar().setCulture(*c);
}

void ScenarioRunner::today(const Words& args) {
    if (!usage(args, 1, 1, "today YYYY-MM-DD | today +Nd")) return;
    const std::string& t = args[0].text;
    // A relative date has a sign, digits and a closing d. For "+3d" the digits lie between the
    // sign and the d, giving 3 days after the calendar's current date; "-3d" goes back 3. What
    // does not parse this way is tried as an ISO date below.
    if (!t.empty() && (t[0] == '+' || t[0] == '-') && t.size() >= 3 && t.back() == 'd') {
        int days = 0;
        const char* begin = t.data() + 1;
        const char* end = t.data() + t.size() - 1;
        auto [p, ec] = std::from_chars(begin, end, days);
        if (ec == std::errc() && p == end && days <= 1000000) {
            Date d = runtime_.calendar().today().addDays(t[0] == '-' ? -days : days);
            runtime_.calendar().setToday(d);
            return;
        }
    }
    auto d = Date::parseIso(t);
    if (!d) return fail("expected a date YYYY-MM-DD or a number of days +Nd, found " + showWord(args[0]));
    runtime_.calendar().setToday(*d);
}

void ScenarioRunner::pref(const Words& args) {
    if (!usage(args, 2, 2, "pref KEY VALUE")) return;
    const std::string& key = args[0].text;
    // The quotes decide the stored type: pref level 3 stores an integer, pref level "3" stores a
    // text. expectPref tells the two apart in the same way.
    if (args[1].kind == WordKind::Text) return runtime_.prefs().setString(key, args[1].text);
    long long n = 0;
    if (!integer(args[1], INT32_MIN, INT32_MAX, n)) return;
    runtime_.prefs().setInt(key, static_cast<int>(n));
}

void ScenarioRunner::coins(const Words& args) {
    long long n = 0;
    if (!usage(args, 1, 1, "coins N") || !integer(args[0], INT32_MIN, INT32_MAX, n)) return;
    walletOf(runtime_).setBalance(static_cast<int>(n));
}

void ScenarioRunner::ads(const Words& args) {
    if (!usage(args, 1, 2, "ads rewarded|rewarded-interstitial on|off | ads clear")) return;
    AdService* ads = service<AdService>("advertising service");
    if (!ads) return;
    if (isWord(args[0], "clear") && args.size() == 1) return ads->clear();
    bool rewarded = isWord(args[0], "rewarded");
    // This has to turn away all other forms, because below a false rewarded is taken to mean the
    // interstitial and a false on to mean off. "ads clear on" also ends here, as clear takes no
    // further word.
    if ((!rewarded && !isWord(args[0], "rewarded-interstitial")) || args.size() != 2 ||
        (!isWord(args[1], "on") && !isWord(args[1], "off"))) {
        std::string found;
        for (const auto& w : args)
            found += " " + showWord(w);
        return fail("expected \"ads rewarded|rewarded-interstitial on|off\" or \"ads clear\", found \"ads" +
                    found + "\"");
    }
    bool on = isWord(args[1], "on");
    if (rewarded)
        ads->setRewardedReady(on);
    else
        ads->setRewardedInterstitialReady(on);
}

// ---- Flow ---------------------------------------------------------------------------------------

void ScenarioRunner::load(const Words& args) {
    if (!usage(args, 1, 1, "load SCENE")) return;
    const std::string& scene = args[0].text;
    // An unlisted name fails only this line and the script goes on, since the current scene has
    // not been touched.
    if (runtime_.content().buildIndexOf(scene) < 0)
        return fail("expected a scene listed in build.json, found " + inQuotes(scene));
    // The log's count is taken before loading, so that since returns only the lines written by
    // this load. The first of them is given as the reason.
    std::uint64_t mark = runtime_.log().count();
    if (runtime_.loadSceneNow(scene)) return;
    std::vector<std::string> logged = runtime_.log().since(mark);
    std::string why = logged.empty() ? "no reason given" : logged.front();
    fail("expected scene " + inQuotes(scene) + " to load, found: " + why);
    // A listed scene that fails to load ends the script: later lines would act on a scene they
    // were not written for and bury the cause under further failures.
    stoppedByContent_ = true;
}

void ScenarioRunner::runFor(const Words& args) {
    if (!usage(args, 1, 1, "run SECONDS | run Nf")) return;
    const std::string& t = args[0].text;
    double frames = -1;
    // For "10f" the closing f is cut off and "10" goes through integer, so "2.5f" is refused:
    // frames are whole.
    if (args[0].kind == WordKind::Bare && t.size() > 1 && t.back() == 'f') {
        long long n = 0;
        if (!integer(ScriptWord{t.substr(0, t.size() - 1)}, 0, INT64_MAX, n)) return;
        frames = static_cast<double>(n);
    } else {
        double seconds = -1;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), seconds);
        // The comparison is written as not at least zero, rather than as below zero, so that a NaN
        // is refused too.
        if (args[0].kind != WordKind::Bare || ec != std::errc() || p != t.data() + t.size() ||
            !(seconds >= 0) || !std::isfinite(seconds))
            return fail("expected seconds (run 2.5) or frames (run 10f), found " + showWord(args[0]));
        // Seconds become the nearest whole number of frames. At 60 a second, 2.5 gives 150, 0.01
        // (0.6 of a frame) gives 1, and 0.005 (0.3 of a frame) gives none.
        frames = std::round(seconds / frameSeconds_);
    }
    // Compared while still a double, so a huge request is refused before the conversion to an
    // integer below, which could not hold it.
    if (frames * frameSeconds_ > runCeiling_) {
        char line[160];
        // A very large number can need more digits than the buffer has; snprintf cuts the text to
        // fit instead of writing past the end.
        std::snprintf(line, sizeof line,
                      "expected a run of at most %.0f seconds (raise it with --max-run), found %.0f",
                      runCeiling_, frames * frameSeconds_);
        return fail(line);
    }
    stepFrames(static_cast<long long>(frames));
}

void ScenarioRunner::press(const Words& args) {
    if (!usage(args, 1, 1, "press PATH")) return;
    SceneObject* o = object(args[0]);
    if (!o) return;
    Button* button = o->getComponent<Button>();
    if (!button) return fail("expected a Button on " + pathOf(*o) + ", found none");
    // Worked out before the press, because the press itself may hide the object or disable the
    // button. The first reason that applies wins, so a hidden button is called hidden even when it
    // is also not interactable.
    std::string state = !o->activeInHierarchy() ? "hidden"
                        : !button->interactable ? "not interactable"
                        : !button->enabled()    ? "disabled"
                                                : "";
    // The button decides; the state above only names why it refused.
    if (held(button->press())) return;
    mismatch("a button that can be pressed at " + showWord(args[0]),
             state.empty() ? std::string("it refused the press") : "it " + state);
}

void ScenarioRunner::call(const Words& args) {
    if (!usage(args, 2, SIZE_MAX, "call PATH Component.operation [ARGS]")) return;
    // Showing and hiding an object, as a scene binding can.
    if (args[1].text == "GameObject.SetActive") {
        // Handled before member, because it acts on the object itself and not on a registered
        // component. The value must be a real boolean; 1 or "true" in quotes is refused.
        Json on;
        if (args.size() != 3 || !value(args[2], on) || !on.is_boolean())
            return fail("expected call PATH GameObject.SetActive true|false");
        if (SceneObject* o = object(args[0])) o->setActive(on.get<bool>());
        return;
    }
    Member m;
    if (!member(args[0], args[1], m)) return;
    const OperationInfo* op = m.type->operation(m.name);
    if (!op)
        return fail("expected an operation of " + m.type->name + " (" + namesOf(*m.type, true) + "), found " +
                    inQuotes(m.name));
    std::vector<Json> values;
    // The values start at the third word. All of them are read before the operation is called, so
    // one unreadable value means the operation does not run at all.
    for (size_t i = 2; i < args.size(); ++i) {
        Json v;
        if (!value(args[i], v)) return;
        values.push_back(std::move(v));
    }
    LoadContext ctx = context(args[1].text);
    Json result;
    if (!op->call(m.type->self(m.component), *m.component, values, ctx, &result)) return fail(ctx.error());
    // A result is logged as, for example, "Door.Open returned true". An operation that returns
    // nothing leaves the result null and logs no line.
    if (!result.is_null()) log::info(args[1].text + " returned " + showValue(result));
}

// Shared by set and expectMember. An unknown name is reported together with the fields the type
// does have, and null tells the caller to stop.
const FieldInfo* ScenarioRunner::fieldOf(const Member& m) {
    const FieldInfo* f = m.type->field(m.name);
    if (!f)
        fail("expected a field of " + m.type->name + " (" + namesOf(*m.type, false) + "), found " +
             inQuotes(m.name));
    return f;
}

void ScenarioRunner::set(const Words& args) {
    if (!usage(args, 3, 3, "set PATH Component.field VALUE")) return;
    Member m;
    if (!member(args[0], args[1], m)) return;
    const FieldInfo* f = fieldOf(m);
    if (!f) return;
    Json v;
    if (!value(args[2], v)) return;
    LoadContext ctx = context(args[1].text);
    // The directions are named from the field's side: read takes the JSON value into the
    // component, while write, used by expectMember, gives the field back as JSON.
    if (!f->read(m.type->self(m.component), v, ctx)) fail(ctx.error());
}

void ScenarioRunner::key(const Words& args) {
    if (!usage(args, 2, 2, "key NAME down|up|tap")) return;
    const std::string& name = args[0].text;
    std::optional<Key> k = keyNamed(name);
    if (!k) {
        // Names are exact; a wrong case gets the right spelling.
        std::string hint;
        // Runs only after the exact lookup has failed. The four-iterator form of equal also
        // compares lengths, so "space" suggests Space but "spac" suggests nothing.
        for (int i = 0; i < kKeyCount && hint.empty(); ++i) {
            std::string_view known = keyName(static_cast<Key>(i));
            if (std::equal(known.begin(), known.end(), name.begin(), name.end(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                hint = " (did you mean " + std::string(known) + "?)";
        }
        return fail(
            "expected a key name as docs/scenario-scripts.md lists them (W, Space, LeftShift, Pointer0, "
            "...), found " +
            showWord(args[0]) + hint);
    }
    if (isWord(args[1], "down")) return runtime_.input().press(*k);
    if (isWord(args[1], "up")) return runtime_.input().release(*k);
    if (isWord(args[1], "tap")) {
        // The key goes down at once, but it comes up only after the next frame that stepFrames
        // runs. A tap therefore needs a run after it before the game can react.
        runtime_.input().press(*k);
        tapped_.push_back(*k);
        return;
    }
    fail("expected down, up or tap, found " + showWord(args[1]));
}

void ScenarioRunner::shoot(const Words& args) {
    if (!usage(args, 1, 2, "shoot PATH [PART]")) return;
    SceneObject* target = object(args[0]);
    if (!target) return;
    SceneObject* part = nullptr;
    // The part is looked for only under the target. Without a second word part stays null, and the
    // shot is at the object as a whole.
    if (args.size() == 2 && !(part = findBodyPart(*target, args[1].text)))
        return fail("expected a part " + showWord(args[1]) + " of " + pathOf(*target) + ", found none");
    std::string why;
    bool fired = shootAt(runtime_, *target, part, why);
    // The shot counts as a check: one that is fired adds a pass and one that is refused adds a
    // failure with the reason given in why. damage works in the same way.
    check(fired, "a shot at " + showWord(args[0]) + (part ? " " + args[1].text : std::string()), why);
}

void ScenarioRunner::damage(const Words& args) {
    if (!usage(args, 2, 2, "damage PATH AMOUNT")) return;
    SceneObject* target = object(args[0]);
    if (!target) return;
    Json amount;
    if (!value(args[1], amount)) return;
    // The type is tested first because asking a JSON text for a double throws. Zero is allowed; a
    // negative amount is not.
    if (!amount.is_number() || amount.get<double>() < 0)
        return fail("expected an amount of damage of 0 or more, found " + showWord(args[1]));
    std::string why;
    bool taken = dealDamage(runtime_, *target, amount.get<float>(), why);
    check(taken, "damage to " + showWord(args[0]), why);
}

void ScenarioRunner::dump(const Words& args) {
    if (!usage(args, 0, 1, "dump [PATH]")) return;
    // A null start stands for the whole scene; a path limits the tree to that object. The tree
    // goes straight to the output and counts as neither a pass nor a failure.
    const SceneObject* from = nullptr;
    if (args.size() == 1 && !(from = object(args[0]))) return;
    out_ << name_ << ":" << line_ << ": scene " << inQuotes(runtime_.scene().name()) << "\n"
         << sceneTree(runtime_.scene(), runtime_.registry(), from) << std::flush;
}

// ---- Expectations -------------------------------------------------------------------------------

void ScenarioRunner::expect(const Words& args) {
    static const std::unordered_map<std::string_view, Handler> kinds = {
        {"pref", &ScenarioRunner::expectPref},   {"coins", &ScenarioRunner::expectCoins},
        {"text", &ScenarioRunner::expectText},   {"active", &ScenarioRunner::expectActive},
        {"scene", &ScenarioRunner::expectScene}, {"timescale", &ScenarioRunner::expectTimescale},
        {"log", &ScenarioRunner::expectLog},     {"event", &ScenarioRunner::expectEvent},
        {"ad", &ScenarioRunner::expectAd},       {"count", &ScenarioRunner::expectCount},
        {"pixel", &ScenarioRunner::expectPixel}, {"sound", &ScenarioRunner::expectSound},
    };
    if (args.empty()) return fail("expected \"expect WHAT ...\", found \"expect\"");
    // Only a bare word is a kind: a quoted path reaches an object that happens to be named "scene".
    auto it = args[0].kind == WordKind::Bare ? kinds.find(args[0].text) : kinds.end();
    // A word that is not a kind is taken as a path, and expectMember gets all the words, path
    // included. The handlers in the table get only what follows the kind, so their indexes start
    // one later in the line.
    if (it == kinds.end()) return expectMember(args);
    (this->*(it->second))(args.subspan(1));
}

void ScenarioRunner::expectMember(const Words& args) {
    // These words have no dot, so they cannot be mistaken for a Component.field, which member
    // requires to have one. They must be caught before usage, because their forms take more words.
    if (args.size() >= 2 && (isWord(args[1], "position") || isWord(args[1], "rotation")))
        return expectPose(args);
    if (args.size() >= 2 && isWord(args[1], "distance")) return expectDistance(args);
    if (!usage(args, 3, 3, "expect PATH Component.field VALUE")) return;
    Member m;
    if (!member(args[0], args[1], m)) return;
    const FieldInfo* f = fieldOf(m);
    if (!f) return;
    Json expected;
    if (!value(args[2], expected)) return;
    Json found = f->write(m.type->self(m.component));
    if (held(sameValue(expected, found))) return;
    mismatch(showWord(args[0]) + " " + args[1].text + " " + showValue(expected), showValue(found));
}

void ScenarioRunner::expectPref(const Words& args) {
    if (!usage(args, 2, 2, "expect pref KEY VALUE|absent")) return;
    const std::string& key = args[0].text;
    PrefStore& prefs = runtime_.prefs();
    // Both sides are compared as written. A text keeps its quotes, so a stored text 7 becomes "7"
    // and does not equal the integer 7, and a stored text absent is not mistaken for a missing
    // key.
    std::string found;
    if (!prefs.hasKey(key)) {
        found = "absent";
    } else if (int a = prefs.getInt(key, 0); a == prefs.getInt(key, 1)) {
        found = std::to_string(a);  // both defaults ignored: the key holds an integer
    } else {
        found = inQuotes(prefs.getString(key));
    }
    std::string expected;
    if (isWord(args[1], "absent")) {
        expected = "absent";
    } else if (args[1].kind == WordKind::Text) {
        expected = inQuotes(args[1].text);
    } else {
        long long n = 0;
        if (!integer(args[1], INT32_MIN, INT32_MAX, n)) return;
        expected = std::to_string(n);
    }
    if (held(found == expected)) return;
    mismatch("pref " + showWord(args[0]) + " " + expected, found);
}

void ScenarioRunner::expectCoins(const Words& args) {
    long long n = 0;
    if (!usage(args, 1, 1, "expect coins N") || !integer(args[0], INT32_MIN, INT32_MAX, n)) return;
    int balance = walletOf(runtime_).balance();
    if (held(balance == n)) return;
    mismatch("coins " + std::to_string(n), std::to_string(balance));
}

void ScenarioRunner::expectText(const Words& args) {
    std::string wanted;
    // Must come before usage, which would otherwise complain only about the number of words. The
    // text starts at index 1, after the path; expectLog and expectEvent have no path and pass 0.
    if (misquotedText(args, 1)) return;
    if (!usage(args, 2, 2, "expect text PATH \"TEXT\"") || !text(args[1], wanted)) return;
    SceneObject* o = object(args[0]);
    if (!o) return;
    std::string shown;
    // Text is tried first, so an object that has both components is judged by its Text.
    if (Text* t = o->getComponent<Text>())
        shown = t->text;
    else if (InputField* field = o->getComponent<InputField>())
        shown = field->text();
    else
        return fail("expected a Text or an InputField on " + pathOf(*o) + ", found neither");
    if (held(shown == wanted)) return;
    mismatch("text " + inQuotes(wanted), inQuotes(shown));
}

void ScenarioRunner::expectActive(const Words& args) {
    if (!usage(args, 2, 2, "expect active PATH yes|no")) return;
    // Once this has passed, a word that is not yes must be no, which the comparison below depends
    // on.
    if (!isWord(args[1], "yes") && !isWord(args[1], "no"))
        return fail("expected yes or no, found " + showWord(args[1]));
    SceneObject* o = object(args[0]);
    if (!o) return;
    // Active as the player sees it: an object under a hidden panel is hidden too.
    bool active = o->activeInHierarchy();
    if (held(active == isWord(args[1], "yes"))) return;
    std::string found = active ? "yes" : "no";
    // An object that is on but sits under an inactive parent gets this note, as switching on the
    // object itself would not make it visible.
    if (!active && o->activeSelf()) found += " (a parent is inactive)";
    mismatch(showWord(args[0]) + " active " + args[1].text, found);
}

void ScenarioRunner::expectScene(const Words& args) {
    if (!usage(args, 1, 1, "expect scene NAME")) return;
    const std::string& name = runtime_.scene().name();
    if (held(name == args[0].text)) return;
    mismatch("scene " + inQuotes(args[0].text), name.empty() ? "none loaded" : inQuotes(name));
}

void ScenarioRunner::expectTimescale(const Words& args) {
    if (!usage(args, 1, 1, "expect timescale V")) return;
    Json v;
    if (!value(args[0], v)) return;
    if (!v.is_number()) return fail("expected a number, found " + showWord(args[0]));
    float scale = runtime_.time().timeScale();
    // The scale is turned into JSON so that it goes through the same comparison as a component's
    // field in expectMember.
    if (held(sameValue(v, Json(scale)))) return;
    mismatch("timescale " + showValue(v), showValue(Json(scale)));
}

void ScenarioRunner::expectLog(const Words& args) {
    std::string wanted;
    if (misquotedText(args, 0)) return;
    if (!usage(args, 1, 1, "expect log \"TEXT\"") || !text(args[0], wanted)) return;
    check(runtime_.log().contains(wanted), "a log line holding " + inQuotes(wanted),
          "none among " + std::to_string(runtime_.log().lines().size()) + " lines");
}

void ScenarioRunner::expectEvent(const Words& args) {
    std::string wanted;
    if (misquotedText(args, 0)) return;
    if (!usage(args, 1, 1, "expect event \"NAME\"") || !text(args[0], wanted)) return;
    AnalyticsService* analytics = service<AnalyticsService>("analytics service");
    if (!analytics) return;
    // The failure text lists up to the last five events, so a misspelt name can be seen beside the
    // ones that were logged.
    check(analytics->logged(wanted), "event " + inQuotes(wanted),
          "none (events: " + recent(analytics->events(), [](const AnalyticsEvent& e) {
              return inQuotes(e.name);
          }) + ")");
}

void ScenarioRunner::expectAd(const Words& args) {
    if (!usage(args, 1, 2, "expect ad KIND [POSITION]")) return;
    std::optional<AdPosition> position;
    if (args.size() == 2) {
        // The position is read before the service is asked for, so a misspelt one is reported as
        // such even where no service is installed.
        position = parseAdPosition(args[1].text);
        if (!position)
            return fail(
                "expected a position (top, top-left, top-right, bottom, bottom-left, bottom-right), found " +
                showWord(args[1]));
    }
    AdService* ads = service<AdService>("advertising service");
    if (!ads) return;
    std::string wanted = args[0].text + (position ? std::string(" ") + adPositionName(*position) : "");
    check(ads->requested(args[0].text, position), "ad " + wanted,
          "none (requests: " + recent(ads->requests(), [](const AdRequest& r) {
              return r.kind + (r.position.empty() ? "" : " " + r.position);
          }) + ")");
}

namespace {

// Four decimals, trailing zeros dropped: poses read as a designer writes them ("3 2.5 0").
std::string showNumber(double n) {
    char text[64];
    // The format writes a point and four digits, so dropping zeros stops at the point and never
    // eats into the whole part: 100 becomes "100.0000", then "100.", then "100".
    std::snprintf(text, sizeof text, "%.4f", n);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative such as -0.00001 is rounded to "-0.0000" and trimmed to "-0"; the sign would
    // only confuse a reader.
    return out == "-0" ? "0" : out;
}

std::string showVector(glm::vec3 v) {
    return showNumber(v.x) + " " + showNumber(v.y) + " " + showNumber(v.z);
}

size_t countNamed(const SceneObject& o, const std::string& name) {
    // Counts the object and everything below it. One waiting to be destroyed is not counted, but
    // its children are still visited and each is judged by its own state.
    size_t n = !o.destroyRequested() && o.name() == name ? 1 : 0;
    for (const Transform* child : o.transform().children())
        n += countNamed(child->object(), name);
    return n;
}

}  // namespace

// Objects of that name anywhere in the scene, active or not: what a spawner or a pool has made.
void ScenarioRunner::expectCount(const Words& args) {
    long long wanted = 0;
    if (!usage(args, 2, 2, "expect count NAME N") || !integer(args[1], 0, INT32_MAX, wanted)) return;
    size_t found = 0;
    for (const SceneObject* root : runtime_.scene().roots())
        found += countNamed(*root, args[0].text);
    // The name is compared whole and is not a path. The lower bound of 0 given to integer makes
    // the cast to an unsigned size harmless.
    check(found == static_cast<size_t>(wanted),
          std::to_string(wanted) + " objects named " + inQuotes(args[0].text), std::to_string(found));
}

// The world pose. Rotations are compared as rotations, so that two ways of writing the same
// orientation in Euler angles agree; the tolerance is in metres or degrees.
void ScenarioRunner::expectPose(const Words& args) {
    bool rotation = isWord(args[1], "rotation");
    if (!usage(
            args, 5, 6,
            rotation ? "expect PATH rotation X Y Z [TOLERANCE]" : "expect PATH position X Y Z [TOLERANCE]"))
        return;
    double v[3];
    // The default is a hundredth of a degree for rotations and a ten-thousandth of a unit for
    // positions. Both are positive, so the negative test below can fail only when a sixth word was
    // given, and args[5] exists there.
    double tolerance = rotation ? 0.01 : 1e-4;
    for (int i = 0; i < 3; ++i)
        if (!number(args[2 + static_cast<size_t>(i)], v[i])) return;
    if (args.size() == 6 && !number(args[5], tolerance)) return;
    if (tolerance < 0) return fail("expected a tolerance of 0 or more, found " + showWord(args[5]));
    SceneObject* o = object(args[0]);
    if (!o) return;
    glm::vec3 wanted(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    std::string expected = showWord(args[0]) + " " + args[1].text + " " + showVector(wanted) +
                           (args.size() == 6 ? " within " + showNumber(tolerance) : "");
    if (!rotation) {
        glm::vec3 at = o->transform().position();
        // Compares the straight-line distance between the two points, not each axis alone. The
        // added 1e-6 leaves room for rounding, even with a tolerance of 0.
        check(glm::distance(at, wanted) <= tolerance + 1e-6, expected, showVector(at));
        return;
    }
    glm::quat found = o->transform().rotation();
    // The dot product of two unit quaternions is the cosine of half the angle between them. The
    // absolute value is needed because q and -q are the same rotation, and the limit of 1 because
    // rounding could go just above it and make acos return NaN.
    float dot =
        std::min(1.0f, std::abs(glm::dot(glm::normalize(found), glm::normalize(eulerToQuat(wanted)))));
    // For two orientations 90 degrees apart the dot is about 0.7071, acos gives 45 degrees, and
    // doubling gives 90.
    double degrees = glm::degrees(2.0 * std::acos(static_cast<double>(dot)));
    // The angles shown are the object's own, which may be written differently from the expected
    // ones although the orientation is close; the decision rests on the angle alone.
    check(degrees <= tolerance + 1e-6, expected, showVector(o->transform().eulerAngles()));
}

void ScenarioRunner::expectDistance(const Words& args) {
    if (!usage(args, 4, 5, "expect PATH distance OTHER D [TOLERANCE]")) return;
    double wanted = 0;
    double tolerance = 1e-4;
    if (!number(args[3], wanted)) return;
    if (args.size() == 5 && !number(args[4], tolerance)) return;
    if (tolerance < 0) return fail("expected a tolerance of 0 or more, found " + showWord(args[4]));
    SceneObject* a = object(args[0]);
    if (!a) return;
    SceneObject* b = object(args[2]);
    if (!b) return;
    // Measured in a straight line between the world positions of the two objects, so their parents
    // and their order do not matter.
    double d = glm::distance(a->transform().position(), b->transform().position());
    // The difference may go either way: a wanted distance of 5 with a tolerance of 0.5 accepts
    // anything from 4.5 to 5.5.
    check(std::abs(d - wanted) <= tolerance + 1e-6,
          showWord(args[0]) + " distance " + showWord(args[2]) + " " + showNumber(wanted) +
              (args.size() == 5 ? " within " + showNumber(tolerance) : ""),
          showNumber(d));
}

}  // namespace ws
