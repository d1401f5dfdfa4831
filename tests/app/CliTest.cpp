// The wildshot executable as a tester meets it: the report of failing scenario scripts, exit codes,
// the validate command, the data-folder rule and the shared options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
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

const fs::path kSource = WILDSHOT_SOURCE_DIR;
const fs::path kFixtures = kSource / "tests" / "fixtures";
const fs::path kScenarios = kSource / "tests" / "scenarios";

Outcome runScript(const fs::path& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"run", script.string(), "--content", kFixtures.string()};
    args.insert(args.end(), more.begin(), more.end());
    return wildshot(args);
}

struct Reported {
    int line;
    std::string message;
};

// Every reported line is there, in order, and nothing else failed.
void expectReport(const Outcome& o, const fs::path& script, const std::vector<Reported>& wanted, int passed) {
    std::vector<std::string> failures;
    for (const auto& l : o.lines)
        if (l.starts_with(script.string() + ":")) failures.push_back(l);
    ASSERT_EQ(failures.size(), wanted.size()) << o.output;
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(failures[i],
                  script.string() + ":" + std::to_string(wanted[i].line) + ": " + wanted[i].message);
    ASSERT_FALSE(o.lines.empty());
    EXPECT_EQ(o.lines.back(),
              std::to_string(passed) + " passed, " + std::to_string(wanted.size()) + " failed");
    EXPECT_EQ(o.code, 1);
}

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

TEST(ScenarioReport, LinesInErrorCountAsFailuresAndTheRunGoesOn) {
    fs::path script = kScenarios / "failing_script_errors.wss";
    Outcome o = runScript(script);
    const std::string value =
        "expected a value (a number, \"text\", true, false, null, #id or a [list]), found ";
    expectReport(o, script,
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
                     {23, "expected a \"text\" in double quotes, found Room"},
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
                     {32, "expected a key name as docs/scenario-scripts.md lists them (W, Space, LeftShift, "
                          "Pointer0, ...), found Foo"},
                     {33, "expected a key name as docs/scenario-scripts.md lists them (W, Space, LeftShift, "
                          "Pointer0, ...), found p (did you mean P?)"},
                 },
                 1);
}

TEST(ScenarioReport, AScriptThatCannotBeReadExitsWithTwo) {
    Outcome o = runScript(kScenarios / "no_such_script.wss");
    EXPECT_EQ(o.code, 2);
    ASSERT_EQ(o.lines.size(), 1u) << o.output;
    EXPECT_THAT(o.lines[0], HasSubstr("no_such_script.wss"));
}

TEST(ScenarioReport, AllPassingExitsWithZero) {
    test::TempDir dir;
    fs::path script = dir.write("ok.wss", "load Room\nexpect scene Room  # a comment\n\n# the end\n");
    Outcome o = runScript(script);
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_EQ(o.lines, std::vector<std::string>{"1 passed, 0 failed"});
}

// Lines that once aborted the run or stepped for hours: each is one failed line and the run goes on.
TEST(ScenarioReport, LinesPastTheLimitsAreOneFailureEach) {
    test::TempDir dir;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string nested = std::string(300, '[') + std::string(300, ']');
    std::string lines;
    for (const std::string& line : {std::string("\"\xbb\""), std::string("load Room"),
                                    "set #lamp Lamp.interval " + nested, "expect #lamp Lamp.interval " + nested,
                                    "set #lamp Lamp.interval " + deep, std::string("run 100000000f"),
                                    std::string("run 1000000"), "load " + std::string(1025, 'R'),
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

    fs::path week = dir.write("week.wss", "run 604800\n");
    EXPECT_EQ(runScript(week, {"--max-run", "10"}).code, 1);
    fs::path minute = dir.write("minute.wss", "load Room\nrun 60\nexpect scene Room\n");
    EXPECT_EQ(runScript(minute, {"--max-run", "60"}).code, 0);
}

TEST(ScenarioReport, AScriptPastItsTimeoutStopsWithExitTwo) {
    test::TempDir dir;
    fs::path script = dir.write("long.wss", "load Room\nrun 1000000\nexpect scene Nowhere\n");
    Outcome o = runScript(script, {"--max-run", "2000000", "--timeout", "0.2"});
    EXPECT_EQ(o.code, 2) << o.output;
    ASSERT_EQ(o.lines.size(), 2u) << o.output;
    EXPECT_EQ(o.lines[0],
              script.string() + ":2: expected the script to finish within its --timeout, found it still running");
    EXPECT_EQ(o.lines[1], "0 passed, 1 failed");  // nothing after the timeout runs
}

TEST(DataFolder, ARunStartsFreshUnlessGivenAFolderWhichItKeeps) {
    test::TempDir dir;
    fs::path write = dir.write("write.wss", "pref Kept 7\ncoins 30\n");
    fs::path read = dir.write("read.wss", "expect pref Kept 7\nexpect coins 30\n");
    fs::path fresh = dir.write("fresh.wss", "expect pref Kept absent\nexpect coins 0\n");
    fs::path data = dir.path() / "data";

    EXPECT_EQ(runScript(write, {"--data-dir", data.string()}).code, 0);
    EXPECT_TRUE(fs::exists(data / "save.db"));
    Outcome again = runScript(read, {"--data-dir", data.string()});
    EXPECT_EQ(again.code, 0) << again.output;

    // Without --data-dir a run gets an empty folder of its own, removed afterwards.
    fs::path temp = dir.path() / "tmp";
    fs::create_directories(temp);
    std::string env = "TMPDIR=" + quote(temp.string());
    EXPECT_EQ(wildshot({"run", write.string(), "--content", kFixtures.string()}, env).code, 0);
    Outcome other = wildshot({"run", fresh.string(), "--content", kFixtures.string()}, env);
    EXPECT_EQ(other.code, 0) << other.output;
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST(DataFolder, OneThatCannotBeWrittenIsOneLineAndExitTwo) {
    test::TempDir dir;
    fs::path file = dir.write("occupied", "a file, not a folder");
    fs::path script = dir.write("s.wss", "expect coins 0\n");
    const std::string bad = (file / "save").string();
    const std::string content = kFixtures.string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"run", script.string(), "--content", content, "--data-dir", bad},
          std::vector<std::string>{"--headless", "--frames", "1", "--content", content, "--data-dir", bad}}) {
        Outcome o = wildshot(args);
        EXPECT_EQ(o.code, 2) << o.output;
        ASSERT_EQ(o.lines.size(), 1u) << o.output;
        EXPECT_THAT(o.lines[0], HasSubstr(bad));
    }
}

// Every way the folders or the options can be wrong is one line on standard error and exit 2.
TEST(CommandLine, UnusableFoldersAndOptionsAreOneLineOnStandardErrorAndExitTwo) {
    test::TempDir dir;
    fs::path file = dir.write("occupied", "a file, not a folder");
    fs::path script = dir.write("s.wss", "expect coins 0\n");
    dir.write("nobuild/scenes/A.json", "{}");
    const std::string content = kFixtures.string();
    const std::vector<std::string> headless = {"--headless", "--frames", "1", "--content", content};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string env;
        std::string line;
    };
    const Case cases[] = {
        {"neither HOME nor XDG_DATA_HOME", headless, "env -u HOME -u XDG_DATA_HOME",
         "wildshot: cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)"},
        {"a relative XDG_DATA_HOME and no HOME", headless, "env -u HOME XDG_DATA_HOME=saves",
         "wildshot: cannot find the data folder: XDG_DATA_HOME is relative (\"saves\"), which the XDG rules "
         "ignore, and HOME is not set (use --data-dir)"},
        {"a data folder that cannot be made", headless, "XDG_DATA_HOME=" + quote((file / "x").string()),
         "wildshot: the data folder " + (file / "x" / "wildshot").string() + " cannot be used: "},
        {"a content folder that is a file", {"validate", "--content", file.string()}, "",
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
        Outcome o = wildshot(args, env + " sh -c '\"$0\" \"$@\" >/dev/null' ");
        EXPECT_EQ(o.code, 2) << c.what << ": " << o.output;
        ASSERT_EQ(o.lines.size(), 1u) << c.what << ": " << o.output;
        EXPECT_THAT(o.lines[0], StartsWith(c.line)) << c.what;
    }
}

TEST(Validate, CountsGoodContentAndExitsZero) {
    Outcome o = wildshot({"validate", "--content", kFixtures.string()});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_EQ(o.lines, std::vector<std::string>{"content OK: 3 scenes, 1 templates"});
}

TEST(Validate, NamesEachBadFileOnItsOwnLineAndExitsTwo) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Good", "Bad", "Gone"]})");
    dir.write("scenes/Good.json", R"({"objects": [{"name": "A", "components": [{"type": "Dice"}]}]})");
    dir.write("scenes/Bad.json",
              R"({"objects": [{"name": "B", "components": [{"type": "Dice", "sides": "six"}]}]})");
    dir.write("templates/Broken.json", R"({"name": "T", "components": [)");
    Outcome o = wildshot({"validate", "--content", dir.path().string()});
    EXPECT_EQ(o.code, 2);
    ASSERT_EQ(o.lines.size(), 3u) << o.output;
    EXPECT_THAT(o.output, HasSubstr("Bad.json: B: Dice.sides: expected an integer, found \"six\""));
    EXPECT_THAT(o.output, HasSubstr("Broken.json"));
    EXPECT_THAT(o.output, HasSubstr("\"Gone\""));
}

TEST(Validate, AMissingContentFolderExitsTwo) {
    test::TempDir dir;
    Outcome o = wildshot({"validate", "--content", (dir.path() / "none").string()});
    EXPECT_EQ(o.code, 2);
    EXPECT_THAT(o.output, HasSubstr("build.json"));
}

TEST(CommandLine, OptionsReachTheRun) {
    test::TempDir dir;
    // 15 frames of the countdown's 2 seconds: 1.5 s at 10 frames a second, 0.25 s at 60.
    fs::path frames = dir.write("fps.wss", "load Room\nrun 15f\nexpect text #timer \"Time: 1\"\n");
    EXPECT_EQ(runScript(frames, {"--fps", "10"}).code, 0);
    EXPECT_EQ(runScript(frames).code, 1);
    fs::path dice = dir.write("seed.wss", "load Room\ncall #dice Dice.Roll\nexpect #dice Dice.lastRoll 3\n");
    EXPECT_EQ(runScript(dice, {"--seed", "42"}).code, 0);
}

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

TEST(CommandLine, HelpAndVersionExitZero) {
    Outcome help = wildshot({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.output, HasSubstr("validate"));
    Outcome version = wildshot({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_THAT(version.output, StartsWith("wildshot "));
}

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
    fs::copy(kSource / "content", content.path(), fs::copy_options::recursive);
    content.write("build.json", R"({ "scenes": ["Demo"] })");
    test::TempDir dir;
    std::string env = "TMPDIR=" + quote(dir.path().string());
    Outcome o = wildshot({"--content", content.path().string()}, env);
    EXPECT_EQ(o.code, 0) << o.output;
    ASSERT_FALSE(o.lines.empty());
    EXPECT_EQ(o.lines.front(), "No playable scenes yet: running the demonstration scenario headless.");
    EXPECT_THAT(o.lines.back(), HasSubstr(" passed, 0 failed"));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace ws
