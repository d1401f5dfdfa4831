// The player's name as the main menu stores it: what was typed, without control characters and cut
// to a length that the menus have room for.
#pragma once

#include <string>
#include <string_view>

namespace ws {

inline constexpr int kPlayerNameLimit = 24;  // characters, not bytes

// Drops control characters (and bytes that are not UTF-8) and keeps the first kPlayerNameLimit
// characters; everything else stays as typed, blanks included.
std::string playerNameAsStored(std::string_view typed);

}  // namespace ws
