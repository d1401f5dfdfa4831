// Turns the model in its own axes: by the pointer's movement while dragged, else slowly about y.
#include "menus/avatar/RotateObjectWithSwipe.h"

#include "engine/Runtime.h"

namespace ws {

void RotateObjectWithSwipe::onFixedUpdate() {
    Input& input = runtime().input();
    if (input.pointer(1))
        transform().rotate(
            {-verticalSpeed * input.axis(Axis::MouseY), -horizontalSpeed * input.axis(Axis::MouseX), 0.0f});
    else
        transform().rotate({0.0f, rotationSpeed, 0.0f});
}

}  // namespace ws
