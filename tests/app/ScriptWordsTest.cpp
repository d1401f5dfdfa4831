// How script lines split into words, how values read, and how they compare and show in reports.
#include <gtest/gtest.h>

#include "app/ScriptWords.h"

namespace ws {
namespace {

using Json = nlohmann::json;

// Pins down the script reader in three stages: a line split into words, a word read as a JSON
// value, and values compared and printed for reports. Most tests walk a local table of cases and
// name the failing input in the message. This helper flattens the split words into one string, so
// that a whole line is compared at once, kinds included: T for a quoted text, J for a list or
// object, B for the rest.
std::string described(const std::vector<ScriptWord>& words) {
    std::string out;
    for (const auto& w : words) {
        const char* kind = w.kind == WordKind::Text ? "T" : w.kind == WordKind::Json ? "J" : "B";
        out += std::string(out.empty() ? "" : " | ") + kind + ":" + w.text;
    }
    return out;
}

TEST(ScriptLine, SplitsIntoWordsTextsAndLists) {
    struct Case {
        std::string line;
        std::string words;
    };
    // The rows fix when # starts a comment: as the first thing on a line, or later when a blank or
    // the end of the line follows it. So "#title" after other words is a word, "1#x" stays whole,
    // and a # within quotes is plain text. Brackets inside a quoted text do not close a list: "x
    // ]" leaves it open until its own bracket.
    const Case cases[] = {
        {"expect text #title \"Room\"", "B:expect | B:text | B:#title | T:Room"},
        {"  run   2  # two seconds", "B:run | B:2"},
        {"# a comment line", ""},
        {"#no blank, still a comment line", ""},
        {"   #", ""},
        {"run 2 #", "B:run | B:2"},
        {"key P\ttap\r", "B:key | B:P | B:tap"},
        {"run 1#x", "B:run | B:1#x"},
        {"pref K \"a \\\"b\\\" \\\\ c\"", "B:pref | B:K | T:a \"b\" \\ c"},
        {"pref K \"\"", "B:pref | B:K | T:"},
        {"pref K \"# not a comment\"", "B:pref | B:K | T:# not a comment"},
        {"set #a B.c [1, \"x ]\", {\"k\": [2]}] #b",
         "B:set | B:#a | B:B.c | J:[1, \"x ]\", {\"k\": [2]}] | B:#b"},
        {"call #a B.c {\"k\": \"}\"}", "B:call | B:#a | B:B.c | J:{\"k\": \"}\"}"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptWord> words;
        std::string error;
        ASSERT_TRUE(splitScriptLine(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(described(words), c.words) << c.line;
    }
}

TEST(ScriptLine, UnclosedTextsAndListsAndUnknownEscapesAreErrors) {
    // In order: a quote never closed, a list never closed, a backslash before n, which is not an
    // escape here, and a line that ends on a backslash with nothing after it.
    for (const char* line :
         {"expect text #t \"open", "set #a B.c [1, 2", "pref K \"a\\nb\"", "pref K \"ends \\"}) {
        std::vector<ScriptWord> words;
        std::string error;
        EXPECT_FALSE(splitScriptLine(line, words, error)) << line;
        EXPECT_TRUE(error.starts_with("expected ")) << error;
    }
}

TEST(ScriptValue, ReadsAsContentWritesIt) {
    struct Case {
        ScriptWord word;
        Json value;
    };
    // The kind decides as much as the characters do: true as a bare word is a boolean, but as a
    // quoted text it stays the string "true".
    const Case cases[] = {
        {{"5"}, 5},
        {{"-2147483648"}, -2147483648LL},
        {{"-2.5"}, -2.5},
        {{"1e3"}, 1000.0},
        {{"true"}, true},
        {{"false"}, false},
        {{"null"}, nullptr},
        {{"#lamp"}, "#lamp"},
        {{"#lamp/Bulb"}, "#lamp/Bulb"},
        {{"true", WordKind::Text}, "true"},
        {{"[1, [2.5], \"x\"]", WordKind::Json}, Json::parse(R"([1, [2.5], "x"])")},
        {{"{\"kills\": 3}", WordKind::Json}, Json::parse(R"({"kills": 3})")},
    };
    for (const Case& c : cases) {
        std::string error;
        auto v = parseScriptValue(c.word, error);
        ASSERT_TRUE(v) << c.word.text << ": " << error;
        EXPECT_EQ(*v, c.value) << c.word.text;
        // The JSON library finds 1000 and 1000.0 equal, so the value check alone would let "1e3"
        // come back as an integer. The type check also tells signed from unsigned: 5 must be a
        // signed integer here, though the library's own parser would make it unsigned.
        EXPECT_EQ(v->type(), c.value.type()) << c.word.text;
    }
    // Words that a lenient number parser might accept are refused: nan and inf have no JSON form,
    // 1e999 overflows a double, and 5x has characters left over after the number.
    for (const ScriptWord& bad : {ScriptWord{"fast"}, ScriptWord{"#"}, ScriptWord{"nan"}, ScriptWord{"inf"},
                                  ScriptWord{"1e999"}, ScriptWord{"5x"}, ScriptWord{"[1,", WordKind::Json}}) {
        std::string error;
        EXPECT_FALSE(parseScriptValue(bad, error)) << bad.text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptValue, NumbersMatchWithinATenThousandthItemByItem) {
    struct Case {
        Json expected;
        Json found;
        bool same;
    };
    // 0.50009 is 0.00009 away from 0.5 and matches, while 0.5002 is 0.0002 away and does not. The
    // tolerance reaches into lists and objects, but lengths and keys must agree exactly. Kinds do
    // not mix: the text "1" and the value true both differ from the number 1.
    const Case cases[] = {
        {0.5, 0.50009, true},
        {0.5, 0.5002, false},
        {1, 1.00001f, true},
        {Json::parse("[1, 2]"), Json::parse("[1.00001, 2]"), true},
        {Json::parse("[1]"), Json::parse("[1, 2]"), false},
        {Json::parse(R"({"a": 1})"), Json::parse(R"({"a": 1.00001})"), true},
        {Json::parse(R"({"a": 1})"), Json::parse(R"({"b": 1})"), false},
        {"1", 1, false},
        {"#a", "#a", true},
        {nullptr, "Lamp/Bulb", false},
        {true, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameValue(c.expected, c.found), c.same) << c.expected << " " << c.found;
}

TEST(ScriptValue, ShowsNumbersInTheirShortestFaithfulForm) {
    // A float 0.1 widened to a double is about 0.10000000149, so printing every digit of the
    // double would show noise nobody wrote.
    EXPECT_EQ(showValue(Json(0.1f)), "0.1");
    EXPECT_EQ(showValue(Json(0.5002)), "0.5002");
    EXPECT_EQ(showValue(Json(123456.75)), "123456.75");
    EXPECT_EQ(showValue(Json(-3)), "-3");
    // Lists and objects have a blank after each comma and colon, which the JSON library's compact
    // dump would leave out.
    EXPECT_EQ(showValue(Json::parse(R"([0.25, "a \"q\"", null, {"k": true}])")),
              R"([0.25, "a \"q\"", null, {"k": true}])");
}

// Reports quote texts as JSON writes them, escapes and all, whatever bytes a script holds.
TEST(ScriptValue, QuotesTextsWithJsonEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Control characters are escaped, with short forms for tab and newline, while the byte 0x7f
    // and valid UTF-8 pass through unchanged. A lone 0xbb is not valid UTF-8 and comes out as the
    // three bytes ef bf bd.
    const Case cases[] = {
        {"Canvas/Title", "\"Canvas/Title\""},
        {"", "\"\""},
        {"~ 0 z", "\"~ 0 z\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"tab\there\n", R"("tab\there\n")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"\xbb", "\"\xef\xbf\xbd\""},  // not UTF-8: the replacement character
    };
    for (const Case& c : cases)
        EXPECT_EQ(inQuotes(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace ws
