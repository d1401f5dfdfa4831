// The widget model: clamped fills and slider values, what a tap does to a button, the scene's and
// the run-time listeners of an event, text limits, scroll views, and widgets loaded from a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "engine/ModelTypes.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Writes down what the widgets' bindings call.
class UiProbe : public Behaviour {
public:
    // Keeps the calls in the order they came, which is what the tests on listener order compare.
    std::vector<std::string> calls;
    void poke() { calls.push_back("poke"); }
    // The number is written as JSON text, so a whole value keeps its decimal: 50 is recorded as
    // "float 50.0".
    void takeFloat(float v) { calls.push_back("float " + Json(v).dump()); }
    void takeText(std::string s) { calls.push_back("text " + s); }
    // Matters for its two parameters alone: no widget event here passes two values, so binding it
    // without args must fail.
    void takeTwo(int, int) {}
};

// Registers the library's own model types and then the probe with the operations that bindings
// name as "UiProbe.poke" and so on. All of it happens before the registry is handed out, as it is
// const from then on.
std::shared_ptr<const Registry> uiTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    r->component<UiProbe>("UiProbe")
        .op("poke", &UiProbe::poke)
        .op("takeFloat", &UiProbe::takeFloat)
        .op("takeText", &UiProbe::takeText)
        .op("takeTwo", &UiProbe::takeTwo);
    return r;
}

// Gives each test a runtime that knows the probe's type and a scene holding one probe. Tests
// attach bindings to a widget's event with bind, act on the widget, and read from the probe what
// was called. The probe is shared within a test, so its calls are cleared between phases.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = rt.scene().createObject("Probe");
        // Bindings refer to their target as "#probe", so the object needs this id before bind is
        // used.
        rt.scene().setId("probe", o);
        probe = o->addComponent<UiProbe>();
    }
    // Reads an event's bindings as the loader does.
    template <class Event>
    bool bind(Event& event, const char* json, std::string* error = nullptr) {
        // The context is tied to this scene, so ids in the JSON are looked up among its objects.
        LoadContext ctx = LoadContext::forScene(rt.scene(), "");
        bool ok = Codec<Event>::read(event, Json::parse(json), ctx);
        // The context ends with this call, so its error text has to be copied out for the caller
        // here.
        if (error) *error = ctx.error();
        return ok;
    }
    Runtime rt{RuntimeOptions{.types = uiTypes()}};
    UiProbe* probe = nullptr;
};

TEST(Image, FillIsClampedIntoZeroToOne) {
    struct Case {
        // Every comparison with NaN is false, so it would slip through a plain clamp by
        // comparison. The last row demands zero for it.
        float set, expected;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {NAN, 0.0f}};
    Runtime rt;
    auto* image = rt.scene().createObject("Bar")->addComponent<Image>();
    for (const Case& c : cases) {
        image->setFillAmount(c.set);
        // Exact equality is fine here, as each expected value has an exact binary form.
        EXPECT_EQ(image->fillAmount(), c.expected) << c.set;
    }
}

TEST_F(Widgets, ButtonPressIsRefusedWhenNotInteractableHiddenOrDisabled) {
    struct Case {
        // Each row after the first switches off one condition and leaves the others on, so a
        // refusal can be put down to that condition.
        const char* what;
        bool interactable, active, parentActive, enabled, pressed;
    } cases[] = {
        {"usable", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"object hidden", true, false, true, true, false},
        {"parent hidden", true, true, false, true, false},
        {"component disabled", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SceneObject* panel = rt.scene().createObject("Panel");
        SceneObject* o = rt.scene().createObject("Go", panel);
        auto* button = o->addComponent<Button>();
        ASSERT_TRUE(bind(button->onClick, R"([{"target": "#probe", "call": "UiProbe.poke"}])"));
        // The run-time listener and the scene binding are counted apart, so a press that reached
        // only one of them would fail.
        int heard = 0;
        button->onClick.addListener([&] { ++heard; });
        button->interactable = c.interactable;
        o->setActive(c.active);
        panel->setActive(c.parentActive);
        button->setEnabled(c.enabled);
        // One probe serves all the rows, so the calls of the row before are dropped.
        probe->calls.clear();
        EXPECT_EQ(button->press(), c.pressed) << c.what;
        EXPECT_EQ(heard, c.pressed ? 1 : 0) << c.what;
        EXPECT_EQ(probe->calls.size(), c.pressed ? 1u : 0u) << c.what;
    }
}

TEST_F(Widgets, SceneBindingsRunFirstAndOnlyRunTimeListenersAreRemoved) {
    UiEvent<> click;
    ASSERT_TRUE(bind(click, R"([{"target": "#probe", "call": "UiProbe.poke"}])"));
    // The number returned is the only handle for taking this listener off again; "b" is added
    // without keeping one.
    int a = click.addListener([&] { probe->calls.push_back("a"); });
    click.addListener([&] { probe->calls.push_back("b"); });
    click.invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"poke", "a", "b"}));
    probe->calls.clear();
    click.removeListener(a);
    click.invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"poke", "b"}));
    probe->calls.clear();
    // Only "a" and "b" came from addListener. The binding read from JSON stays and still answers
    // the next invoke.
    click.removeAllListeners();
    click.invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"poke"}));
}

TEST_F(Widgets, ListenersChangedDuringAnEventCountFromTheNextOne) {
    UiEvent<> click;
    std::vector<std::string> heard;
    // The first listener captures this by reference, before it has a value. It is filled in below,
    // ahead of the first invoke.
    int later = 0;
    bool first = true;
    click.addListener([&] {
        heard.push_back("first");
        // Only the first call edits the listeners. Without this guard the second invoke would add
        // one more "added".
        if (!first) return;
        first = false;
        click.removeListener(later);
        // Adds to the very list that is being called, so invoke has to cope with listeners coming
        // and going under it.
        click.addListener([&] { heard.push_back("added"); });
    });
    later = click.addListener([&] { heard.push_back("later"); });
    click.invoke();
    // The listener removed during the event is still called in it, and the one added is not. Both
    // changes show from the second invoke on.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "later"}));
    heard.clear();
    click.invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Widgets, BindingThatCannotTakeTheEventsValueIsALoadError) {
    Slider* slider = rt.scene().createObject("Zoom")->addComponent<Slider>();
    std::string error;
    // The slider's event carries one value and takeTwo wants two. The mismatch has to come out
    // while the binding is read, not when the slider first moves.
    EXPECT_FALSE(
        bind(slider->onValueChanged, R"([{"target": "#probe", "call": "UiProbe.takeTwo"}])", &error));
    EXPECT_NE(error.find("expected an operation that takes 1 value(s), or args given"), std::string::npos)
        << error;
    // With args of its own, or taking nothing, it is fine.
    EXPECT_TRUE(
        bind(slider->onValueChanged, R"([{"target": "#probe", "call": "UiProbe.takeTwo", "args": [1, 2]},
                                                {"target": "#probe", "call": "UiProbe.poke"}])"));
}

TEST(SceneWidgets, ButtonsShowAndHideObjectsWithoutAComponent) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Menu"]})");
    // The panel starts hidden and has no components. The two buttons reach it by id through a call
    // on the object itself.
    dir.write("scenes/Menu.json", R"({"objects": [
        {"name": "Panel", "id": "panel", "active": false},
        {"name": "Open", "components": [{"type": "Button",
            "onClick": [{"target": "#panel", "call": "GameObject.SetActive", "args": [true]}]}]},
        {"name": "Close", "components": [{"type": "Button",
            "onClick": [{"target": "#panel", "call": "GameObject.SetActive", "args": [false]}]}]}]})");
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, uiTypes()});
    // The last log line is added to the failure message to say why loading failed. The test for an
    // empty log is needed because back() on an empty list is undefined.
    ASSERT_TRUE(rt.loadSceneNow("Menu")) << (log::lines().empty() ? "" : log::lines().back());
    // The panel is found although it is inactive at this point, and the same pointer serves both
    // checks below.
    SceneObject* panel = rt.scene().find("Panel");
    EXPECT_TRUE(rt.scene().find("Open")->getComponent<Button>()->press());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(rt.scene().find("Close")->getComponent<Button>()->press());
    EXPECT_FALSE(panel->activeSelf());
    // Anything but one true or false is a content error.
    dir.write("scenes/Menu.json", R"({"objects": [{"name": "Panel", "id": "panel"},
        {"name": "Open", "components": [{"type": "Button",
            "onClick": [{"target": "#panel", "call": "GameObject.SetActive", "args": ["yes"]}]}]}]})");
    // A second runtime reads the rewritten files, so nothing of the first one's loaded scene can
    // affect the result.
    Runtime bad(RuntimeOptions{dir.path(), {}, 1, uiTypes()});
    // Cleared after the runtime is made and before it loads, so the line looked for below can only
    // come from this load.
    log::clear();
    EXPECT_FALSE(bad.loadSceneNow("Menu"));
    EXPECT_TRUE(log::contains("Button.onClick[0]: expected [true] or [false] for GameObject.SetActive"))
        << log::lines().back();
}

TEST(SliderValue, StaysBetweenItsEndsEitherWayRound) {
    struct Case {
        // The ends may be given the wrong way round. With 60 and 20, a set of 10 stops at 20 and
        // one of 70 at 60. With whole numbers on, 2.6 becomes 3 and 12.4 stops at 10.
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.5f, 0.5f}, {0, 1, false, -1, 0},     {0, 1, false, 2, 1},
        {60, 20, false, 40, 40},   {60, 20, false, 10, 20},  {60, 20, false, 70, 60},
        {0, 10, true, 2.6f, 3},    {0, 10, true, 12.4f, 10}, {0, 1, false, NAN, 0.25f},
    };
    Runtime rt;
    for (const Case& c : cases) {
        auto* s = rt.scene().createObject("S")->addComponent<Slider>();
        // Gives the slider a known value before the case is applied. The NaN row expects exactly
        // this 0.25 back, which shows that NaN is ignored and not turned into an end.
        s->setValue(0.25f);
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setWholeNumbers(c.whole);
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(Widgets, SliderCallsItsBindingWithTheNewValueOnlyWhenItChanges) {
    auto* slider = rt.scene().createObject("Zoom")->addComponent<Slider>();
    ASSERT_TRUE(bind(slider->onValueChanged, R"([{"target": "#probe", "call": "UiProbe.takeFloat"}])"));
    // Of the four changes that follow, two reach the binding. The repeated 0.5 changes nothing,
    // and the 0.75 is set without notice, so the calls seen are 0.5 and then 0.25 from the lowered
    // end.
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    slider->setValueWithoutNotify(0.75f);
    slider->setMaxValue(0.25f);  // the value follows the new end, with the event
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"float 0.5", "float 0.25"}));
    // The refusal applies to slideTo, which reports it by returning false and leaves the value
    // where it was.
    slider->interactable = false;
    EXPECT_FALSE(slider->slideTo(0.0f));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST(InputFieldText, CharacterLimitCountsCharactersNotBytes) {
    struct Case {
        // Zero or less means no limit. In UTF-8 "äöü" takes six bytes, so a limit of 2 keeps two
        // letters in four bytes, and "€" counts as one character though it takes three.
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {3, "abcdef", "abc"}, {0, "abcdef", "abcdef"}, {-1, "abc", "abc"},
        {4, "ab", "ab"},      {2, "äöü", "äö"},        {1, "€x", "€"},
    };
    Runtime rt;
    auto* field = rt.scene().createObject("Name")->addComponent<InputField>();
    for (const Case& c : cases) {
        // The limit is applied when text is set, so it has to be in place before setText.
        field->characterLimit = c.limit;
        field->setText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.limit << " " << c.typed;
    }
}

TEST_F(Widgets, EnteringTextChangesItThenEndsTheEdit) {
    auto* field = rt.scene().createObject("Name")->addComponent<InputField>();
    ASSERT_TRUE(bind(field->onValueChanged, R"([{"target": "#probe", "call": "UiProbe.takeText"}])"));
    field->onEndEdit.addListener([&](const std::string& s) { probe->calls.push_back("end " + s); });
    // Entering the same text twice changes it only once but ends an edit both times, which is why
    // "text Bob" appears once and "end Bob" twice.
    EXPECT_TRUE(field->enter("Bob"));
    EXPECT_TRUE(field->enter("Bob"));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"text Bob", "end Bob", "end Bob"}));
    field->interactable = false;
    EXPECT_FALSE(field->enter("Eve"));
    EXPECT_EQ(field->text(), "Bob");
}

// The caret blinks by real time, so it blinks in a paused game too, and shows again at once when the
// player types or moves it.
TEST(InputFieldText, TheCaretBlinksAndShowsAtOnceWhenTyping) {
    Runtime rt;
    auto* field = rt.scene().createObject("Name")->addComponent<InputField>();
    EXPECT_FALSE(field->caretShown()) << "no caret before the field is focused";
    ASSERT_TRUE(field->focus());
    // With game time stopped, a caret that followed it would never blink, so every change below
    // has to come from real time.
    rt.time().setTimeScale(0.0f);
    const std::function<void()> type = [&] { field->type("a"); };
    const std::function<void()> left = [&] { field->moveCaret(-1); };
    // The rows fit half a second shown and half a second hidden, counted from the focus or from
    // the last typing or caret move. After the typing at 1.8, for example, the caret is still
    // shown at 2.2 and hidden at 2.4.
    const struct {
        double at;  // real seconds since the focus
        std::function<void()> act;
        bool shown;
    } steps[] = {{0.0, nullptr, true},  {0.4, nullptr, true},  {0.6, nullptr, false}, {1.1, nullptr, true},
                 {1.7, nullptr, false}, {1.8, type, true},     {2.2, nullptr, true},  {2.4, nullptr, false},
                 {2.5, left, true},     {3.1, nullptr, false}, {3.6, nullptr, true}};
    double now = 0.0;
    for (const auto& s : steps) {
        // Steps the clock up to the row's time. Repeated additions of 0.1 drift, and without the
        // small margin a sum a hair short of the target would run one step too many.
        for (; now + 1e-9 < s.at; now += 0.1)
            rt.step(0.1);
        // Acts after the clock has arrived and before the check, so a hidden caret must show again
        // without another frame.
        if (s.act) s.act();
        EXPECT_EQ(field->caretShown(), s.shown) << "at " << s.at;
    }
    field->unfocus();
    EXPECT_FALSE(field->caretShown());
}

TEST(InputFieldText, TypingGoesInAtTheCaretWithinTheLimit) {
    Runtime rt;
    SceneObject* o = rt.scene().createObject("Name");
    auto* field = o->addComponent<InputField>();
    auto* shown = rt.scene().createObject("Shown", o)->addComponent<Text>();
    SceneObject* hint = rt.scene().createObject("Hint", o);
    field->textComponent = shown;
    field->placeholder = hint;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    // Must leave no trace, as the steps below start from an empty text with the caret at 0.
    field->type("x");  // not focused: nothing
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(field->focus());
    // The caret is a byte offset while the limit counts characters. "Rö" puts it at 3, because "ö"
    // takes two bytes, and a backspace over that letter moves it from 3 to 1.
    struct Step {
        std::function<void()> act;
        const char* text;
        size_t caret;
    };
    // Each step goes on from the text and caret the last one left, so their order cannot be
    // changed. "Roawn" is full at five characters; after one is taken off the end, typing "xyz"
    // lets in only the "x".
    const Step steps[] = {
        {[&] { field->type("Rö"); }, "Rö", 3},
        {[&] { field->type("wn"); }, "Röwn", 5},
        {[&] { field->moveCaret(-2); }, "Röwn", 3},  // back over "n" and "w"
        {[&] { field->backspace(); }, "Rwn", 1},     // takes the whole "ö"
        {[&] { field->type("oa"); }, "Roawn", 3},
        {[&] { field->type("zz"); }, "Roawn", 3},  // full: nothing goes in, nothing is pushed out
        {[&] { field->moveCaret(9); }, "Roawn", 5},
        {[&] { field->backspace(); }, "Roaw", 4},
        {[&] { field->type("xyz"); }, "Roawx", 5},  // as much as there is room for
        {[&] { field->moveCaret(-9); }, "Roawx", 0},
        {[&] { field->backspace(); }, "Roawx", 0},  // nothing before the caret
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(field->text(), st.text);
        EXPECT_EQ(field->caretPosition(), st.caret) << field->text();
        // The label has to follow the field after every edit, also when the edit changed nothing.
        EXPECT_EQ(shown->text, field->text());
    }
    EXPECT_FALSE(hint->activeSelf());
    // Ends the edit and gives up the focus in one go, so the unfocus that follows finds nothing
    // left to end.
    field->submit();
    EXPECT_FALSE(field->isFocused());
    field->unfocus();  // ended once only
    EXPECT_EQ(ended, std::vector<std::string>{"Roawx"});
    // Also shows that the placeholder follows text set from code, without the field being focused.
    field->setText("");
    EXPECT_TRUE(hint->activeSelf()) << "the placeholder shows while the field is empty";
    field->interactable = false;
    EXPECT_FALSE(field->focus());
}

// A view of 100 by 100 over a strip three times as wide, its left edge at the view's.
struct Strip {
    Runtime rt;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    // The view is 100 wide about its centre, so it spans -50 to 50. The strip lines up with its
    // left edge at x = -50 and with its right edge at x = -250, where -250 + 300 = 50. Those two
    // numbers are the ends that the tests below expect.
    Strip() {
        SceneObject* view = rt.scene().createObject("View");
        view->addComponent<RectTransform>()->sizeDelta = {100, 100};
        SceneObject* strip = rt.scene().createObject("Strip", view);
        content = strip->addComponent<RectTransform>();
        content->sizeDelta = {300, 100};
        // With the pivot on the left edge, the content's x is the place of that edge, which keeps
        // the sums simple.
        content->pivot = {0.0f, 0.5f};
        content->setAnchoredPosition({-50, 0});
        scroll = view->addComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    float x() const { return content->anchoredPosition().x; }
    // Makes a whole drag, from press to release, without running a frame, so x() afterwards shows
    // the drag alone and no springing back.
    void drag(float by) {
        scroll->beginDrag();
        scroll->dragBy({by, 0});
        scroll->endDrag();
    }
};

TEST(ScrollView, DragFollowsThePointerAndHoldsAtItsEnds) {
    struct Case {
        // Starting from -50, a drag of -120 leads to -170. One of -400 would lead to -450 and is
        // stopped at -250 when clamped, while an unrestricted view lets 60 through to 10.
        MovementType movement;
        float drag, x;
    } cases[] = {
        {MovementType::Elastic, -120, -170},  // within the ends the content follows exactly
        {MovementType::Clamped, -400, -250},  // stops at the right end
        {MovementType::Clamped, 60, -50},     // and at the left
        {MovementType::Unrestricted, 60, 10},
    };
    for (const Case& c : cases) {
        // A new strip for each row, so every drag starts from -50.
        Strip s;
        s.scroll->movementType = c.movement;
        s.drag(c.drag);
        EXPECT_NEAR(s.x(), c.x, 1e-3) << c.drag;
    }
    Strip s;
    s.scroll->beginDrag();
    s.scroll->dragBy({0, 80});  // a view that scrolls sideways only ignores the rest
    EXPECT_EQ(s.content->anchoredPosition().y, 0.0f);
}

TEST(ScrollView, ElasticEndGivesLessThanThePointerAndSpringsBack) {
    Strip s;
    s.scroll->beginDrag();
    s.scroll->dragBy({80, 0});
    // Adding 50 turns the position into the distance past the left end, which lies at -50.
    float first = s.x() + 50;  // past the left end
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 40.0f) << "the content gives less than the pointer past an end";
    s.scroll->dragBy({80, 0});
    EXPECT_GT(s.x() + 50, first);
    // The pointer has gone 160 in all, more than the view's width of 100, and the pull past the
    // end must still stay below that width.
    EXPECT_LT(s.x() + 50, 100.0f) << "never a whole view";
    // A frame passes with the drag still held, and the content must not begin to spring back in
    // it.
    s.rt.step(1.0 / 60);
    EXPECT_GT(s.x() + 50, first) << "held while dragged";
    s.scroll->endDrag();
    // One second of frames is enough for the spring to come to rest.
    for (int i = 0; i < 60; ++i)
        s.rt.step(1.0 / 60);
    // The comparison allows only rounding error, so the spring has to finish on the end and not
    // merely come close.
    EXPECT_FLOAT_EQ(s.x(), -50) << "let go, it lands on the end";
    EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().x, 0.0f);
}

TEST(ScrollView, WheelScrollsWithinTheEnds) {
    Strip s;
    // One notch moves the content by 40: from -50 to -90, then ten more are stopped at -250, and
    // two back lead to -170.
    s.scroll->scrollSensitivity = 40;
    // A sideways view takes the wheel's up and down: down brings what is to the right.
    s.scroll->scrollBy({0, -1});
    EXPECT_FLOAT_EQ(s.x(), -90);
    s.scroll->scrollBy({0, -10});
    EXPECT_FLOAT_EQ(s.x(), -250);
    s.scroll->scrollBy({0, 2});
    EXPECT_FLOAT_EQ(s.x(), -170);
}

TEST(ScrollView, NormalizedPositionMovesTheContent) {
    Runtime rt;
    SceneObject* view = rt.scene().createObject("View");
    view->addComponent<RectTransform>()->sizeDelta = {100, 100};
    SceneObject* strip = rt.scene().createObject("Strip", view);
    auto* content = strip->addComponent<RectTransform>();
    content->sizeDelta = {300, 100};
    content->pivot = {0.0f, 0.5f};
    // Built by hand and not with Strip, because here vertical scrolling stays as the component
    // sets it, and the last check asks for the vertical position.
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    // The strip is 200 wider than the view, so a position p puts the content at -50 - 200 * p.
    // That gives -150 for 0.5 and -290 for 1.2, which only the unrestricted view keeps; the
    // clamped one stops at -250 and reads back 1.
    struct Case {
        MovementType movement;
        float set, contentX, reads;
    } cases[] = {
        {MovementType::Elastic, 0.0f, -50, 0.0f},  // left edges together
        {MovementType::Elastic, 0.5f, -150, 0.5f},
        {MovementType::Elastic, 1.0f, -250, 1.0f},  // right edges together
        {MovementType::Unrestricted, 1.2f, -290, 1.2f},
        {MovementType::Clamped, 1.2f, -250, 1.0f},
        {MovementType::Clamped, -0.5f, -50, 0.0f},
    };
    for (const Case& c : cases) {
        scroll->movementType = c.movement;
        scroll->setNormalizedPosition({c.set, 0.0f});
        EXPECT_NEAR(content->anchoredPosition().x, c.contentX, 1e-3) << c.set;
        EXPECT_NEAR(scroll->normalizedPosition().x, c.reads, 1e-5) << c.set;
    }
    // The content is as high as the view: it shows all of itself whatever is asked.
    EXPECT_EQ(scroll->normalizedPosition().y, 0.0f);
}

TEST(SceneWidgets, ValuesFromTheSceneFileFireNoEventsAndStandWhenLoaded) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Menu"]})");
    // Each value here would call the probe if it were set in play. The slider's ends are the wrong
    // way round, the name is longer than its limit, and the scroll position depends on the size of
    // a strip that comes later in the file.
    dir.write("scenes/Menu.json", R"({"objects": [
        {"name": "Probe", "id": "probe", "components": [{"type": "UiProbe"}]},
        {"name": "Zoom", "components": [{"type": "Slider", "minValue": 60, "maxValue": 20, "value": 40,
            "wholeNumbers": true, "onValueChanged": [{"target": "#probe", "call": "UiProbe.takeFloat"}]}]},
        {"name": "Name", "components": [{"type": "InputField", "characterLimit": 2, "text": "Hunter",
            "onValueChanged": [{"target": "#probe", "call": "UiProbe.takeText"}]}]},
        {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
            {"type": "ScrollRect", "content": "#strip", "normalizedPosition": [0.5, 0]}],
         "children": [{"name": "Strip", "id": "strip",
            "components": [{"type": "RectTransform", "sizeDelta": [300, 100], "pivot": [0, 0.5]}]}]}]})");
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, uiTypes()});
    ASSERT_TRUE(rt.loadSceneNow("Menu")) << (log::lines().empty() ? "" : log::lines().back());
    auto* probe = rt.scene().find("Probe")->getComponent<UiProbe>();
    auto* slider = rt.scene().find("Zoom")->getComponent<Slider>();
    // The probe is in the scene and the bindings are good, as the call at the end proves, so the
    // empty list means that loading itself fired nothing.
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_EQ(rt.scene().find("Name")->getComponent<InputField>()->text(), "Hu");
    // Halfway along the 200 of overhang, counted from the left end at -50, is -150.
    EXPECT_NEAR(rt.scene().find("View/Strip")->transform().localPosition().x, -150.0f, 1e-3);
    // Once live, a drag calls the game.
    EXPECT_TRUE(slider->slideTo(50.0f));
    // A single call, with the value as a float even though the slider works in whole numbers.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"float 50.0"}));
}

}  // namespace
}  // namespace ws
