// Where widgets stand and which button a click reaches: nested rectangles with pivots and scale,
// the top-most interactable button winning over those under it, and the canvas fitted to windows.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "ui/UiLayout.h"

namespace ws {
namespace {

SceneObject* widget(Scene& scene, const char* name, SceneObject* parent, glm::vec2 at, glm::vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->transform().setLocalPosition({at, 0.0f});
    o->addComponent<RectTransform>()->sizeDelta = size;
    return o;
}

TEST(UiLayout, RectanglesFollowParentsPivotAndScale) {
    Runtime rt;
    Scene& s = rt.scene();
    SceneObject* canvas = widget(s, "Canvas", nullptr, {0, 0}, {1280, 720});
    SceneObject* panel = widget(s, "Panel", canvas, {100, 50}, {200, 100});
    panel->transform().setLocalScale({2, 2, 1});
    SceneObject* corner = widget(s, "Corner", panel, {10, 0}, {20, 10});
    corner->getComponent<RectTransform>()->pivot = {0, 0};
    UiRect p = rectOf(*panel->getComponent<RectTransform>());
    EXPECT_EQ(p.min, glm::vec2(-100, -50));
    EXPECT_EQ(p.max, glm::vec2(300, 150));
    // The child's offset is scaled with its parent, and its pivot is its bottom-left corner.
    UiRect c = rectOf(*corner->getComponent<RectTransform>());
    EXPECT_EQ(c.min, glm::vec2(120, 50));
    EXPECT_EQ(c.max, glm::vec2(160, 70));
}

TEST(UiLayout, ClickReachesTopMostInteractableButton) {
    Runtime rt;
    Scene& s = rt.scene();
    SceneObject* holder = s.createObject("Game");  // a canvas below an object without a rectangle
    SceneObject* canvas = widget(s, "Canvas", holder, {0, 0}, {1280, 720});
    SceneObject* under = widget(s, "Under", canvas, {0, 0}, {400, 400});
    SceneObject* over = widget(s, "Over", canvas, {0, 0}, {100, 100});
    SceneObject* label = s.createObject("Label", over);  // no rectangle: it fills the button
    Button* a = under->addComponent<Button>();
    Button* b = over->addComponent<Button>();

    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec2 at;
        Button* expected;
    };
    const Case cases[] = {
        {"the later sibling is on top", [] {}, {0, 0}, b},
        {"outside the top one, the one under", [] {}, {150, 0}, a},
        {"outside both", [] {}, {300, 0}, nullptr},
        {"a button that is not interactable lets the click through",
         [&] { b->interactable = false; },
         {0, 0},
         a},
        {"a hidden button too", [&] { b->interactable = true, over->setActive(false); }, {0, 0}, a},
        {"a disabled one too", [&] { over->setActive(true), b->setEnabled(false); }, {0, 0}, a},
        {"nothing under a hidden canvas", [&] { holder->setActive(false); }, {0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(buttonAt(s, c.at), c.expected) << c.what;
    }
    EXPECT_EQ(rectFor(*label), over->getComponent<RectTransform>());
}

TEST(UiLayout, CanvasFitsWindowsWholeAndCentred) {
    struct Case {
        int w, h;
        float scale;
        glm::vec2 offset;
    };
    const Case cases[] = {{1280, 720, 1.0f, {0, 0}},
                          {640, 360, 0.5f, {0, 0}},
                          {1920, 720, 1.0f, {320, 0}},
                          {1280, 1440, 1.0f, {0, 360}}};
    for (const Case& c : cases) {
        CanvasFit fit = CanvasFit::into(c.w, c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(fit.offset, c.offset) << c.w << "x" << c.h;
        // The window's centre is the canvas's origin, and the round trip holds.
        EXPECT_EQ(fit.toCanvas({c.w / 2.0f, c.h / 2.0f}), glm::vec2(0, 0));
        EXPECT_EQ(fit.toWindow(fit.toCanvas({10, 20})), glm::vec2(10, 20));
    }
    EXPECT_EQ(canvasFromScreen({0, 0}), glm::vec2(-640, 360));
}

}  // namespace
}  // namespace ws
