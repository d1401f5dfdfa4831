// The analytics stand-in: the dependency check answers on a later frame, and events are kept in
// memory and in analytics.jsonl exactly as the game named them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/AnalyticsService.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Checks AnalyticsService in memory and on disk, with this helper parsing each line of the file as
// a JSON value of its own; a malformed line throws and fails the test. The service is built on a
// Runtime, whose dataDir option decides where the file lies or, when unset, that there is none.
// Events are available as soon as they are logged, while the dependency answer has to wait for the
// runtime to step.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsService, DependencyCheckAnswersOnALaterFrameWithTheSetStatus) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::Missing}) {
        Runtime rt;
        AnalyticsService analytics(rt);
        analytics.setDependencyStatus(status);
        std::vector<DependencyStatus> answers;
        // Steps once before asking, so the wait is measured from the request and not from the
        // start of the runtime.
        rt.step(1.0 / 60);
        analytics.checkAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
        EXPECT_TRUE(answers.empty()) << "answered at once";
        rt.step(1.0 / 60);
        EXPECT_EQ(answers, std::vector<DependencyStatus>{status});
        // Further frames must not repeat the answer: the callback runs once for each request.
        rt.runFrames(3, 1.0 / 60);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST(AnalyticsService, EventsGoToMemoryAndToTheFileUnchanged) {
    test::TempDir dir;
    RuntimeOptions options;
    options.dataDir = dir.path();
    {
        Runtime rt(options);
        AnalyticsService analytics(rt);
        analytics.logEvent("level_start_3");
        analytics.logEvent("level_complete_level_number4", {{"mode", "Jungle"}, {"note", "say \"hi\"\n"}});
        EXPECT_EQ(analytics.events(),
                  (std::vector<AnalyticsEvent>{
                      {"level_start_3", {}},
                      {"level_complete_level_number4", {{"mode", "Jungle"}, {"note", "say \"hi\"\n"}}}}));
        EXPECT_TRUE(analytics.logged("level_start_3"));
        // Names are matched whole, so a prefix of a logged name does not count.
        EXPECT_FALSE(analytics.logged("level_start_"));
        EXPECT_EQ(analytics.file(), dir.path() / "analytics.jsonl");
    }
    {
        // A later run adds to the file, never starts it over.
        Runtime rt(options);
        AnalyticsService analytics(rt);
        // Memory belongs to one run; events already in the file are not read back.
        EXPECT_TRUE(analytics.events().empty());
        analytics.logEvent("level_fail_Jungle_level_number_3");
    }
    auto lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing the whole object shows that an event without parameters has no "parameters" key at
    // all.
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "level_start_3"}}));
    EXPECT_EQ(lines[1]["event"], "level_complete_level_number4");
    // Parameters are written as an array of name and value pairs in the order given. The quote and
    // the line break in the note are escaped, so the event still takes up one line.
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::parse(R"([{"name": "mode", "value": "Jungle"},
                                                               {"name": "note", "value": "say \"hi\"\n"}])"));
    EXPECT_EQ(lines[2]["event"], "level_fail_Jungle_level_number_3");
}

// A game left running for days: the memory keeps the latest events and every name; the file has all.
TEST(AnalyticsService, HistoryStaysBoundedWhileTheFileKeepsEveryEvent) {
    test::TempDir dir;
    RuntimeOptions options;
    options.dataDir = dir.path();
    Runtime rt(options);
    AnalyticsService analytics(rt);
    analytics.logEvent("first_open");
    // Ten times the limit forces the list to be cut back, so "first_open" can no longer be in it
    // and logged() has to know the name from elsewhere.
    const std::size_t n = 10 * AnalyticsService::kRecentEvents;
    for (std::size_t i = 0; i < n; ++i)
        analytics.logEvent("level_start_" + std::to_string(i % 7));
    analytics.logEvent("level_complete_level_number1");
    EXPECT_LE(analytics.events().size(), 2 * AnalyticsService::kRecentEvents);
    EXPECT_GE(analytics.events().size(), AnalyticsService::kRecentEvents);
    EXPECT_EQ(analytics.events().back().name, "level_complete_level_number1");
    EXPECT_TRUE(analytics.logged("first_open"));
    // i % 7 gives 0 to 6, so this name was never logged; the name record must not answer yes to
    // everything.
    EXPECT_FALSE(analytics.logged("level_start_7"));
    // n events from the loop plus the first and the last. The file is read while the service is
    // still alive, so events have to reach it without waiting for shutdown.
    EXPECT_EQ(readLines(dir.path() / "analytics.jsonl").size(), n + 2);
    analytics.clear();
    EXPECT_FALSE(analytics.logged("first_open"));
}

TEST(AnalyticsService, ANameThatIsNotUtf8IsStillOneLine) {
    test::TempDir dir;
    RuntimeOptions options;
    options.dataDir = dir.path();
    Runtime rt(options);
    AnalyticsService analytics(rt);
    // The byte 0xff never occurs in valid UTF-8, and the JSON library throws on such text by
    // default when writing it. Memory keeps the raw bytes, and the file must still gain one
    // parseable line, leaving the next event intact.
    analytics.logEvent("bad\xff name");
    analytics.logEvent("next");
    EXPECT_EQ(analytics.events().front().name, "bad\xff name");
    auto lines = readLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "next");
}

TEST(AnalyticsService, WithoutADataFolderEventsStayInMemory) {
    Runtime rt;
    AnalyticsService analytics(rt);
    analytics.logEvent("ShowingAd_banner");
    EXPECT_TRUE(analytics.file().empty());
    EXPECT_TRUE(analytics.logged("ShowingAd_banner"));
}

TEST(AnalyticsService, AFileThatCannotBeWrittenCostsOneLogLine) {
    test::TempDir dir;
    // A folder that already has the file's name makes opening it for writing fail.
    std::filesystem::create_directories(dir.path() / "analytics.jsonl");  // a folder in the way
    RuntimeOptions options;
    options.dataDir = dir.path();
    Runtime rt(options);
    AnalyticsService analytics(rt);
    // Cleared after the service is built, so only what the two events cause is counted: one line
    // for both, while memory still keeps each of them.
    log::clear();
    analytics.logEvent("one");
    analytics.logEvent("two");
    EXPECT_EQ(log::lines().size(), 1u);
    EXPECT_TRUE(log::contains("analytics.jsonl"));
    EXPECT_EQ(analytics.events().size(), 2u);
}

}  // namespace
}  // namespace ws
