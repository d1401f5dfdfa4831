// Edit distance, ignoring case, picks the nearest name; a designer's slips are short.
#include "engine/NearestName.h"

#include <algorithm>
#include <cctype>

namespace ws {
namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

size_t distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t change = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string nearestNameHint(std::string_view wrong, const std::vector<std::string>& names) {
    if (names.empty()) return "";
    const std::string* best = nullptr;
    size_t bestDistance = 0;
    for (const std::string& n : names) {
        size_t d = distance(wrong, n);
        if (!best || d < bestDistance) {
            best = &n;
            bestDistance = d;
        }
    }
    // Close enough to be a slip: a letter in four, at least one ("Wallet" is not "Bullet").
    size_t allowed = std::max<size_t>(1, wrong.size() / 4);
    if (bestDistance <= allowed) return " (did you mean `" + *best + "`?)";
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    return " (known: " + list + ")";
}

}  // namespace ws
