// Links, dates and cultures, input and random numbers.
#include <gtest/gtest.h>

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
    const Case cases[] = {
        {"https://example.org/app?id=com.wildshot.game", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"", false},
        {"https://", false},
        {"https://example.org/a b", false},         // a blank would split the address
        {"https://example.org/\n--new-window", false},
        {"-https://example.org", false},             // never taken for an option
        {"; rm -rf /", false},
    };
    for (const Case& c : cases) {
        Application app;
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
    const Case cases[] = {
        {"en-US", {2026, 3, 7}, "3/7/2026"},     {"en-US", {2026, 12, 22}, "12/22/2026"},
        {"en-GB", {2026, 3, 7}, "07/03/2026"},   {"de-DE", {2026, 3, 7}, "07.03.2026"},
        {"ja-JP", {2026, 3, 7}, "2026/03/07"},   {"invariant", {2026, 3, 7}, "03/07/2026"},
    };
    for (const Case& c : cases) {
        auto culture = Culture::named(c.culture);
        ASSERT_TRUE(culture) << c.culture;
        EXPECT_EQ(culture->shortDate(c.date), c.text) << c.culture;
        auto back = culture->parseShortDate(c.text);
        ASSERT_TRUE(back) << c.culture;
        EXPECT_EQ(*back, c.date) << c.culture;
    }
    EXPECT_FALSE(Culture::named("xx-XX"));
}

TEST(Cultures, TextThatIsNotAShortDateDoesNotParse) {
    auto us = *Culture::named("en-US");
    for (const char* text : {"", "tomorrow", "13/1/2026", "2/30/2026", "3/7/26", "3/7/2026x", "07.03.2026"})
        EXPECT_FALSE(us.parseShortDate(text)) << text;
    auto de = *Culture::named("de-DE");
    EXPECT_FALSE(de.parseShortDate("3/7/2026"));
}

TEST(Dates, DaysAddAcrossMonthsAndYears) {
    EXPECT_EQ((Date{2026, 12, 31}.addDays(1)), (Date{2027, 1, 1}));
    EXPECT_EQ((Date{2028, 2, 28}.addDays(1)), (Date{2028, 2, 29}));
    EXPECT_EQ((Date{2026, 3, 1}.addDays(-1)), (Date{2026, 2, 28}));
    EXPECT_EQ(Date::parseIso("2026-12-22"), (Date{2026, 12, 22}));
    EXPECT_FALSE(Date::parseIso("2026-13-01"));
    Calendar calendar;
    calendar.setToday({2026, 1, 2});
    EXPECT_EQ(calendar.today(), (Date{2026, 1, 2}));
}

TEST(InputState, PressesAndReleasesHoldForOneFrame) {
    Input input;
    input.press("W");
    EXPECT_TRUE(input.keyDown("W"));
    EXPECT_TRUE(input.key("W"));
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    input.endFrame();
    EXPECT_FALSE(input.keyDown("W"));
    EXPECT_TRUE(input.key("W"));
    input.release("W");
    EXPECT_TRUE(input.keyUp("W"));
    EXPECT_FALSE(input.key("W"));
    input.endFrame();
    EXPECT_FALSE(input.keyUp("W"));
    input.setAxis("Mouse X", 3.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 3.0f);
    input.endFrame();
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);  // motion is per frame
}

TEST(RandomNumbers, TheSameSeedRepeatsAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        int x = a.range(3, 7);
        EXPECT_EQ(x, b.range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float f = a.range(-1.0f, 1.0f);
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace ws
