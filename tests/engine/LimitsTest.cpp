// The limits content files keep to: each is refused past its number and not before, with one line
// saying which.
#include <gtest/gtest.h>

#include <string>

#include "engine/Limits.h"

namespace ws {
namespace {

// Runs a table of texts through contentTextProblem and compares the sentence it returns, an empty
// one meaning that the text is accepted. The cases sit exactly at a limit or one past it, and the
// name test does the same with nameProblem, so an error of one on either side shows.
TEST(ContentLimits, EachLimitHoldsAtItsNumberAndRefusesOnePast) {
    const std::string deepest = std::string(256, '[') + std::string(256, ']');
    struct Case {
        const char* what;
        std::string text;
        std::string problem;  // empty: accepted
    };
    const Case cases[] = {
        {"nesting at the limit", deepest, ""},
        {"nesting one past", "{\"a\":\n" + std::string(256, '[') + std::string(256, ']') + "}",
         "expected at most 256 nested lists and records, found more at line 2"},
        {"brackets inside texts do not nest", "[\"" + std::string(1000, '[') + "\"]", ""},
        {"an escaped quote keeps the text open", "[\"\\\"" + std::string(1000, '{') + "\"]", ""},
        {"a line at the limit", std::string(4u << 20, ' '), ""},
        {"a line one past", "{}\n" + std::string((4u << 20) + 1, ' '),
         "expected lines of at most 4 MiB, found a longer one at line 2"},
        {"a long line before the last", std::string((4u << 20) + 1, ' ') + "\n{}",
         "expected lines of at most 4 MiB, found a longer one at line 1"},
        {"a file one past", std::string((32u << 20) + 1, '\n'),
         "expected a file of at most 32 MiB, found 33554433 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(limits::contentTextProblem(c.text), c.problem) << c.what;
}

TEST(ContentLimits, NamesUpToTheLimitAreAccepted) {
    EXPECT_EQ(limits::nameProblem(std::string(1024, 'n')), "");
    EXPECT_EQ(limits::nameProblem(std::string(1025, 'n')),
              "expected a name of at most 1024 bytes, found one of 1025 bytes");
}

}  // namespace
}  // namespace ws
