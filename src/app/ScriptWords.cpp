// Splitting script lines into words, reading values and showing them back in reports.
#include "app/ScriptWords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Limits.h"

namespace ws {
namespace {

using Json = nlohmann::json;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// The scans of a line for its blanks, most of a line's split, out of line: the fuzz build leaves
// them untraced (tests/fuzz/coverage-ignore.txt), as whether a byte is a blank teaches it nothing,
// and traced they cost two calls a byte.
namespace scan {

// Where the blanks from `at` end.
[[gnu::noinline]] size_t blanksEnd(std::string_view line, size_t at) {
    while (at < line.size() && isBlank(line[at]))
        ++at;
    return at;
}

// Where the word from `at` ends: at a blank or the line's end.
[[gnu::noinline]] size_t wordEnd(std::string_view line, size_t at) {
    while (at < line.size() && !isBlank(line[at]))
        ++at;
    return at;
}

}  // namespace scan

namespace {

// A JSON list or record starting at `at`: up to its matching bracket, texts inside skipped whole.
bool readBracketed(std::string_view line, size_t& at, std::string& out, std::string& error) {
    size_t start = at;
    int depth = 0;
    bool inText = false;
    for (; at < line.size(); ++at) {
        char c = line[at];
        if (inText) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"')
            inText = true;
        else if (c == '[' || c == '{') {
            if (++depth > limits::kNesting) {
                error = "expected at most " + std::to_string(limits::kNesting) +
                        " nested lists and records, found more";
                return false;
            }
        } else if (c == ']' || c == '}') {
            if (--depth == 0) {
                ++at;
                out.assign(line.substr(start, at - start));
                return true;
            }
        }
    }
    error = "expected a list closed on the same line, found " + std::string(line.substr(start, 60)) +
            (line.size() - start > 60 ? "..." : "");
    return false;
}

bool readText(std::string_view line, size_t& at, std::string& out, std::string& error) {
    size_t start = at++;
    out.clear();
    // The text between escapes is copied a run at a time.
    while (true) {
        size_t stop = line.find_first_of("\"\\", at);
        if (stop == std::string_view::npos) break;
        out.append(line.substr(at, stop - at));
        at = stop;
        if (line[at] == '"') {
            ++at;
            return true;
        }
        if (at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
            out += line[at + 1];
            at += 2;
            continue;
        }
        error = "expected \\\" or \\\\ after a backslash, found " + std::string(line.substr(at, 2));
        return false;
    }
    error = "expected a text closed on the same line, found " + std::string(line.substr(start));
    return false;
}

std::string shortestNumber(double d) {
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        // Fields are mostly floats: a float's seventh digit is noise, not a difference.
        if (std::fabs(std::strtod(buf, nullptr) - d) <= std::fabs(d) * 1e-7) break;
    }
    return buf;
}

}  // namespace

bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& error) {
    // The words of the line before are written over, so that their texts keep their memory.
    size_t count = 0;
    const size_t size = line.size();
    size_t at = 0;
    while (true) {
        at = scan::blanksEnd(line, at);
        if (at == size || (line[at] == '#' && (count == 0 || at + 1 == size || isBlank(line[at + 1])))) {
            words.resize(count);
            return true;
        }
        if (count == words.size()) words.emplace_back();
        ScriptWord& w = words[count++];
        bool read = true;
        if (line[at] == '"') {
            w.kind = WordKind::Text;
            read = readText(line, at, w.text, error);
        } else if (line[at] == '[' || line[at] == '{') {
            w.kind = WordKind::Json;
            read = readBracketed(line, at, w.text, error);
        } else {
            const size_t end = scan::wordEnd(line, at);
            w.kind = WordKind::Bare;
            w.text.assign(line.substr(at, end - at));
            at = end;
        }
        if (!read) {
            words.resize(count - 1);
            return false;
        }
    }
}

std::optional<Json> parseScriptValue(const ScriptWord& word, std::string& error) {
    const std::string& t = word.text;
    if (word.kind == WordKind::Text) return Json(t);
    if (word.kind == WordKind::Json) {
        Json j = Json::parse(t, nullptr, false);
        if (j.is_discarded()) {
            error = "expected a well-formed JSON list or record, found " + t;
            return std::nullopt;
        }
        return j;
    }
    if (t == "true") return Json(true);
    if (t == "false") return Json(false);
    if (t == "null") return Json(nullptr);
    if (t.size() >= 2 && t[0] == '#') return Json(t);
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (t.find_first_of(".eE") == std::string::npos) {
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(begin, end, n);
        if (ec == std::errc() && p == end) return Json(n);
    } else {
        double d = 0;
        auto [p, ec] = std::from_chars(begin, end, d);
        if (ec == std::errc() && p == end && std::isfinite(d)) return Json(d);
    }
    error = "expected a value (a number, \"text\", true, false, null, #id or a [list]), found " + t;
    return std::nullopt;
}

std::string showValue(const Json& value) {
    if (value.is_number_float()) return shortestNumber(value.get<double>());
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + showValue(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += (first ? "" : ", ") + inQuotes(it.key()) + ": " + showValue(it.value());
            first = false;
        }
        return out + "}";
    }
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isWord(const ScriptWord& w, std::string_view text) {
    return w.kind == WordKind::Bare && w.text == text;
}

std::string inQuotes(std::string_view text) {
    // Most texts are plain printable ASCII, which JSON writes as it stands: every report line
    // quotes a path or two, and a failing script writes thousands of them.
    bool plain = std::all_of(text.begin(), text.end(),
                             [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        std::string out;
        out.reserve(text.size() + 2);
        out += '"';
        out += text;
        out += '"';
        return out;
    }
    // A script's text may hold any bytes: ones that are not UTF-8 show as U+FFFD, never as an error.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string showWord(const ScriptWord& word) {
    return word.kind == WordKind::Text ? inQuotes(word.text) : word.text;
}

bool sameValue(const Json& expected, const Json& found) {
    if (expected.is_number() && found.is_number())
        return std::fabs(expected.get<double>() - found.get<double>()) <= 1e-4;
    if (expected.is_array() && found.is_array()) {
        if (expected.size() != found.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!sameValue(expected[i], found[i])) return false;
        return true;
    }
    if (expected.is_object() && found.is_object()) {
        if (expected.size() != found.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!found.contains(it.key()) || !sameValue(it.value(), found[it.key()])) return false;
        return true;
    }
    return expected == found;
}

}  // namespace ws
