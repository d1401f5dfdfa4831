// The counting rule on its own: which names a mission's target takes, and which falls count in
// which mission.
#include <gtest/gtest.h>

#include "mission/KillRules.h"

namespace ws {
namespace {

TEST(KillRules, TheTargetTakesAnyCreatureForHuntOtherwiseNamesContainingEitherWay) {
    struct Case {
        const char* target;
        const char* name;
        bool counts;
    } cases[] = {
        {"Hunt", "Wolf", true},
        {"Hunt 3 Animals", "Deer", true},
        {"Deer", "Deer (1)", true},
        {"DeerMale", "Deer", true},
        {"", "Wolf", true},
        {"Deer", "Wolf", false},
        {"Deer", "deer (1)", false},
        {"hunt", "Wolf", false},
        {"Deer (2)", "Deer (1)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countsForTarget(c.target, c.name), c.counts) << c.target << " / " << c.name;
}

TEST(KillRules, CagesCountOnlyInTheCageMissionAndOrdinaryTargetsEverywhereElse) {
    EXPECT_TRUE(targetCounts(0, false));
    EXPECT_TRUE(targetCounts(13, false));
    EXPECT_FALSE(targetCounts(12, false));
    EXPECT_TRUE(targetCounts(12, true));
    EXPECT_FALSE(targetCounts(11, true));
}

}  // namespace
}  // namespace ws
