// The player's pointer and typing on the UI: what a mouse or a touch does to the widgets under
// it. The pointer hovers and holds buttons (which click when let go over the button they were
// pressed on), drags sliders and scroll views, turns the wheel on the scroll view under it and
// focuses input fields, which then take the typed text, Backspace and Enter. The window feeds it in
// canvas coordinates; it finds widgets through the same layout and hit-testing as scripts.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Ref.h"
#include "ui/UiLayout.h"

namespace ws {

class Runtime;
class Button;
class Slider;
class ScrollRect;
class InputField;

class UiPointer {
public:
    explicit UiPointer(Runtime& runtime) : runtime_(runtime) {}

    // The part of the canvas the window shows (it changes as the window does).
    void setArea(const UiRect& area) { area_ = area; }

    void move(glm::vec2 canvasPoint);
    void down(glm::vec2 canvasPoint);
    void up(glm::vec2 canvasPoint);
    void wheel(glm::vec2 steps);

    // Typing reaches the focused input field, if any.
    bool typing() const;
    void text(const std::string& typed);
    void backspace();
    void enter();
    void caret(int characters);

    // A press that moves further than this, in canvas units, is a drag, not a click.
    static constexpr float kDragDistance = 8.0f;

private:
    void hover(Button* b, bool held);

    Runtime& runtime_;
    UiRect area_ = kReferenceArea;
    glm::vec2 at_{0.0f}, downAt_{0.0f};
    bool down_ = false;
    Ref<Button> hovered_, pressed_;
    Ref<Slider> slider_;
    Ref<ScrollRect> scroll_;
    Ref<InputField> field_;
};

}  // namespace ws
