// Names of the body parts.
#include "kit/Location.h"

namespace ws {

// Turns a body part into its text through a switch without a default; a value that matches no case
// falls through to its number, so 9 gives "9".
std::string locationName(Location location) {
    switch (location) {
        case Location::Head:
            return "Head";
        case Location::Body:
            return "Body";
        case Location::Neck:
            return "Neck";
        case Location::Tail:
            return "Tail";
        case Location::Brain:
            return "Brain";
        case Location::Lungs:
            return "Lungs";
        case Location::Heart:
            return "Heart";
    }
    return std::to_string(static_cast<int>(location));
}

}  // namespace ws
