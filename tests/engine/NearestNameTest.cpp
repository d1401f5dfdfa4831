// The hint beside a misspelt name: the nearest name when it is a slip away, the whole list when none
// is, picked the same way however long the names and however many there are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NearestName.h"

namespace ws {
namespace {

TEST(NearestName, NamesTheSlipOrListsTheNames) {
    const std::string longName = "CreatureDamageWithAVeryLongNameIndeed";
    std::string longSlip = longName;
    longSlip[3] = 'x';
    longSlip.erase(20, 1);
    struct Case {
        const char* what;
        std::string wrong;
        std::vector<std::string> names;
        std::string hint;
    };
    const Case cases[] = {
        {"case only", "dice", {"Coin", "Dice"}, " (did you mean `Dice`?)"},
        {"one letter off", "rewrd", {"reward", "limit"}, " (did you mean `reward`?)"},
        {"the nearest of two near ones", "lamps", {"lamb", "lamp", "lamps2"}, " (did you mean `lamp`?)"},
        {"a tie goes to the first", "cat", {"bat", "cut"}, " (did you mean `bat`?)"},
        {"too far", "Wallet", {"Bullet", "Coin"}, " (known: Bullet, Coin)"},
        {"long names, two slips",
         longSlip,
         {"Creature", longName, longName + "s"},
         " (did you mean `" + longName + "`?)"},
        {"a long name among short ones", std::string(200, 'q'), {"a", "bb"}, " (known: a, bb)"},
        {"no names", "x", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearestNameHint(c.wrong, c.names), c.hint) << c.what;
}

}  // namespace
}  // namespace ws
