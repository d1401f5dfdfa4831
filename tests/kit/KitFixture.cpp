// The fixture's runtime set-up.
#include "KitFixture.h"

namespace ws::test {

void installPhysics(Runtime& runtime) { (void)runtime; }

}  // namespace ws::test
