// What the pointer and typing do to widgets, without a window: buttons hover, hold and click on
// release over the button pressed, sliders follow a drag, a press in an input field focuses it for
// typing, scroll views take drags that start on their buttons, and masks keep clicks from what
// they hide.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "support/UiWidget.h"
#include "ui/UiLayout.h"
#include "ui/UiPointer.h"

namespace ws {
namespace {

using test::widget;

struct Panel : ::testing::Test {
    Runtime rt;
    UiPointer pointer{rt};
    SceneObject* canvas = widget(rt.scene(), "Canvas", nullptr, {0, 0}, {1280, 720});
    int clicks = 0;

    Button* button(glm::vec2 at, SceneObject* parent = nullptr) {
        Button* b =
            widget(rt.scene(), "Button", parent ? parent : canvas, at, {100, 40})->addComponent<Button>();
        b->onClick.addListener([this] { ++clicks; });
        return b;
    }
};

TEST_F(Panel, ButtonsTakeTheirColourFromThePointer) {
    Button* b = button({0, 0});
    b->normalColor = {1, 1, 1, 1};
    b->highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    struct Step {
        const char* what;
        std::function<void()> act;
        glm::vec4 color;
        int clicks;
    };
    const Step steps[] = {
        {"away from it: normal",
         [&] {
             pointer.move({300, 0});
         },
         b->normalColor, 0},
        {"over it: highlighted",
         [&] {
             pointer.move({10, 0});
         },
         b->highlightedColor, 0},
        {"held down: pressed",
         [&] {
             pointer.down({10, 0});
         },
         b->pressedColor, 0},
        {"held and moved off: normal, not yet clicked",
         [&] {
             pointer.move({300, 0});
         },
         b->normalColor, 0},
        {"back over it: pressed again",
         [&] {
             pointer.move({20, 5});
         },
         b->pressedColor, 0},
        {"let go over it: clicked, highlighted",
         [&] {
             pointer.up({20, 5});
         },
         b->highlightedColor, 1},
        {"pressed, let go elsewhere: no click",
         [&] {
             pointer.down({0, 0}), pointer.up({300, 0});
         },
         b->normalColor, 1},
        {"pressed elsewhere, let go over it: no click",
         [&] {
             pointer.down({300, 0}), pointer.up({0, 0});
         },
         b->highlightedColor, 1},
        {"not interactable: disabled, whatever the pointer", [&] { b->interactable = false; },
         b->disabledColor, 1},
        {"and it takes no click",
         [&] {
             pointer.down({0, 0}), pointer.up({0, 0});
         },
         b->disabledColor, 1},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(b->currentColor(), st.color) << st.what;
        EXPECT_EQ(clicks, st.clicks) << st.what;
    }
}

TEST_F(Panel, TheTopMostButtonTakesTheClickAndAMaskHidesWhatIsOutsideIt) {
    Button* under = button({0, 0});
    Button* over = button({30, 0});
    int underClicks = 0;
    under->onClick.addListener([&] { ++underClicks; });
    pointer.down({40, 0});
    pointer.up({40, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underClicks, 0) << "the later sibling is on top";
    // A masked list whose item pokes out of the view below: a click there reaches nothing.
    SceneObject* view = widget(rt.scene(), "View", canvas, {0, 200}, {100, 60});
    view->addComponent<Mask>();
    Button* item = button({0, -40}, view);
    (void)item;
    clicks = 0;
    pointer.down({0, 145});
    pointer.up({0, 145});
    EXPECT_EQ(clicks, 0) << "outside the mask";
    pointer.down({0, 175});
    pointer.up({0, 175});
    EXPECT_EQ(clicks, 1) << "inside it";
    (void)over;
}

TEST_F(Panel, SliderFollowsTheDragAndFiresItsEvent) {
    SceneObject* o = widget(rt.scene(), "Zoom", canvas, {0, 0}, {200, 20});
    auto* slider = o->addComponent<Slider>();
    slider->setMaxValue(40.0f);
    slider->setMinValue(20.0f);
    SceneObject* fill = widget(rt.scene(), "Fill", o, {0, 0}, {0, 0});
    RectTransform* fillRect = fill->getComponent<RectTransform>();
    slider->fillRect = fillRect;
    std::vector<float> seen;
    slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    pointer.down({-100, 0});  // the left end
    pointer.move({0, 30});    // the middle, above the bar: a drag holds on to the slider
    pointer.move({250, 0});   // past the right end
    pointer.up({250, 0});
    pointer.move({-50, 0});  // let go: no more changes
    EXPECT_EQ(seen, (std::vector<float>{30.0f, 40.0f})) << "it starts at 20, the left end";
    // The fill stretches from the left to the value.
    EXPECT_EQ(fillRect->anchorMin.x, 0.0f);
    EXPECT_EQ(fillRect->anchorMax.x, 1.0f);
    slider->setValue(25.0f);
    EXPECT_FLOAT_EQ(rectOf(*fillRect).max.x, -50.0f);
    slider->interactable = false;
    pointer.down({-100, 0});
    EXPECT_FLOAT_EQ(slider->value(), 25.0f) << "a slider that is not interactable stays";
}

TEST_F(Panel, APressFocusesAnInputFieldForTypingAndAPressElsewhereEndsTheEdit) {
    SceneObject* o = widget(rt.scene(), "Name", canvas, {0, 100}, {300, 40});
    auto* field = o->addComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    pointer.text("lost");  // nothing is focused
    EXPECT_FALSE(pointer.typing());
    pointer.down({0, 100});
    pointer.up({0, 100});
    ASSERT_TRUE(pointer.typing());
    pointer.text("Jo");
    pointer.text("x");
    pointer.backspace();
    pointer.text("e");
    pointer.caret(-1);
    pointer.text("h");
    EXPECT_EQ(field->text(), "Johe");
    pointer.enter();
    EXPECT_FALSE(pointer.typing());
    EXPECT_EQ(ended, std::vector<std::string>{"Johe"});
    pointer.down({0, 100});
    pointer.text("!");
    pointer.down({400, 0});  // elsewhere
    EXPECT_EQ(ended, (std::vector<std::string>{"Johe", "Johe!"}));
    pointer.text("?");
    EXPECT_EQ(field->text(), "Johe!");
}

TEST_F(Panel, ADragThatStartsOnAButtonInAScrollViewScrollsAndDoesNotClick) {
    SceneObject* view = widget(rt.scene(), "View", canvas, {0, 0}, {200, 100});
    SceneObject* strip = widget(rt.scene(), "Strip", view, {200, 0}, {600, 100});  // its left at the view's
    RectTransform* content = strip->getComponent<RectTransform>();
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    view->addComponent<Mask>();
    button({-240, 0}, strip);  // at canvas x -40
    pointer.down({-40, 0});
    pointer.move({-45, 0});  // a small move is still a click
    pointer.up({-45, 0});
    EXPECT_EQ(clicks, 1);
    pointer.down({-40, 0});
    pointer.move({-100, 0});
    pointer.move({-140, 0});
    pointer.up({-140, 0});
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 100.0f);
    pointer.move({0, 0});
    pointer.wheel({0, -1});  // over the view, the wheel scrolls it
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 60.0f);
    pointer.move({0, 300});
    pointer.wheel({0, -1});  // elsewhere, it does not
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 60.0f);
}

}  // namespace
}  // namespace ws
