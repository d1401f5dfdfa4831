// Edit distance, ignoring case, picks the nearest name; a designer's slips are short. Only a name
// within the slip's reach is measured, and only as far as that reach: a long misspelt name checked
// against every registered type stays quick.
#include "engine/NearestName.h"

#include <algorithm>
#include <cctype>

namespace ws {
namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The distance between a and b when it is below limit; otherwise some value of at least limit.
size_t distance(std::string_view a, std::string_view b, size_t limit) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        size_t least = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            size_t change = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
            least = std::min(least, row[j]);
        }
        if (least >= limit) return limit;  // no later row comes back under the limit
    }
    return row[b.size()];
}

}  // namespace

std::string nearestNameHint(std::string_view wrong, const std::vector<std::string>& names) {
    if (names.empty()) return "";
    // Close enough to be a slip: a letter in four, at least one ("Wallet" is not "Bullet").
    const size_t allowed = std::max<size_t>(1, wrong.size() / 4);
    const std::string* best = nullptr;
    size_t bestDistance = allowed + 1;
    for (const std::string& n : names) {
        // The distance is at least the difference in length.
        size_t gap = n.size() > wrong.size() ? n.size() - wrong.size() : wrong.size() - n.size();
        if (gap >= bestDistance) continue;
        size_t d = distance(wrong, n, bestDistance);
        if (d < bestDistance) {
            best = &n;
            bestDistance = d;
        }
    }
    if (best) return " (did you mean `" + *best + "`?)";
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    return " (known: " + list + ")";
}

}  // namespace ws
