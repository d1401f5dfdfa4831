// The log keeps only its recent lines, and lines from several threads all arrive whole.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"

namespace ws {
namespace {

// Writes more lines than the log keeps and checks which remain, then writes from four threads at
// once and checks that none is lost. Counts are compared as differences from a mark taken before
// writing.
TEST(Log, KeepsOnlyTheRecentLinesAndMarksCountEveryLine) {
    log::clear();
    const std::uint64_t mark = log::count();
    for (size_t i = 0; i < log::kKeptLines + 10; ++i)
        log::info("line " + std::to_string(i));
    std::vector<std::string> kept = log::lines();
    ASSERT_EQ(kept.size(), log::kKeptLines);
    EXPECT_EQ(kept.front(), "line 10");
    EXPECT_EQ(kept.back(), "line " + std::to_string(log::kKeptLines + 9));
    EXPECT_FALSE(log::contains("line 9\n"));
    EXPECT_EQ(log::count() - mark, log::kKeptLines + 10);

    const std::uint64_t later = log::count();
    log::warn("after the mark");
    EXPECT_EQ(log::since(later), std::vector<std::string>{"after the mark"});
    EXPECT_EQ(log::since(mark).size(), log::kKeptLines);  // older lines are gone
}

TEST(Log, LinesFromOtherThreadsAllArrive) {
    log::clear();
    const std::uint64_t mark = log::count();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                log::info("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(log::count() - mark, 800u);
    EXPECT_EQ(log::lines().size(), 800u);
    EXPECT_TRUE(log::contains("worker 3 line 199"));
}

}  // namespace
}  // namespace ws
