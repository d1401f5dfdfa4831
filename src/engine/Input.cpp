// Input state: held keys, this frame's presses and releases, and the axes.
#include "engine/Input.h"

namespace ws {

// A press of a key already held changes nothing, so a repeated press cannot set "down" again in a
// later frame. Pressed and released within one frame, a key reports both down and up.
void Input::press(Key k) {
    if (held_[index(k)]) return;
    held_[index(k)] = true;
    down_[index(k)] = true;
}

// Only a held key can report "up", which is why a consumed key's later release stays silent.
void Input::release(Key k) {
    if (!held_[index(k)]) return;
    held_[index(k)] = false;
    up_[index(k)] = true;
}

void Input::pressPointer(int button) {
    if (std::optional<Key> k = pointerKey(button)) press(*k);
}

void Input::releasePointer(int button) {
    if (std::optional<Key> k = pointerKey(button)) release(*k);
}

bool Input::press(std::string_view keyName) {
    std::optional<Key> k = keyNamed(keyName);
    if (k) press(*k);
    return k.has_value();
}

bool Input::release(std::string_view keyName) {
    std::optional<Key> k = keyNamed(keyName);
    if (k) release(*k);
    return k.has_value();
}

bool Input::setAxis(std::string_view axisName, float value) {
    std::optional<Axis> a = axisNamed(axisName);
    if (a) setAxis(*a, value);
    return a.has_value();
}

void Input::consume(Key k) {
    held_[index(k)] = false;  // so its release is not reported either
    down_[index(k)] = false;
    up_[index(k)] = false;
}

// A key merely held since an earlier frame is left alone.
void Input::consume(Action a) {
    for (const ActionBinding& b : actions_.bindings(a))
        if (b.key && (keyDown(*b.key) || keyUp(*b.key))) consume(*b.key);
}

void Input::releaseAll() {
    for (int i = 0; i < kKeyCount; ++i)
        release(static_cast<Key>(i));
}

// Held keys and the other axes carry over; this must run after the frame's readers, or they miss
// its changes.
void Input::endFrame() {
    down_.reset();
    up_.reset();
    for (Axis motion : {Axis::MouseX, Axis::MouseY, Axis::MouseScrollWheel, Axis::PadLookX, Axis::PadLookY})
        setAxis(motion, 0.0f);
}

}  // namespace ws
