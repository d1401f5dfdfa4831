#include "gameplay/tutorial/Tutorial.h"

namespace ws {

void Tutorial::TutoialEnd() {}

}  // namespace ws
