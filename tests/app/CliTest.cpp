// The wildshot executable as a tester meets it: the report of failing scenario scripts, exit codes,
// the validate command, the data-folder rule and the shared options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunWildshot.h"
#include "support/TempDir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::quote;
using test::wildshot;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The scenarios, the fixtures and the committed component reference are all found from this one
// compile-time root. The two paths below are built from it while the program starts, so it must
// stay defined above them.
const fs::path kSource = WILDSHOT_SOURCE_DIR;
const fs::path kFixtures = kSource / "tests" / "fixtures";
const fs::path kScenarios = kSource / "tests" / "scenarios";

// Runs a script against the shared fixture content. The extra options go after the fixed ones,
// each word as its own element, as in {"--max-run", "10"}. A test that needs another content
// folder or an environment prefix calls wildshot directly, since neither can be passed here.
Outcome runScript(const fs::path& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"run", script.string(), "--content", kFixtures.string()};
    args.insert(args.end(), more.begin(), more.end());
    return wildshot(args);
}

// One failure a script should report: its line, counted from 1 with blank and comment lines
// included, and the text after "PATH:LINE: ". expectReport adds that prefix, so the message must
// not repeat it.
struct Reported {
    int line;
    std::string message;
};

// Every reported line is there, in order, and nothing else failed.
void expectReport(const Outcome& o, const fs::path& script, const std::vector<Reported>& wanted, int passed) {
    // Keeps just the output lines that open with the script's own path and a colon, so the closing
    // summary and other output do not disturb the comparison by position.
    std::vector<std::string> failures;
    for (const auto& l : o.lines)
        if (l.starts_with(script.string() + ":")) failures.push_back(l);
    // This has to be an ASSERT: the loop below indexes failures by the size of wanted and would
    // read past the end if fewer lines came out. It leaves this helper only; the calling test goes
    // on.
    ASSERT_EQ(failures.size(), wanted.size()) << o.output;
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(failures[i],
                  script.string() + ":" + std::to_string(wanted[i].line) + ": " + wanted[i].message);
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(o.lines.empty());
    // The failed count comes from the wanted list and the passed count from the caller. With 21
    // wanted entries and 4 passed, the last line must be "4 passed, 21 failed".
    EXPECT_EQ(o.lines.back(),
              std::to_string(passed) + " passed, " + std::to_string(wanted.size()) + " failed");
    // Exit 1 means the script ran to its end with at least one failure, while 2 is kept for runs
    // that could not start or had to stop. The helper therefore does not suit a script that passes
    // or is cut short.
    EXPECT_EQ(o.code, 1);
}

// The numbers below are positions in the .wss file, so a line inserted there shifts every entry
// after it. Numbers missing from the list, such as 24, are lines that must not be reported, and
// the size check in expectReport catches an extra one.
TEST(ScenarioReport, FailedExpectationsNameTheirLineWhatWasExpectedAndWhatWasFound) {
    fs::path script = kScenarios / "failing_expectations.wss";
    Outcome o = runScript(script);
    expectReport(o, script,
                 {
                     {5, "expected #lamp Lamp.interval 0.5002, found 0.5"},
                     {6, "expected text \"Hall\", found \"Room\""},
                     {7, "expected #panel active yes, found no"},
                     {8, "expected #inner active yes, found no (a parent is inactive)"},
                     {9, "expected scene \"Hall\", found \"Room\""},
                     {10, "expected timescale 0.5, found 1"},
                     {11, "expected a log line holding \"never logged\", found none among 1 lines"},
                     {12, "expected event \"level_start_1\", found none (events: \"demo_box_opened\")"},
                     {13, "expected ad interstitial, found none (requests: banner top)"},
                     {14, "expected ad banner bottom, found none (requests: banner top)"},
                     {15, "expected pref Missing 1, found absent"},
                     {16, "expected pref DemoBoxOpened absent, found 1"},
                     {17, "expected pref DemoBoxOpened \"1\", found 1"},
                     {18, "expected coins 5, found 25"},
                     {19, "expected a button that can be pressed at #locked, found it not interactable"},
                     {20, "expected a button that can be pressed at #off, found it disabled"},
                     {21, "expected a button that can be pressed at #inner, found it hidden"},
                     {22, "expected a shot at #lamp, found no active PlayerController in the scene"},
                     {23,
                      "expected damage to #lamp, found \"Lamp\" has no PlayerController, CreatureDamage, "
                      "BodyPartDamage or target"},
                     {25, "expected #lamp Lamp.bulb null, found \"Lamp/Bulb\""},
                     {30, "expected a shot at #deer, found the player's weapon has no round loaded"},
                 },
                 4);
}

TEST(ScenarioReport, SoundChecksSayWhatWasHeardAndNameAClipThatIsNotThere) {
    fs::path script = kScenarios / "sound" / "failing_sounds.wss";
    Outcome o = wildshot({"run", script.string(), "--content", (kFixtures / "sound").string()});
    expectReport(o, script,
                 {
                     {3, "expected a sound clip of the content, found \"Wnd\" (did you mean `Wind`?)"},
                     {4, "expected playing, stopped, volume or pitch after the sound's name, found loud"},
                     {5,
                      "expected \"expect sound NAME volume|pitch V [TOLERANCE]\", "
                      "found \"expect sound \"Wind\" volume\""},
                     {6, "expected sound \"Wind\" stopped, found it playing"},
                     {7, "expected sound \"Bell\" volume 0.8, found it stopped"},
                     {8, "expected sound \"Wind\" pitch 0.5 within 0.01, found 1"},
                     {9, "expected a tolerance of 0 or more, found -1"},
                 },
                 1);
}

TEST(ScenarioReport, LinesInErrorCountAsFailuresAndTheRunGoesOn) {
    fs::path script = kScenarios / "failing_script_errors.wss";
    Outcome o = runScript(script);
    const std::string value =
        "expected a value (a number, \"text\", true, false, null, #id or a [list]), found ";
    expectReport(
        o, script,
        {
            {2, "expected a command (see docs/scenario-scripts.md), found prss"},
            {3, "expected a scene listed in build.json, found \"Nowhere\""},
            {5, "expected an object at #nothing in scene \"Room\", found none"},
            {6, "expected a field of Lamp (enabled, interval, bulb, blinks), found \"blink\""},
            {7, "expected a registered component, found \"Lmp\""},
            {8, "expected a Dice component on Lamp, found none"},
            {9, "expected Component.member, found blinks"},
            {10, "expected an operation of Lamp (Flash), found \"Fade\""},
            {11, "Lamp.Flash: expected 1 argument(s), found 0"},
            {12, "Lamp.Flash: expected an integer, found \"three\""},
            {13, "Lamp.interval: expected a number, found \"fast\""},
            {14, value + "fast"},
            {15, "expected \"run SECONDS | run Nf\", found \"run 2 seconds\""},
            {16, "expected seconds (run 2.5) or frames (run 10f), found -1"},
            {17,
             "expected \"run SECONDS | run Nf\", found \"run 1 #no blank after the hash\" "
             "(a comment after a command starts with \"# \")"},
            {18, "expected down, up or tap, found press"},
            {19, "expected a date YYYY-MM-DD or a number of days +Nd, found 2024-02-30"},
            {20, "expected a culture (en-US, en-GB, fr-FR, de-DE, ja-JP, invariant), found xx-XX"},
            {21, "expected \"pref KEY VALUE\", found \"pref\""},
            {22, "expected an integer from -2147483648 to 2147483647, found many"},
            {23,
             "expected a text in double quotes, found Room (texts are written in double quotes: \"Room\")"},
            {24, "expected a text closed on the same line, found \"unclosed"},
            {25,
             "expected \"ads rewarded|rewarded-interstitial on|off\" or \"ads clear\", "
             "found \"ads rewarded maybe\""},
            {26,
             "expected a position (top, top-left, top-right, bottom, bottom-left, bottom-right), "
             "found middle"},
            {29, "expected a part Tail of Deer, found none"},
            {30, "expected an amount of damage of 0 or more, found -1"},
            {31, "expected an amount of damage of 0 or more, found \"lots\""},
            {32,
             "expected a key name as docs/scenario-scripts.md lists them (W, Space, LeftShift, "
             "Pointer0, ...), found Foo"},
            {33,
             "expected a key name as docs/scenario-scripts.md lists them (W, Space, LeftShift, "
             "Pointer0, ...), found p (did you mean P?)"},
            {34,
             "expected a setting (lookSensitivity, invertY, fieldOfView, masterVolume, fullscreen, "
             "colourBlindNightVision, resolutionScale, shadows), found nightVision"},
            {35, "expected true or false for colourBlindNightVision, found yes"},
            {36, "expected a number from 0 to 1 for masterVolume, found 2"},
            {37, "expected an integer from 0 to 1279, found 2000"},
            {38, "expected a whole number from 50 to 100 for resolutionScale, found 62.5"},
        },
        1);
}

// With no script to read there are no checks to count, so the output is a single line naming the
// file, without the "passed, failed" summary, and the code is 2, not 1.
TEST(ScenarioReport, AScriptThatCannotBeReadExitsWithTwo) {
    Outcome o = runScript(kScenarios / "no_such_script.wss");
    EXPECT_EQ(o.code, 2);
    ASSERT_EQ(o.lines.size(), 1u) << o.output;
    EXPECT_THAT(o.lines[0], HasSubstr("no_such_script.wss"));
}

// Four lines of script give a count of one: the load, the blank line and the two kinds of comment
// are not checks. Comparing the whole vector also proves that a passing run prints nothing but its
// summary.
TEST(ScenarioReport, AllPassingExitsWithZero) {
    test::TempDir dir;
    fs::path script = dir.write("ok.wss", "load Room\nexpect scene Room  # a comment\n\n# the end\n");
    Outcome o = runScript(script);
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_EQ(o.lines, std::vector<std::string>{"1 passed, 0 failed"});
}

// Lines that once aborted the run or stepped for hours: each is one failed line and the run goes on.
TEST(ScenarioReport, LinesPastTheLimitsAreOneFailureEach) {
    // The limits are tested in one script so that each oversized line must leave the run able to
    // carry on to the last check.
    test::TempDir dir;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 300 brackets pass the nesting limit of 256, yet the whole line is only 624 bytes, so it gets
    // through the 64 KiB length limit and reaches the nesting check. The deep text does the
    // reverse: 200000 brackets after a 24-byte command make 200024 bytes, refused for length
    // first.
    const std::string nested = std::string(300, '[') + std::string(300, ']');
    std::string lines;
    for (const std::string& line :
         {std::string("\"\xbb\""), std::string("load Room"), "set #lamp Lamp.interval " + nested,
          "expect #lamp Lamp.interval " + nested, "set #lamp Lamp.interval " + deep,
          std::string("run 100000000f"), std::string("run 1000000"), "load " + std::string(1025, 'R'),
          std::string("expect scene Room")})
        lines += line + "\n";
    fs::path script = dir.write("edges.wss", lines);
    Outcome o = runScript(script);
    const std::string tooDeep = "expected at most 256 nested lists and records, found more";
    expectReport(o, script,
                 {
                     {1, "expected a command (see docs/scenario-scripts.md), found \"\xef\xbf\xbd\""},
                     {3, tooDeep},
                     {4, tooDeep},
                     {5, "expected a line of at most 64 KiB, found 200024 bytes"},
                     {6, "expected a run of at most 86400 seconds (raise it with --max-run), found 1666667"},
                     {7, "expected a run of at most 86400 seconds (raise it with --max-run), found 1000000"},
                     {8, "expected a name of at most 1024 bytes, found one of 1025 bytes"},
                 },
                 1);

    // 604800 seconds is far over the limit of 10, so that line fails and the code is 1. The second
    // script runs exactly 60 seconds under a limit of 60 and passes: the limit itself is allowed.
    fs::path week = dir.write("week.wss", "run 604800\n");
    EXPECT_EQ(runScript(week, {"--max-run", "10"}).code, 1);
    fs::path minute = dir.write("minute.wss", "load Room\nrun 60\nexpect scene Room\n");
    EXPECT_EQ(runScript(minute, {"--max-run", "60"}).code, 0);
}

// The raised --max-run is needed: under the default of 86400 the long run would be refused at once
// as an ordinary failure, and the timeout would not come into play.
TEST(ScenarioReport, AScriptPastItsTimeoutStopsWithExitTwo) {
    test::TempDir dir;
    fs::path script = dir.write("long.wss", "load Room\nrun 1000000\nexpect scene Nowhere\n");
    Outcome o = runScript(script, {"--max-run", "2000000", "--timeout", "0.2"});
    EXPECT_EQ(o.code, 2) << o.output;
    ASSERT_EQ(o.lines.size(), 2u) << o.output;
    EXPECT_EQ(
        o.lines[0],
        script.string() + ":2: expected the script to finish within its --timeout, found it still running");
    EXPECT_EQ(o.lines[1], "0 passed, 1 failed");  // nothing after the timeout runs
}

// Three scripts act as three separate processes: one writes a preference and coins, one expects to
// find them, and one expects neither. Which of the last two passes depends solely on the folder
// each run is given.
TEST(DataFolder, ARunStartsFreshUnlessGivenAFolderWhichItKeeps) {
    test::TempDir dir;
    fs::path write = dir.write("write.wss", "pref Kept 7\ncoins 30\n");
    fs::path read = dir.write("read.wss", "expect pref Kept 7\nexpect coins 30\n");
    fs::path fresh = dir.write("fresh.wss", "expect pref Kept absent\nexpect coins 0\n");
    fs::path data = dir.path() / "data";

    // The data folder does not exist yet, so this run has to create it as well as leave save.db
    // behind. The next run reads the same folder and must find the 7 and the 30.
    EXPECT_EQ(runScript(write, {"--data-dir", data.string()}).code, 0);
    EXPECT_TRUE(fs::exists(data / "save.db"));
    Outcome again = runScript(read, {"--data-dir", data.string()});
    EXPECT_EQ(again.code, 0) << again.output;

    // Without --data-dir a run gets an empty folder of its own, removed afterwards.
    fs::path temp = dir.path() / "tmp";
    // TMPDIR points at a folder this test owns, so the emptiness check at the end is not upset by
    // temporary files of other processes. It is created first because TMPDIR is expected to name
    // an existing directory.
    fs::create_directories(temp);
    std::string env = "TMPDIR=" + quote(temp.string());
    // The writing script goes first on purpose. If the two runs shared a folder, the second would
    // find Kept at 7 and 30 coins, and its checks for an absent preference and 0 coins would fail.
    EXPECT_EQ(wildshot({"run", write.string(), "--content", kFixtures.string()}, env).code, 0);
    Outcome other = wildshot({"run", fresh.string(), "--content", kFixtures.string()}, env);
    EXPECT_EQ(other.code, 0) << other.output;
    EXPECT_TRUE(fs::is_empty(temp));
}

// The data folder is placed beneath a regular file. No directory can be made there whatever the
// user's permissions, so the case holds even when the tests run as root.
TEST(DataFolder, OneThatCannotBeWrittenIsOneLineAndExitTwo) {
    test::TempDir dir;
    fs::path file = dir.write("occupied", "a file, not a folder");
    fs::path script = dir.write("s.wss", "expect coins 0\n");
    const std::string bad = (file / "save").string();
    const std::string content = kFixtures.string();
    // Scripted runs and the headless game are both tried, since each opens a data folder. Both
    // must name the path that was refused.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"run", script.string(), "--content", content, "--data-dir", bad},
          std::vector<std::string>{"--headless", "--frames", "1", "--content", content, "--data-dir", bad}}) {
        Outcome o = wildshot(args);
        EXPECT_EQ(o.code, 2) << o.output;
        ASSERT_EQ(o.lines.size(), 1u) << o.output;
        // Only the path is required; the rest of the wording is left open.
        EXPECT_THAT(o.lines[0], HasSubstr(bad));
    }
}

// Every way the folders or the options can be wrong is one line on standard error and exit 2.
TEST(CommandLine, UnusableFoldersAndOptionsAreOneLineOnStandardErrorAndExitTwo) {
    // The fixtures for the table below: a regular file to stand where a folder is wanted, a valid
    // script, and a content folder that has a scene but no build.json.
    test::TempDir dir;
    fs::path file = dir.write("occupied", "a file, not a folder");
    fs::path script = dir.write("s.wss", "expect coins 0\n");
    dir.write("nobuild/scenes/A.json", "{}");
    const std::string content = kFixtures.string();
    const std::vector<std::string> headless = {"--headless", "--frames", "1", "--content", content};
    // env is shell text placed before the command, either NAME=value or an "env -u" call that
    // removes variables. line is the start of the expected output, not all of it, so a case may
    // stop where text from the system or the option parser would follow, as in "cannot be used: ".
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string env;
        std::string line;
    };
    // In the third case XDG_DATA_HOME is absolute but lies under a regular file. The program adds
    // its own "wildshot" folder to it, which is why the message names occupied/x/wildshot and not
    // the value that was set.
    const Case cases[] = {
        {"neither HOME nor XDG_DATA_HOME", headless, "env -u HOME -u XDG_DATA_HOME",
         "wildshot: cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)"},
        {"a relative XDG_DATA_HOME and no HOME", headless, "env -u HOME XDG_DATA_HOME=saves",
         "wildshot: cannot find the data folder: XDG_DATA_HOME is relative (\"saves\"), which the XDG rules "
         "ignore, and HOME is not set (use --data-dir)"},
        {"a data folder that cannot be made", headless, "XDG_DATA_HOME=" + quote((file / "x").string()),
         "wildshot: the data folder " + (file / "x" / "wildshot").string() + " cannot be used: "},
        {"a content folder that is a file",
         {"validate", "--content", file.string()},
         "",
         "wildshot: the content folder " + file.string() +
             " cannot be read: expected a readable build.json in it, found no folder there"},
        {"a content folder without build.json",
         {"run", script.string(), "--content", (dir.path() / "nobuild").string()},
         "",
         "wildshot: the content folder " + (dir.path() / "nobuild").string() +
             " cannot be read: expected a readable build.json in it, found none"},
        {"a bad option", {"run", script.string(), "--timeout", "soon"}, "", "wildshot: --timeout: "},
    };
    for (const Case& c : cases) {
        // Standard output is thrown away: the line must come on standard error alone.
        std::string env = c.env;
        std::vector<std::string> args = c.args;
        // The helper puts this text before the quoted binary and its arguments, so sh takes the
        // binary as $0 and the rest as "$@" and runs them with standard output discarded. The
        // quotes around both keep paths with spaces whole, and the variables set in env pass
        // through sh to the program.
        Outcome o = wildshot(args, env + " sh -c '\"$0\" \"$@\" >/dev/null' ");
        EXPECT_EQ(o.code, 2) << c.what << ": " << o.output;
        // An empty result would mean the message went to standard output, where it was thrown
        // away. The assertion also protects the index on the next line.
        ASSERT_EQ(o.lines.size(), 1u) << c.what << ": " << o.output;
        EXPECT_THAT(o.lines[0], StartsWith(c.line)) << c.what;
    }
}

// The counts describe the fixture folder, so a scene or template added there has to be added here
// too. The wording has no singular: one template is still "1 templates".
TEST(Validate, CountsGoodContentAndExitsZero) {
    Outcome o = wildshot({"validate", "--content", kFixtures.string()});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_EQ(o.lines, std::vector<std::string>{"content OK: 3 scenes, 1 templates"});
}

// One good scene and three different faults: a field of the wrong type, a template whose JSON is
// cut off, and a scene listed without a file. Three lines of output mean that each fault is
// reported once, that none hides the others, and that Good.json adds nothing.
TEST(Validate, NamesEachBadFileOnItsOwnLineAndExitsTwo) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Good", "Bad", "Gone"]})");
    dir.write("scenes/Good.json", R"({"objects": [{"name": "A", "components": [{"type": "Dice"}]}]})");
    dir.write("scenes/Bad.json",
              R"({"objects": [{"name": "B", "components": [{"type": "Dice", "sides": "six"}]}]})");
    dir.write("templates/Broken.json", R"({"name": "T", "components": [)");
    dir.write("assets.json", "{}");
    Outcome o = wildshot({"validate", "--content", dir.path().string()});
    EXPECT_EQ(o.code, 2);
    ASSERT_EQ(o.lines.size(), 3u) << o.output;
    EXPECT_THAT(o.output, HasSubstr("Bad.json: B: Dice.sides: expected an integer, found \"six\""));
    EXPECT_THAT(o.output, HasSubstr("Broken.json"));
    EXPECT_THAT(o.output, HasSubstr("\"Gone\""));
}

// The path is named but not created. The message has to mention build.json, the file that makes a
// folder a content folder.
TEST(Validate, AMissingContentFolderExitsTwo) {
    test::TempDir dir;
    Outcome o = wildshot({"validate", "--content", (dir.path() / "none").string()});
    EXPECT_EQ(o.code, 2);
    EXPECT_THAT(o.output, HasSubstr("build.json"));
}

// Each mistake a designer makes, and the line that says how to mend it. The content starts as one
// good scene; a case adds or replaces files and runs a command.
TEST(DesignerMistakes, EachGetsALineThatSaysHowToMendIt) {
    // "{dir}" in args and line stands for the temporary content folder, whose path is not known
    // until the case runs; withDir fills it in. line may be any part of a line, and it must occur
    // exactly once in the output.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // "" as text removes the file
        std::vector<std::string> args;                           // the content folder is added
        int code;
        std::string line;  // one line of the output holds this
    };
    // The good scene every case starts from. One case also uses it as the text of a second scene,
    // so that its being unlisted is the only mistake.
    const std::string dice = R"({"objects": [{"name": "D", "components": [{"type": "Dice"}]}]})";
    // A case should hold one mistake, or its line may be joined by others. The exit codes differ
    // by kind: 2 for bad content or arguments, 1 for a script line that fails, and 0 for "validate
    // FILE", where the faulty and unlisted Shed.json must be ignored because another file was
    // named.
    const Case cases[] = {
        {"an unknown type, nearly right",
         {{"scenes/Yard.json", R"({"objects": [{"name": "D", "components": [{"type": "dice"}]}]})"}},
         {"validate"},
         2,
         "D: expected a registered component type, found \"dice\" (did you mean `Dice`?)"},
        {"an unknown type, nothing near",
         {{"scenes/Yard.json", R"({"objects": [{"name": "W", "components": [{"type": "Wallet"}]}]})"}},
         {"validate"},
         2,
         "found \"Wallet\" (known: ActivateOnCollision, "},
        {"a field in the wrong case",
         {{"scenes/Yard.json",
           R"({"objects": [{"name": "D", "components": [{"type": "Dice", "Sides": 6}]}]})"}},
         {"validate"},
         2,
         "D: Dice.Sides: expected a field of Dice, found \"Sides\" (did you mean `sides`?)"},
        {"a misspelt field lists what exists",
         {{"scenes/Yard.json",
           R"({"objects": [{"name": "D", "components": [{"type": "Dice", "faces": 6}]}]})"}},
         {"validate"},
         2,
         "found \"faces\" (known: enabled, sides, lastRoll)"},
        {"a misspelt operation in a binding",
         {{"scenes/Yard.json",
           R"({"objects": [{"name": "D", "id": "d", "components": [{"type": "Dice"}, {"type": "Button", "onClick": [{"target": "#d", "call": "Dice.roll"}]}]}]})"}},
         {"validate"},
         2,
         "found \"Dice.roll\" (did you mean `Roll`?)"},
        {"a scene that build.json does not list",
         {{"scenes/Shed.json", dice}},
         {"validate"},
         2,
         "Shed.json: expected the scene to be listed in build.json, found it missing"},
        {"a build.json entry without its file",
         {{"build.json", R"({"scenes": ["Yard", "Barn"]})"}},
         {"validate"},
         2,
         "build.json: expected a scene file for \"Barn\", found none in scenes/"},
        {"no asset catalogue",
         {{"assets.json", ""}},
         {"validate"},
         2,
         "assets.json: expected the asset catalogue, found no file"},
        {"a required reference left empty",
         {{"scenes/Yard.json",
           R"({"objects": [{"name": "Game", "components": [{"type": "QuestManager"}]}]})"}},
         {"validate"},
         2,
         "Game: QuestManager.Player: expected \"#id\" of an object (required: the game uses it untested), "
         "found none"},
        {"an asset not in the catalogue",
         {{"assets.json", R"({"materials": {"Bark": {}}})"},
          {"scenes/Yard.json",
           R"({"objects": [{"name": "Tree", "components": [{"type": "MeshRenderer", "materials": ["bark"]}]}]})"}},
         {"validate"},
         2,
         "found \"bark\" (did you mean `Bark`?)"},
        {"a duplicate id names its first use",
         {{"scenes/Yard.json", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})"}},
         {"validate"},
         2,
         "B: expected a unique id, found \"x\" (also the id of A)"},
        {"a template that includes itself",
         {{"templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})"},
          {"scenes/Yard.json",
           R"({"objects": [{"template": "Loop"}, {"name": "A", "children": [{"template": "Loop"}]}]})"}},
         {"validate"},
         2,
         "Loop.json: Loop: expected a template that does not include itself, found Loop -> Loop"},
        {"validate FILE checks that file only",
         {{"scenes/Shed.json",
           R"({"objects": [{"name": "S", "components": [{"type": "Dice", "sides": "six"}]}]})"}},
         {"validate", "{dir}/scenes/Yard.json"},
         0,
         "content OK: {dir}/scenes/Yard.json"},
        {"a script whose scene does not load stops there",
         {{"scenes/Yard.json",
           R"({"objects": [{"name": "D", "components": [{"type": "Dice", "sides": "six"}]}]})"},
          {"stop.wss", "load Yard\nexpect scene Yard\n"}},
         {"run", "{dir}/stop.wss"},
         2,
         "stop.wss:1: the script stops here: nothing after a scene that did not load is run"},
        {"a text left unquoted",
         {{"scenes/Yard.json", R"({"objects": [{"name": "T", "components": [{"type": "Text"}]}]})"},
          {"text.wss", "load Yard\nexpect text T Coins: 0\n"}},
         {"run", "{dir}/text.wss"},
         1,
         "text.wss:2: expected a text in double quotes, found Coins: 0 (texts are written in double quotes: "
         "\"Coins: 0\")"},
        {"a tree of a scene that is not listed",
         {},
         {"tree", "yard"},
         2,
         "expected a scene listed in {dir}/build.json, found \"yard\" (did you mean `Yard`?)"},
        {"an unknown type asked of types",
         {},
         {"types", "Quest"},
         2,
         "expected a registered type, found \"Quest\""},
    };
    // Each case gets a new folder, so files added by one cannot reach the next. The three base
    // files are written first because the case's own files then replace or remove them.
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.write("build.json", R"({"scenes": ["Yard"]})");
        dir.write("assets.json", "{}");
        dir.write("scenes/Yard.json", dice);
        // Empty text removes a base file, which is how the missing asset catalogue is made. An
        // empty file therefore cannot be described in this table.
        for (const auto& [file, text] : c.files) {
            if (text.empty())
                fs::remove(dir.path() / file);
            else
                dir.write(file, text);
        }
        // Takes its text by value and edits the copy. The search starts again from the front after
        // each replacement and ends once no "{dir}" is left, which relies on the folder's own path
        // not containing that text. The 5 is the length of "{dir}".
        auto withDir = [&dir](std::string text) {
            for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
                text.replace(at, 5, dir.path().string());
            return text;
        };
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(withDir(a));
        // --content goes last for every command, so a case lists only its command and operands:
        // {"tree", "yard"} becomes "tree yard --content DIR".
        args.insert(args.end(), {"--content", dir.path().string()});
        Outcome o = wildshot(args);
        EXPECT_EQ(o.code, c.code) << c.what << "\n" << o.output;
        // Exactly once: a problem met by several routes (a template used twice) is still one line.
        std::string line = withDir(c.line);
        // Counts occurrences by searching again from one past the last match. The self-including
        // template is used twice in its scene and would give 2 if each use were reported
        // separately.
        size_t seen = 0;
        for (size_t at = o.output.find(line); at != std::string::npos; at = o.output.find(line, at + 1))
            ++seen;
        EXPECT_EQ(seen, 1u) << c.what << "\n" << o.output;
    }
}

// Two objects carry three faults: a number field given text, an object key that does not exist,
// and an unknown component type. The same folder is checked three ways: standard output alone, the
// text lines, and the JSON records.
TEST(Validate, ReportsEveryProblemOfAFileOnStandardErrorOrAsRecords) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Yard"]})");
    dir.write("assets.json", "{}");
    dir.write("scenes/Yard.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Dice", "sides": "six"}]},
                              {"name": "B", "colour": "red", "components": [{"type": "Nope"}]}]})");
    // Standard output stays empty: the problems are on standard error, three of them.
    std::string command =
        quote(WILDSHOT_BINARY) + " validate --content " + quote(dir.path().string()) + " 2>/dev/null";
    // popen reads the command's standard output, and the redirection has already dropped standard
    // error, so whatever arrives here was written to the wrong stream.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    // One read of up to 256 bytes is enough: the expected amount is zero, and anything that does
    // arrive is printed with the failure.
    size_t out = fread(buffer, 1, sizeof buffer, pipe);
    // pclose waits for the command and returns a wait status, not the exit code, so WEXITSTATUS
    // has to extract the 2.
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(out, 0u) << std::string(buffer, out);
    Outcome text = wildshot({"validate", "--content", dir.path().string()});
    EXPECT_EQ(text.lines.size(), 3u) << text.output;
    Outcome json = wildshot({"validate", "--format", "json", "--content", dir.path().string()});
    EXPECT_EQ(json.code, 2);
    // The whole output must be one JSON document. Any stray text around it makes parse throw,
    // which fails the test.
    nlohmann::json records = nlohmann::json::parse(json.output);
    ASSERT_EQ(records.size(), 3u) << json.output;
    const nlohmann::json& sides = records[2];  // fields are read once every object is made
    // A record splits into fields what the text form joins into one line: "A: Dice.sides: expected
    // an integer, ..." becomes object, field and message, and file holds the full path.
    EXPECT_EQ(sides["object"], "A");
    EXPECT_EQ(sides["field"], "Dice.sides");
    EXPECT_EQ(sides["message"], "expected an integer, found \"six\"");
    EXPECT_EQ(sides["file"], (dir.path() / "scenes" / "Yard.json").string());
}

// docs/components.md is what `wildshot types --markdown` prints; scripts/components-doc rewrites it.
TEST(Types, TheComponentReferenceInDocsIsUpToDate) {
    Outcome o = wildshot({"types", "--markdown"});
    // Stops here on a failed command, so that its output is not compared with the document and
    // wrongly reported as out of date.
    ASSERT_EQ(o.code, 0);
    std::ifstream in(kSource / "docs" / "components.md");
    std::stringstream committed;
    committed << in.rdbuf();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both documents in full, leaving
    // the instruction as the message. The match is byte for byte, and a document that cannot be
    // opened reads as empty and fails too.
    EXPECT_TRUE(o.output == committed.str())
        << "docs/components.md is out of date: run scripts/components-doc and commit the result";
}

// No content folder is passed, since types are described from what the program registers. The
// leading spaces are part of the check: fields are indented by two and operations by four. Player
// and MoveControls have the same kind and default, so only the final mark tells a required
// reference from an optional one.
TEST(Types, OneTypeShowsItsFieldsDefaultsMarksAndOperations) {
    Outcome dice = wildshot({"types", "Dice"});
    EXPECT_EQ(dice.code, 0);
    EXPECT_THAT(dice.output, HasSubstr("  sides: an integer; default 6; optional"));
    EXPECT_THAT(dice.output, HasSubstr("    Roll()"));
    Outcome quest = wildshot({"types", "QuestManager"});
    EXPECT_THAT(quest.output, HasSubstr("  Player: \"#id\" of an object, or null; default null; required"));
    EXPECT_THAT(quest.output,
                HasSubstr("  MoveControls: \"#id\" of an object, or null; default null; optional"));
}

TEST(ScenarioReport, ListAndJunitShowEveryCheck) {
    test::TempDir dir;
    fs::path junit = dir.path() / "results.xml";
    fs::path script = kScenarios / "poses" / "failing_poses.wss";
    Outcome o = wildshot({"run", script.string(), "--content", (kFixtures / "poses").string(), "--list",
                          "--junit", junit.string()});
    EXPECT_EQ(o.code, 1);
    EXPECT_THAT(o.output, HasSubstr(script.string() + ":2: FAIL: expect #tip position 3 2 4"));
    EXPECT_THAT(o.output,
                HasSubstr(script.string() + ":3: expected #tip rotation 0 0 0 within 5, found 0 90 0"));
    std::ifstream in(junit);
    std::stringstream xml;
    xml << in.rdbuf();
    // All five checks of this script fail, so the two counts are equal. A check that starts to
    // pass would change failures but not tests.
    EXPECT_THAT(xml.str(),
                HasSubstr("<testsuite name=\"" + script.string() + "\" tests=\"5\" failures=\"5\">"));
    EXPECT_THAT(xml.str(), HasSubstr("name=\"line 4: expect #post distance #tip 3\">"));
    // The quotes around Crate must be written as &quot; because the message sits inside a quoted
    // XML attribute; bare quotes would end it early.
    EXPECT_THAT(xml.str(),
                HasSubstr("<failure message=\"expected 2 objects named &quot;Crate&quot;, found 3\"/>"));
    // The passing script shows the other form of a listed line, "pass:" followed by the command as
    // written.
    Outcome passing = wildshot({"run", (kScenarios / "poses" / "poses.wss").string(), "--content",
                                (kFixtures / "poses").string(), "--list"});
    EXPECT_EQ(passing.code, 0) << passing.output;
    EXPECT_THAT(passing.output, HasSubstr("poses.wss:5: pass: expect #post position 1 2 3"));
}

// The newlines inside the expected text fix the order and the layout: the object with its id, then
// its components in brackets, then its children, both indented by two. "Lamp 2" is a name with a
// space in it, and #lamp2 is its id.
TEST(CommandLine, TreeShowsTheSceneAfterTemplates) {
    Outcome o = wildshot({"tree", "Room", "--content", kFixtures.string()});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_THAT(o.output, HasSubstr("Lamp #lamp\n  [Lamp]\n  Bulb\n"));
    EXPECT_THAT(o.output, HasSubstr("Lamp 2 #lamp2 (inactive)\n  [Lamp]\n"));
}

TEST(CommandLine, HeadlessSaysWhereItIsAndStopsCleanlyOnASignal) {
    test::TempDir dir;
    // The folder must not be created here. Its appearance is what releases the signal, so if it
    // already existed the signal could arrive before the game is ready for it.
    std::string data = (dir.path() / "data").string();
    // Started without --frames, it runs until the signal, then closes its saves and exits 0. The
    // signal is sent once the saves exist, which is after the game has begun to catch it.
    std::string env = "(while [ ! -d " + quote(data) + " ]; do sleep 0.05; done; kill -TERM $$) & exec";
    // Inside the background subshell $$ is still the process id of the outer shell, and exec then
    // replaces that shell with the game under the same id. Without exec the signal would stop the
    // shell and not the game. An exit code of 0 shows that the signal was handled, since a process
    // killed by TERM does not exit normally.
    Outcome o = wildshot({"--headless", "--content", kFixtures.string(), "--data-dir", data}, env);
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_THAT(o.output, HasSubstr("wildshot: data folder " + data));
    EXPECT_THAT(o.output, HasSubstr("wildshot: content folder " + kFixtures.string()));
    EXPECT_THAT(o.output, HasSubstr("wildshot: running scene \"Room\""));
    EXPECT_THAT(o.output, HasSubstr("(stopped by a signal)"));
}

TEST(CommandLine, OptionsReachTheRun) {
    test::TempDir dir;
    // 15 frames of the countdown's 2 seconds: 1.5 s at 10 frames a second, 0.25 s at 60.
    fs::path frames = dir.write("fps.wss", "load Room\nrun 15f\nexpect text #timer \"Time: 1\"\n");
    // The same script must pass at 10 frames a second and fail at the default rate. The failing
    // run is what proves that --fps was obeyed and that the text was not simply "Time: 1" all
    // along.
    EXPECT_EQ(runScript(frames, {"--fps", "10"}).code, 0);
    EXPECT_EQ(runScript(frames).code, 1);
    // A fixed seed makes the roll repeatable. The 3 depends on the random generator and on the
    // numbers drawn before Roll, so a change to either may call for a new value here.
    fs::path dice = dir.write("seed.wss", "load Room\ncall #dice Dice.Roll\nexpect #dice Dice.lastRoll 3\n");
    EXPECT_EQ(runScript(dice, {"--seed", "42"}).code, 0);
}

// The cases are an unknown option, a command without its script, a frame rate of 0, an unknown
// command, and --frames without --headless. The last is why the other tests always give those two
// together.
TEST(CommandLine, MistakesExitTwoWithOneLine) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--no-such-option"}, std::vector<std::string>{"run"},
          std::vector<std::string>{"--fps", "0", "validate"}, std::vector<std::string>{"fly"},
          std::vector<std::string>{"--frames", "3"}}) {
        Outcome o = wildshot(args);
        EXPECT_EQ(o.code, 2) << args[0];
        EXPECT_EQ(o.lines.size(), 1u) << o.output;
    }
}

// Asking for help or the version is a success, not a mistake, so the code is 0. Only the program's
// name is checked before the version, so a new release does not break this test.
TEST(CommandLine, HelpAndVersionExitZero) {
    Outcome help = wildshot({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.output, HasSubstr("validate"));
    Outcome version = wildshot({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_THAT(version.output, StartsWith("wildshot "));
}

// With --frames the run ends by itself after the third frame, where the signal test has to stop it
// from outside. The scene comes from the fixtures' build order, as none is named.
TEST(CommandLine, HeadlessRunsTheFirstSceneForTheFramesAsked) {
    test::TempDir dir;
    Outcome o = wildshot({"--headless", "--frames", "3", "--verbose", "--content", kFixtures.string(),
                          "--data-dir", dir.path().string()});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_THAT(o.output, HasSubstr("Ran 3 frames of scene \"Room\""));
}

TEST(CommandLine, PlainWildshotRunsTheDemonstrationUntilTheGameHasScenes) {
    // The shipped content with only the demonstration in its build order: no main menu to play.
    test::TempDir content;
    // The copy must come before build.json is written. fs::copy with only the recursive option
    // reports an error for a file that already exists, so writing first would make it throw.
    // Working on a copy also leaves the shipped content untouched.
    fs::copy(kSource / "content", content.path(), fs::copy_options::recursive);
    content.write("build.json", R"({ "scenes": ["Demo"] })");
    // A second folder serves as TMPDIR, so the last check can show that the demonstration's
    // temporary data was removed.
    test::TempDir dir;
    std::string env = "TMPDIR=" + quote(dir.path().string());
    Outcome o = wildshot({"--content", content.path().string()}, env);
    EXPECT_EQ(o.code, 0) << o.output;
    // Protects front() and back() below. The last line is matched without its passed count, so the
    // demonstration script can gain checks while still having to finish with none failed.
    ASSERT_FALSE(o.lines.empty());
    EXPECT_EQ(o.lines.front(), "No playable scenes yet: running the demonstration scenario headless.");
    EXPECT_THAT(o.lines.back(), HasSubstr(" passed, 0 failed"));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ScenarioReport, AWindowSizeThatIsNotWidthByHeightIsRefusedInOneLine) {
    // The first five do not have the form WIDTHxHEIGHT: a side is missing, a letter sits among the
    // digits, or a third number follows. The last two have the form but sizes out of range, and
    // they must be refused with the same message.
    for (const char* size : {"1920", "x800", "1920x", "19a0x800", "1920x800x2", "32x720", "1280x99999"}) {
        Outcome o = runScript(kScenarios / "combat.wss", {"--window", "--size", size});
        // Code 2 and a single line mean that the size was refused before the script began; a
        // script that had run would have added its summary.
        EXPECT_EQ(o.code, 2) << size;
        ASSERT_EQ(o.lines.size(), 1u) << size << ": " << o.output;
        EXPECT_THAT(o.lines[0], HasSubstr("expected --size as WIDTHxHEIGHT")) << size;
    }
}

}  // namespace
}  // namespace ws
