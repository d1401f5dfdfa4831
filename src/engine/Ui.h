// The runtime's user-interface model, without drawing: rectangles, texts, filled images, buttons,
// sliders, input fields, scroll views and masks, and the events through which they call the game.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Binding.h"

namespace ws {

class Sprite;

// An event of a widget. The scene binds calls to it (`persistent`); code adds listeners at run time.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Bound by the scene; a binding without args of its own receives the event's value.
    std::vector<Binding> persistent;

    int addListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Only the listeners added at run time go; what the scene bound stays.
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // The scene's bindings first, then the run-time listeners. Both lists are copied first, so a
    // listener may add or remove listeners while the event runs; changes count from the next one.
    void invoke(Args... args) {
        std::vector<Binding> bound = persistent;
        std::vector<Entry> listeners = listeners_;
        if (!bound.empty()) {
            std::vector<EventValue> values{EventValue(args)...};
            for (const Binding& b : bound)
                b.invoke(values);
        }
        for (const Entry& e : listeners)
            e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

// A widget's rectangle. The anchored position is the local position's x and y: the pivot's offset
// from the anchor point, a fraction of the parent's rectangle between anchorMin and anchorMax (the
// UI layout resolves them against the window); scale is the object's own. Where the anchors part,
// the rectangle stretches with its parent and sizeDelta is what it adds to the anchors' span. Both
// at the middle, the default, the anchor point is the parent's pivot.
class RectTransform : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    // The rectangle's own size: sizeDelta where the anchors meet; where they part, the share of its
    // parent's size that they span plus sizeDelta, up to the part of the canvas the window shows
    // (Application::canvasWidth by canvasHeight). Scroll views take their range from it.
    glm::vec2 rectSize() const;
    float width() const { return rectSize().x; }
    float height() const { return rectSize().y; }
};

// Where a text sits in its rectangle, across and down.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class Text : public Behaviour {
public:
    std::string text;
    glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;  // lines break between words to stay within the rectangle's width

    void setText(std::string value) { text = std::move(value); }
};

// How a filled image shows its part: across (from the left, or the right with origin 1), up (from
// the bottom, or the top with origin 1) or round its centre like a clock hand (from the bottom,
// right, top or left for origins 0 to 3).
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped into 0..1; a value that is not a number empties the image.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

class Button : public Behaviour {
public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    UiEvent<> onClick;

    // What a tap does: refused (false) when the button is not interactable, its object is not
    // active in the hierarchy or the button is disabled; otherwise onClick runs.
    bool press();
    // The pointer's part in the button's look: over it, and held down on it.
    void setPointerState(bool hovered, bool held);
    bool hovered() const { return hovered_; }
    bool held() const { return held_; }
    // Disabled wins, then pressed (held while over it), then highlighted, else normal.
    glm::vec4 currentColor() const;

private:
    bool hovered_ = false;
    bool held_ = false;
};

// A slider from left (minValue) to right (maxValue). Its fill stretches from the left of its
// parent to the value and its handle stands at the value, through their anchors.
class Slider : public Behaviour {
public:
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding brings the value back into it, with the event unless
    // told otherwise (the loader sets them silently).
    void setMinValue(float v, bool notify = true);
    void setMaxValue(float v, bool notify = true);
    void setWholeNumbers(bool whole, bool notify = true);
    // Clamped between the two ends (either may be the larger) and rounded for whole numbers;
    // onValueChanged runs when the value changed. A value that is not a number is ignored.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // What a player's drag to v does; refused like Button::press.
    bool slideTo(float v);
    // Where the value stands between the ends, from 0 to 1.
    float normalizedValue() const;

    void onEnable() override;

private:
    float fitted(float v) const;
    void showValue();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

// A one-line text field. The player focuses it, types at the caret, and ends with Enter or by
// leaving it; its text is shown by `textComponent`, and `placeholder` while it is empty.
class InputField : public Behaviour {
public:
    bool interactable = true;
    int characterLimit = 0;  // in characters, not bytes; 0 or less: no limit
    Ref<Text> textComponent;
    Ref<SceneObject> placeholder;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit (never inside a character); onValueChanged runs when it changed.
    void setText(std::string value);
    void setTextWithoutNotify(std::string value);
    // What a player typing `typed` in place of the text and confirming does: refused like
    // Button::press, else the text is set and onEndEdit runs with it.
    bool enter(const std::string& typed);

    // Typing: focusing puts the caret at the end (refused like Button::press); text typed goes in
    // at the caret as far as the limit allows; Backspace takes the character before it; Enter
    // or losing the focus ends the edit with onEndEdit.
    bool focus();
    bool isFocused() const { return focused_; }
    void type(const std::string& typed);
    void backspace();
    void moveCaret(int characters);
    void submit();
    void unfocus();
    size_t caretPosition() const { return caret_; }  // in bytes of the text
    // The caret blinks in real time, shown and hidden by turns, so a paused game still shows where
    // the typing goes; typing or moving it shows it again at once.
    bool caretShown() const;
    static constexpr double kCaretBlink = 0.5;  // seconds shown, then as long hidden

    void onEnable() override;
    void onDisable() override;

private:
    std::string limited(std::string value) const;
    void show();
    void wakeCaret();

    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
    double caretSince_ = 0.0;  // the real time of the last edit, from which the blink counts
};

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A scroll view. Its normalized position is where the content stands in the viewport: 0 shows the
// content's left (bottom) edge, 1 its right (top) edge. The viewport is the view's own rectangle
// when none is set; without content the position is only kept.
class ScrollRect : public Behaviour {
public:
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // seconds an elastic end takes, roughly, to spring back
    float scrollSensitivity = 40.0f;  // canvas units a step of the wheel scrolls
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    UiEvent<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    // Moves the content; a clamped view keeps each part within 0..1. Set while the view is not
    // live (as the loader does, before the content stands where it will), the position is taken
    // up when the view is next enabled.
    void setNormalizedPosition(glm::vec2 position);

    // The player's drag, in canvas units. Past an end the content follows less and less (elastic)
    // or not at all (clamped); let go, an elastic end springs back.
    void beginDrag();
    void dragBy(glm::vec2 canvasDelta);
    void endDrag();
    bool dragging() const { return dragging_; }
    // Wheel steps (y up, x right), kept within the ends; a view that scrolls one way only takes
    // the larger of the two.
    void scrollBy(glm::vec2 steps);

    void onEnable() override;
    void onUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };
    const RectTransform* view() const;
    bool bounds(Bounds& viewBounds, Bounds& contentBounds) const;
    // How far the content's corner stands past the end it may reach on each axis (0 within).
    glm::vec2 overshoot(const Bounds& viewB, const Bounds& contentB) const;
    // Moves the content by a shift in the viewport's space, with the event when the position changed.
    void shiftContent(glm::vec2 shift);

    glm::vec2 dragStart_{0.0f}, dragTotal_{0.0f};
    bool dragging_ = false;

    glm::vec2 kept_{0.0f, 0.0f};
    bool pending_ = false;
};

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

// Clips its children to its rectangle, with no graphic of its own.
class RectClip : public Behaviour {};

}  // namespace ws
