// The hint that goes with a misspelt name: the closest of the names that exist, or the list of
// them when none is close ("did you mean `reward`?").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws {

// " (did you mean `reward`?)" when one name differs only in case or by a slip or two; otherwise
// " (known: a, b, c)", or "" when there are no names at all.
std::string nearestNameHint(std::string_view wrong, const std::vector<std::string>& names);

}  // namespace ws
