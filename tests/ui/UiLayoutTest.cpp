// Where widgets stand and which button a click reaches: nested rectangles with pivots and scale,
// the top-most interactable button winning over those under it, a scroll view stretching with the
// window, and the canvas fitted to windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "support/UiWidget.h"
#include "ui/UiLayout.h"

namespace ws {
namespace {

using test::widget;

// A click at a point after a change to the scene, and the button it should reach.
struct ClickCase {
    const char* what;
    // Runs just before the click and is not undone, so each case starts from the scene the cases
    // before it left.
    std::function<void()> change;
    glm::vec2 at;
    // Compared by address; nullptr means that the click must reach no button.
    Button* expected;
};

// Plays the cases in order on one scene. Reordering them or dropping one changes what the later
// ones test, because the changes add up.
void expectClicks(const Scene& s, const std::vector<ClickCase>& cases) {
    for (const ClickCase& c : cases) {
        c.change();
        EXPECT_EQ(buttonAt(s, c.at), c.expected) << c.what;
    }
}

// Checks rectOf through two levels. Canvas coordinates have their origin in the middle and y
// pointing up, so a rectangle's min is its bottom-left corner.
TEST(UiLayout, RectanglesFollowParentsPivotAndScale) {
    Runtime rt;
    Scene& s = rt.scene();
    SceneObject* canvas = widget(s, "Canvas", nullptr, {0, 0}, {1280, 720});
    SceneObject* panel = widget(s, "Panel", canvas, {100, 50}, {200, 100});
    panel->transform().setLocalScale({2, 2, 1});
    SceneObject* corner = widget(s, "Corner", panel, {10, 0}, {20, 10});
    corner->getComponent<RectTransform>()->pivot = {0, 0};
    UiRect p = rectOf(*panel->getComponent<RectTransform>());
    // The scale of 2 makes the 200 by 100 panel 400 by 200 about its centre at (100, 50): x runs
    // from 100 - 200 to 100 + 200, y from 50 - 100 to 50 + 100.
    EXPECT_EQ(p.min, glm::vec2(-100, -50));
    EXPECT_EQ(p.max, glm::vec2(300, 150));
    // The child's offset is scaled with its parent, and its pivot is its bottom-left corner.
    UiRect c = rectOf(*corner->getComponent<RectTransform>());
    // The offset of 10 counts double, so the corner starts at x 100 + 20 = 120, and its 20 by 10
    // size becomes 40 by 20.
    EXPECT_EQ(c.min, glm::vec2(120, 50));
    EXPECT_EQ(c.max, glm::vec2(160, 70));
}

// The larger button reaches 200 from the origin each way and the smaller one 50, so (0, 0) hits
// both, (150, 0) just the larger and (300, 0) neither.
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

    // The changes that take the top button out of play are reversed one at a time: the case that
    // hides it first makes it interactable again, and the one that disables it first shows it
    // again. Each case therefore tests a single reason for the click to fall through.
    expectClicks(
        s, {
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
           });
    // For an object without a RectTransform, rectFor gives the one of the parent, here the
    // button's.
    EXPECT_EQ(rectFor(*label), over->getComponent<RectTransform>());
}

// Moves one panel through a table of anchors and windows. Where the two anchors coincide on an
// axis, sizeDelta is the size itself; where they differ, it is added to the span between them. The
// bar across the top has a sizeDelta of -20 by 40, so in a window 1920 wide it is 1900 across and
// 40 high.
TEST(UiLayout, AnchorsHoldRectanglesToTheirParentsEdgesInEveryWindow) {
    Runtime rt;
    Scene& s = rt.scene();
    // The size of zero is deliberate: with the anchors set below to opposite corners, the canvas
    // takes its whole size from the visible area.
    SceneObject* canvas = widget(s, "Canvas", nullptr, {0, 0}, {0, 0});
    RectTransform* c = canvas->getComponent<RectTransform>();
    c->anchorMin = {0, 0};  // stretched over what the window shows
    c->anchorMax = {1, 1};
    SceneObject* panel = widget(s, "Panel", canvas, {0, 0}, {200, 100});
    RectTransform* p = panel->getComponent<RectTransform>();
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        int windowW, windowH;
        UiRect expected;
    };
    // Expected corners follow from the visible area's edges. At 1280 by 720 the right edge is at
    // 640, so a position of -20 with the pivot on the right puts the panel's right side at 620; at
    // 1920 by 720 the edge is at 960 and that side moves to 940.
    const Case cases[] = {
        {"the default: centred, as ever",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {200, 100},
         1280,
         720,
         {{-90, -50}, {110, 50}}},
        {"centred in a wide window too",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {200, 100},
         2560,
         720,
         {{-90, -50}, {110, 50}}},
        {"top right, in from the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -10},
         {200, 100},
         1280,
         720,
         {{420, 250}, {620, 350}}},
        {"top right holds to the edge of a wide window",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -10},
         {200, 100},
         1920,
         720,
         {{740, 250}, {940, 350}}},
        {"bottom left in a tall window",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {200, 100},
         1280,
         1440,
         {{-640, -720}, {-440, -620}}},
        {"a bar stretched across the top, 40 high",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {-20, 40},
         1920,
         720,
         {{-950, 320}, {950, 360}}},
        {"stretched both ways with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         1280,
         720,
         {{-620, -340}, {620, 340}}},
    };
    for (const Case& k : cases) {
        // Every row sets all five values, so nothing carries over from the row before.
        p->anchorMin = k.anchorMin;
        p->anchorMax = k.anchorMax;
        p->pivot = k.pivot;
        p->sizeDelta = k.size;
        p->setAnchoredPosition(k.position);
        // The area depends on the window, and rectOf needs it here because the stretched canvas
        // has no size of its own.
        UiRect area = canvasArea(k.windowW, k.windowH);
        UiRect r = rectOf(*p, area);
        EXPECT_EQ(r.min, k.expected.min) << k.what;
        EXPECT_EQ(r.max, k.expected.max) << k.what;
        // The layout of the whole scene puts it in the same place.
        std::vector<UiElement> all = layoutUi(s, area);
        // The canvas comes first and the panel second. The assertion ends the test before all[1]
        // could be read out of range.
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1].rect.min, k.expected.min) << k.what;
    }
}

// Checks that a child's anchors refer to the nearest rectangle above it, even with a plain object
// between them, and that clicks use the same placement as rectOf.
TEST(UiLayout, ChildrenFollowTheirParentsAnchorsAndAnchorToTheirParentsSize) {
    Runtime rt;
    Scene& s = rt.scene();
    SceneObject* canvas = widget(s, "Canvas", nullptr, {0, 0}, {1280, 720});
    SceneObject* corner = widget(s, "Corner", canvas, {0, 0}, {200, 100});
    RectTransform* c = corner->getComponent<RectTransform>();
    c->anchorMin = c->anchorMax = c->pivot = {0, 0};       // the canvas's bottom-left corner
    SceneObject* group = s.createObject("Group", corner);  // no rectangle in between
    SceneObject* dot = widget(s, "Dot", group, {0, 0}, {10, 10});
    RectTransform* d = dot->getComponent<RectTransform>();
    d->anchorMin = d->anchorMax = {1, 1};  // the corner panel's top right
    UiRect r = rectOf(*d);
    // The corner panel spans (-640, -360) to (-440, -260). The dot's centre stands on its top
    // right, so its 10 by 10 rectangle reaches 5 to each side of (-440, -260).
    EXPECT_EQ(r.min, glm::vec2(-445, -265));
    EXPECT_EQ(r.max, glm::vec2(-435, -255));
    // A click finds a button where the layout draws it.
    Button* b = dot->addComponent<Button>();
    EXPECT_EQ(buttonAt(s, {-440, -260}), b);
    // No object here was moved from local position zero, so going by transforms alone the dot
    // would lie around the origin.
    EXPECT_EQ(buttonAt(s, {-5, -5}), nullptr) << "not where its transform alone would put it";
    // Left at the middle, a child's anchors stand at its parent's pivot, here the corner's
    // bottom-left, as they always have; set to the middle, they stand at the parent's centre.
    d->anchorMin = d->anchorMax = {0.5f, 0.5f};
    EXPECT_EQ(rectOf(*d).min, glm::vec2(-645, -365));
    d->anchorMin = {0.5f, 0.0f};
    d->anchorMax = {0.5f, 1.0f};
    d->sizeDelta = {10, 0};
    // Stretching in y makes the x anchors of 0.5 count from the panel's centre at -540 and no
    // longer from its pivot at -640. In y, a sizeDelta of 0 leaves the panel's full height, -360
    // to -260.
    EXPECT_EQ(rectOf(*d).min, glm::vec2(-545, -360));
    EXPECT_EQ(rectOf(*d).max, glm::vec2(-535, -260));
}

// The expected widths are the visible canvas width less 180. A window of 1920 by 800 is limited by
// its height, at a scale of 800 / 720, so it shows 1728 canvas units across and the view gets
// 1548.
TEST(UiLayout, AScrollViewThatStretchesWithTheWindowScrollsItsContentToItsOwnEnds) {
    // A level strip: canvas, a row 90 in from either side, its scroll view and viewport filling it,
    // and content 3000 across pivoted at its left edge.
    for (auto [width, height, shown] : {std::tuple{1280, 720, 1100.0f},
                                        {1920, 800, 1548.0f},
                                        {2560, 1080, 1526.6667f},
                                        {1280, 1024, 1100.0f}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Runtime rt;
        Scene& s = rt.scene();
        UiRect area = canvasArea(width, height);
        // rectSize() and the scroll calls below are given no area, so the visible size is also
        // stored in the app, before any of them run.
        rt.app().canvasWidth = area.size().x;
        rt.app().canvasHeight = area.size().y;
        // Sets the anchors and the amount added to the span between them, and returns the
        // rectangle so that the caller can keep it.
        auto stretch = [](SceneObject* o, glm::vec2 from, glm::vec2 to, glm::vec2 add) {
            RectTransform* r = o->getComponent<RectTransform>();
            r->anchorMin = from;
            r->anchorMax = to;
            r->sizeDelta = add;
            return r;
        };
        SceneObject* canvas = widget(s, "Canvas", nullptr, {0, 0}, {0, 0});
        stretch(canvas, {0, 0}, {1, 1}, {0, 0});
        SceneObject* row = widget(s, "Row", canvas, {0, 45}, {0, 0});
        // Both y anchors are 0.5, so 150 is the row's height, while -180 takes 90 off each side of
        // the full width.
        stretch(row, {0, 0.5f}, {1, 0.5f}, {-180, 150});
        SceneObject* strip = widget(s, "Strip", row, {0, 0}, {0, 0});
        stretch(strip, {0, 0}, {1, 1}, {0, 0});
        SceneObject* viewport = widget(s, "Viewport", strip, {0, 0}, {0, 0});
        RectTransform* view = stretch(viewport, {0, 0}, {1, 1}, {0, 0});
        // At -550 the content starts at the left end of a view 1100 wide. In the wider cases that
        // is not the left end, 774 left of the middle for a width of 1548, so the scroll has to
        // move it there.
        SceneObject* content = widget(s, "Content", viewport, {-550, 0}, {3000, 150});
        RectTransform* items = content->getComponent<RectTransform>();
        items->pivot = {0, 0.5f};
        auto* scroll = strip->addComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->movementType = MovementType::Clamped;
        scroll->content = items;
        scroll->viewport = view;

        // The visible widths are not all exact in floating point, such as 1526.6667, hence the
        // tolerance.
        EXPECT_NEAR(view->rectSize().x, shown, 1e-3f);
        UiRect window = rectOf(*view, area);
        EXPECT_NEAR(window.size().x, shown, 1e-3f) << "the layout agrees";
        scroll->setNormalizedPosition({0, 0});
        EXPECT_NEAR(rectOf(*items, area).min.x, window.min.x, 1e-3f) << "the first item at the left end";
        scroll->setNormalizedPosition({1, 0});
        // With a view 1100 wide the content has 3000 - 1100 = 1900 to travel, which leaves its
        // right edge on the view's right edge.
        EXPECT_NEAR(rectOf(*items, area).max.x, window.max.x, 1e-3f) << "the last item at the right end";
        EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-5f);
    }
}

// The item spans y 10 to 70 and the view ends at y 50, so a click at (0, 60) is on the button but
// outside the view, and one at (0, 30) is inside both.
TEST(UiLayout, MasksClipWhatIsBelowThemForClicksToo) {
    Runtime rt;
    Scene& s = rt.scene();
    SceneObject* canvas = widget(s, "Canvas", nullptr, {0, 0}, {1280, 720});
    SceneObject* view = widget(s, "View", canvas, {0, 0}, {100, 100});
    SceneObject* inner = widget(s, "Inner", view, {0, 0}, {60, 300});
    SceneObject* item = widget(s, "Item", inner, {0, 40}, {60, 60});  // half out of the view
    Button* b = item->addComponent<Button>();
    // The mask added in the second case stays on until the fourth swaps it for a RectClip. The
    // last case turns that off too, which leaves the inner mask alone; it reaches up to y 150 and
    // lets (0, 60) through.
    expectClicks(
        s, {
               {"without a mask the whole button takes clicks", [] {}, {0, 60}, b},
               {"a mask hides the part outside it", [&] { view->addComponent<Mask>(); }, {0, 60}, nullptr},
               {"the part inside still takes them", [] {}, {0, 30}, b},
               {"a clip does as a mask",
                [&] { view->getComponent<Mask>()->setEnabled(false), view->addComponent<RectClip>(); },
                {0, 60},
                nullptr},
               {"an inner mask meets the outer one", [&] { inner->addComponent<Mask>(); }, {25, 30}, b},
               {"a disabled clip clips nothing above the inner mask",
                [&] { view->getComponent<RectClip>()->setEnabled(false); },
                {0, 60},
                b},
           });
    std::vector<UiElement> all = layoutUi(s);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(all[1].clipped) << "a mask does not clip itself";
    EXPECT_TRUE(all[3].clipped);
    // With both clips of the view disabled by now, the item's clip is the inner rectangle, 60 by
    // 300 about the origin.
    EXPECT_EQ(all[3].clip.min, glm::vec2(-30, -150));
    EXPECT_EQ(all[3].clip.max, glm::vec2(30, 150));
}

// The scale is the smaller of width / 1280 and height / 720, and the offset is half of what
// remains: 1920 by 720 gives scale 1 and (1920 - 1280) / 2 = 320 at the left.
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
        // In the 1920 by 720 window, (10, 20) lies left of the fitted canvas, at (-950, 340) in
        // canvas units, so the round trip covers points in the margin too.
        EXPECT_EQ(fit.toWindow(fit.toCanvas({10, 20})), glm::vec2(10, 20));
        // What the window shows of the canvas reaches its edges.
        UiRect area = canvasArea(c.w, c.h);
        // Window y runs down and canvas y runs up, so the window's top-left corner pairs the
        // area's min x with its max y.
        EXPECT_EQ(fit.toWindow({area.min.x, area.max.y}), glm::vec2(0, 0));
        EXPECT_EQ(fit.toWindow({area.max.x, area.min.y}), glm::vec2(c.w, c.h));
    }
    // Screen (0, 0) is the top-left corner of the 1280 by 720 canvas, half its width left of the
    // origin and half its height above.
    EXPECT_EQ(canvasFromScreen({0, 0}), glm::vec2(-640, 360));
}

}  // namespace
}  // namespace ws
