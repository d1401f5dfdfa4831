// The body part that a creature's hit collider stands for; its name is what the hit message shows.
#pragma once

#include <string>

namespace ws {

enum class Location { Head = 0, Body = 1, Neck = 2, Tail = 3, Brain = 4, Lungs = 5, Heart = 6 };

// "Head", "Body", ... as the game writes them; a value outside the list reads as its number.
std::string locationName(Location location);

}  // namespace ws
