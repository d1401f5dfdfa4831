// The words of a scenario script's line and the values they stand for. A line splits into bare words,
// "texts" (with \" and \\ escapes) and JSON lists or records; values are written as content writes
// them, so that a script sets and checks fields through the same codecs the loader uses.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class WordKind { Bare, Text, Json };

struct ScriptWord {
    std::string text;  // a text's content without its quotes and escapes; a list as written
    WordKind kind = WordKind::Bare;
};

// Splits a line into words. A '#' at the start of a line, or a '#' followed by a blank or the end of
// the line, starts a comment ("#id" is a word). False, with the reason, for an unclosed text or list.
bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& error);

// A value: a number, "text", true, false, null, #id (a reference), [list] or {record}. Empty, with the
// reason, for anything else.
std::optional<nlohmann::json> parseScriptValue(const ScriptWord& word, std::string& error);

// A value as a tester reads it: numbers in their shortest exact-enough form, texts in quotes.
std::string showValue(const nlohmann::json& value);
// A text in double quotes with JSON escapes, for reports.
std::string inQuotes(std::string_view text);
// A word as the script wrote it: texts back in quotes.
std::string showWord(const ScriptWord& word);
// The bare word `text` (a keyword such as `yes` or `playing`), never a quoted one.
bool isWord(const ScriptWord& w, std::string_view text);

// Numbers match within 1e-4, lists and records item by item, everything else exactly.
bool sameValue(const nlohmann::json& expected, const nlohmann::json& found);

}  // namespace ws
