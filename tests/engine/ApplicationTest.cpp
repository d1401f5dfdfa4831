// Links, dates and cultures, input and random numbers.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Application.h"
#include "engine/Calendar.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace ws {
namespace {

TEST(Links, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case, something must follow the "://", and a blank
    // or line break refuses the address wherever it stands.
    const Case cases[] = {
        {"https://example.org/app?id=com.wildshot.game", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"", false},
        {"https://", false},
        {"https://example.org/a b", false},  // a blank would split the address
        {"https://example.org/\n--new-window", false},
        {"-https://example.org", false},  // never taken for an option
        {"; rm -rf /", false},
    };
    for (const Case& c : cases) {
        // A new Application for each case, so the count of opened links is this case's own: 1 or
        // 0.
        Application app;
        // Without this, the message from an earlier refused link would satisfy the check for a
        // later one.
        log::clear();
        EXPECT_EQ(app.openLink(c.url), c.opened) << c.url;
        EXPECT_EQ(app.openedLinks().size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_TRUE(log::contains("Ignored a link")) << c.url;
        }
    }
}

TEST(Cultures, ShortDatesWriteAndReadBack) {
    struct Case {
        const char* culture;
        Date date;
        const char* text;
    };
    // Most rows share 7 March, so they differ only in order, separator and padding: en-US writes
    // no leading zeros, en-GB puts the day first, and invariant is month first with zeros.
    const Case cases[] = {
        {"en-US", {2026, 3, 7}, "3/7/2026"},   {"en-US", {2026, 12, 22}, "12/22/2026"},
        {"en-GB", {2026, 3, 7}, "07/03/2026"}, {"de-DE", {2026, 3, 7}, "07.03.2026"},
        {"ja-JP", {2026, 3, 7}, "2026/03/07"}, {"invariant", {2026, 3, 7}, "03/07/2026"},
    };
    for (const Case& c : cases) {
        auto culture = Culture::named(c.culture);
        // An ASSERT because the result is dereferenced below, and an unknown culture yields an
        // empty one, as the last check shows with "xx-XX".
        ASSERT_TRUE(culture) << c.culture;
        EXPECT_EQ(culture->shortDate(c.date), c.text) << c.culture;
        // Reading back the expected text catches a culture that writes one order and reads
        // another.
        auto back = culture->parseShortDate(c.text);
        ASSERT_TRUE(back) << c.culture;
        EXPECT_EQ(*back, c.date) << c.culture;
    }
    EXPECT_FALSE(Culture::named("xx-XX"));
}

TEST(Cultures, TextThatIsNotAShortDateDoesNotParse) {
    auto us = *Culture::named("en-US");
    // In turn: empty, no date at all, a thirteenth month, a day February lacks, a year of two
    // digits, trailing text, and another culture's separator.
    for (const char* text : {"", "tomorrow", "13/1/2026", "2/30/2026", "3/7/26", "3/7/2026x", "07.03.2026"})
        EXPECT_FALSE(us.parseShortDate(text)) << text;
    auto de = *Culture::named("de-DE");
    EXPECT_FALSE(de.parseShortDate("3/7/2026"));
}

TEST(Dates, DaysAddAcrossMonthsAndYears) {
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ((Date{2026, 12, 31}.addDays(1)), (Date{2027, 1, 1}));
    // 2028 is a leap year, so a 29 February follows. The next line goes back from 1 March 2026 and
    // lands on the 28th.
    EXPECT_EQ((Date{2028, 2, 28}.addDays(1)), (Date{2028, 2, 29}));
    EXPECT_EQ((Date{2026, 3, 1}.addDays(-1)), (Date{2026, 2, 28}));
    EXPECT_EQ(Date::parseIso("2026-12-22"), (Date{2026, 12, 22}));
    EXPECT_FALSE(Date::parseIso("2026-13-01"));
    Calendar calendar;
    calendar.setToday({2026, 1, 2});
    EXPECT_EQ(calendar.today(), (Date{2026, 1, 2}));
}

// keyDown and keyUp tell of a change and last until endFrame, while key tells whether the key is
// held and outlives it. A release takes effect at once: key is false in the same frame in which
// keyUp is true.
TEST(InputState, PressesAndReleasesHoldForOneFrame) {
    Input input;
    input.press(Key::W);
    EXPECT_TRUE(input.keyDown(Key::W));
    EXPECT_TRUE(input.key(Key::W));
    EXPECT_FLOAT_EQ(input.actionValue(Action::MoveForward), 1.0f);
    input.endFrame();
    EXPECT_FALSE(input.keyDown(Key::W));
    EXPECT_TRUE(input.key(Key::W));
    input.release(Key::W);
    EXPECT_TRUE(input.keyUp(Key::W));
    EXPECT_FALSE(input.key(Key::W));
    input.endFrame();
    EXPECT_FALSE(input.keyUp(Key::W));
    input.setAxis(Axis::MouseX, 3.0f);
    EXPECT_FLOAT_EQ(input.actionValue(Action::LookX), 3.0f);
    input.endFrame();
    EXPECT_FLOAT_EQ(input.axis(Axis::MouseX), 0.0f);  // motion is per frame
}

TEST(InputState, ABindingIsReplacedByTheNewKeyOfItsOwnKindAndDirection) {
    struct Case {
        Action action;
        Key key;
        float sign;
        std::vector<std::optional<Key>> keys;  // the action's keys afterwards, in order
    };
    // rebind replaces the first key of the same kind and sign and leaves the rest: K at -1 takes
    // the place of S but not of Down. With no pad key bound in that direction, PadUp goes to the
    // end. Pointer buttons count with the keyboard, so Pointer2 replaces Space and PadA stays. The
    // empty entry is a binding without a key.
    const Case cases[] = {
        {Action::MoveForward, Key::K, -1.0f, {Key::W, Key::K, Key::Up, Key::Down, std::nullopt}},
        {Action::MoveForward, Key::I, 1.0f, {Key::I, Key::S, Key::Up, Key::Down, std::nullopt}},
        {Action::MoveForward,
         Key::PadUp,
         1.0f,
         {Key::W, Key::S, Key::Up, Key::Down, std::nullopt, Key::PadUp}},
        {Action::Jump, Key::PadY, 1.0f, {Key::Space, Key::PadY}},
        {Action::Jump, Key::Pointer2, 1.0f, {Key::Pointer2, Key::PadA}},
    };
    for (const Case& c : cases) {
        ActionMap map;
        map.rebind(c.action, c.key, c.sign);
        std::vector<std::optional<Key>> keys;
        for (const ActionBinding& b : map.bindings(c.action))
            keys.push_back(b.key);
        EXPECT_EQ(keys, c.keys) << actionName(c.action) << " " << keyName(c.key);
        // Asking for the same kind and direction must now give the new key, so it has to come
        // ahead of others that also match, such as Up after I.
        EXPECT_EQ(map.boundKey(c.action, isPadKey(c.key), c.sign), c.key);
    }
}

TEST(InputState, AConsumedKeyIsSeenByNothingElseNotEvenItsRelease) {
    Input input;
    input.press(Key::Escape);
    // Hides the key itself and the actions bound to it. This lasts beyond endFrame, through the
    // release, and ends with the next press.
    input.consume(Key::Escape);
    EXPECT_FALSE(input.keyDown(Key::Escape));
    EXPECT_FALSE(input.actionDown(Action::Back));
    input.endFrame();
    input.release(Key::Escape);
    EXPECT_FALSE(input.keyUp(Key::Escape));
    EXPECT_FALSE(input.actionUp(Action::Back));
    input.endFrame();
    input.press(Key::Escape);  // the next press counts again
    EXPECT_TRUE(input.actionDown(Action::Back));
}

TEST(InputState, EveryKeyAndAxisNameReadsBackAndOthersAreRefused) {
    // Relies on the key values running from 0 to kKeyCount - 1 without gaps, since each number is
    // cast straight to a Key.
    for (int i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        ASSERT_FALSE(keyName(k).empty()) << i;
        EXPECT_EQ(keyNamed(keyName(k)), k) << keyName(k);
    }
    for (int i = 0; i < kAxisCount; ++i)
        EXPECT_EQ(axisNamed(axisName(static_cast<Axis>(i))), static_cast<Axis>(i));
    for (int i = 0; i < kActionCount; ++i)
        EXPECT_EQ(actionNamed(actionName(static_cast<Action>(i))), static_cast<Action>(i));
    // Names must match exactly: lower case, a trailing blank and a pointer number beyond the known
    // ones are all refused.
    for (const char* unknown : {"Foo", "p", "w", "", "Mouse x", "Pointer3", "Space "})
        EXPECT_FALSE(keyNamed(unknown)) << unknown;
    EXPECT_EQ(keyNamed("1"), Key::Digit1);
    EXPECT_EQ(pointerKey(1), Key::Pointer1);
    EXPECT_FALSE(pointerKey(3));
    Input input;
    EXPECT_FALSE(input.press("Foo"));
    EXPECT_TRUE(input.press("Space"));
    EXPECT_TRUE(input.key(Key::Space));
}

// What the settings panel shows: a name a player reads for every key, no two alike, while scripts and
// the settings file keep the short names.
TEST(InputState, EveryKeyHasItsOwnNameForPlayers) {
    // Holds views and not copies, so the names must outlive the loop. insert reports false in
    // second when an equal name is already there.
    std::set<std::string_view> shown;
    for (int i = 0; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        ASSERT_FALSE(keyDisplayName(k).empty()) << keyName(k);
        EXPECT_TRUE(shown.insert(keyDisplayName(k)).second) << keyDisplayName(k) << " twice";
    }
    const std::pair<Key, std::string_view> cases[] = {
        {Key::Pointer0, "Left mouse button"},
        {Key::Pointer1, "Right mouse button"},
        {Key::PadA, "A button"},
        {Key::Space, "Space"},
        {Key::LeftShift, "Left shift"},
        {Key::Digit1, "1"},
        {Key::PadLeftShoulder, "Left bumper"},
        {Key::PadRightTrigger, "Right trigger"},
        {Key::Up, "Up arrow"},
        {Key::PadUp, "D-pad up"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(keyDisplayName(key), name) << keyName(key);
    // The display name does not replace the short one, which keyNamed still has to read back.
    EXPECT_EQ(keyName(Key::Pointer0), "Pointer0");
}

TEST(InputState, ActionsFollowTheirBindings) {
    struct Case {
        std::vector<Key> held;
        float forward;
        float right;
    };
    // The values fit adding up the held keys first and limiting the sum to -1 to 1 afterwards. W
    // and Up give 2, cut to 1. D, Right and Left give 1 + 1 - 1 = 1, where limiting each direction
    // first would give 0.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::W}, 1, 0},
        {{Key::S}, -1, 0},
        {{Key::W, Key::Up}, 1, 0},  // two keys of one direction do not run faster
        {{Key::W, Key::S}, 0, 0},
        {{Key::A, Key::Down}, -1, -1},
        {{Key::D, Key::Right, Key::Left}, 0, 1},
    };
    for (const Case& c : cases) {
        Input input;
        for (Key k : c.held)
            input.press(k);
        EXPECT_FLOAT_EQ(input.actionValue(Action::MoveForward), c.forward) << c.held.size();
        EXPECT_FLOAT_EQ(input.actionValue(Action::MoveRight), c.right) << c.held.size();
    }
    Input input;
    input.setAxis(Axis::Vertical, 0.5f);
    EXPECT_FLOAT_EQ(input.actionValue(Action::MoveForward), 0.5f);  // a stick adds to the keys
    // Bound again: the old key no longer fires, the new one does.
    input.actions().unbind(Action::Fire);
    input.actions().bind(Action::Fire, {Key::F, std::nullopt, 1.0f});
    input.pressPointer(0);
    EXPECT_FALSE(input.action(Action::Fire));
    input.press(Key::F);
    EXPECT_TRUE(input.actionDown(Action::Fire));
    // With two keys on one action, it is up only when the last one lets go.
    input.actions().bind(Action::Aim, {Key::LeftShift, std::nullopt, 1.0f});
    // Aim keeps its default pointer button beside the added shift key. Both are pressed, and the
    // frame is ended so that only the releases count below.
    input.pressPointer(1);
    input.press(Key::LeftShift);
    input.endFrame();
    input.releasePointer(1);
    EXPECT_FALSE(input.actionUp(Action::Aim));
    EXPECT_TRUE(input.action(Action::Aim));
    input.endFrame();
    input.release(Key::LeftShift);
    EXPECT_TRUE(input.actionUp(Action::Aim));
    input.actions().restoreDefaults();
    // Pointer 0 has been down since before the defaults came back. No new press or frame is
    // needed, so the action follows the current bindings and the keys held now.
    EXPECT_TRUE(input.action(Action::Fire));  // the pointer is still held
}

TEST(RandomNumbers, TheSameSeedRepeatsAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is left out for integers, so this gives 3 to 6. The float range below is
        // allowed to reach its upper bound.
        int x = a.range(3, 7);
        EXPECT_EQ(x, b.range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float f = a.range(-1.0f, 1.0f);
        // The result is thrown away, but the draw keeps b in step with a. Without it the integers
        // would differ from the second round on.
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace ws
