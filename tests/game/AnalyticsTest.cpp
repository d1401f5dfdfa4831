// Analytics events: the event names as the reports know them, the start-up dependency check, the
// designer's click triggers and the reporter that outlives its scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "platform/AnalyticsService.h"
#include "services/analytics/AnalyticsBootstrap.h"
#include "services/analytics/AnalyticsEventTrigger.h"
#include "services/analytics/AnalyticsReporter.h"

namespace ws {
namespace {

// Checks which analytics events reach AnalyticsService and when collecting them is switched on.
// Clicks go from a Button through AnalyticsEventTrigger to the AnalyticsReporter, found per
// runtime through Ins(), which logs to the service; tests then read the recorded events. The
// reporter does not exist until makeReporter() brings up its template, and a click before that is
// dropped. The same template starts the dependency check that enables collection, so frames must
// run before its result shows. Tests call clear() just before the action they check, to leave out
// earlier events.
constexpr double kFrame = 1.0 / 60;

// Each test starts in GamePlay, which has no reporter of its own, so a test can choose to run
// without one.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
        analytics = rt->service<AnalyticsService>();
        ASSERT_NE(analytics, nullptr);
    }

    // Brings up a new instance on each call and runs one frame so that it can start. The result is
    // whatever Ins() finds, which may be null, so callers that use it check it first.
    AnalyticsReporter* makeReporter() {
        rt->content().instantiate(*rt->content().findTemplate("AnalyticsReporter"), rt->scene());
        rt->step(kFrame);
        return AnalyticsReporter::Ins(*rt);
    }

    // Gives the names in the order logged and drops the parameters; tests that care about
    // parameters compare whole events.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : analytics->events())
            out.push_back(e.name);
        return out;
    }

    std::unique_ptr<Runtime> rt;
    AnalyticsService* analytics = nullptr;
};

// The formats are uneven and pinned as they are: completing level 4 gives
// "level_complete_level_number4", with no underscore before the number and no mode, while failing
// level 3 in Jungle gives "level_fail_Jungle_level_number_3". Making them uniform would rename
// events that reports already use.
TEST_F(Analytics, EventNamesKeepTheirFormats) {
    AnalyticsReporter* reporter = makeReporter();
    ASSERT_NE(reporter, nullptr);
    // A row holds a call and not just arguments, because the rows use different methods and
    // overloads, such as LogLevelComplete with a number and a mode or with a string.
    struct Case {
        std::function<void(AnalyticsReporter&)> call;
        std::string name;
    };
    const std::vector<Case> cases = {
        {[](AnalyticsReporter& r) { r.LogLevelStart(3, "Jungle"); }, "level_start_3"},
        {[](AnalyticsReporter& r) { r.LogLevelStart(7, "Arctic"); }, "level_start_7"},
        {[](AnalyticsReporter& r) { r.LogLevelComplete(4, "Jungle"); }, "level_complete_level_number4"},
        {[](AnalyticsReporter& r) { r.LogLevelFail(3, "Jungle"); }, "level_fail_Jungle_level_number_3"},
        {[](AnalyticsReporter& r) { r.LogLevelFail(0, "DailyMissions"); },
         "level_fail_DailyMissions_level_number_0"},
        {[](AnalyticsReporter& r) { r.LogLevelStartWithModeName(12, "Arctic"); },
         "level_start_mode_name_Arctic_level_number_12"},
        {[](AnalyticsReporter& r) { r.LogLevelModeSelection("HeliMode"); }, "level_start_mode_name_HeliMode"},
        {[](AnalyticsReporter& r) { r.LogLevelComplete("5"); }, "level_complete_5"},
        {[](AnalyticsReporter& r) { r.LogLevelCompleteWithModeName(2, "TrainingLevels"); },
         "level_complete_TrainingLevels_level_number2"},
        {[](AnalyticsReporter& r) { r.LogLevelFail("9"); }, "level_fail_9"},
        {[](AnalyticsReporter& r) { r.LogAdShowing("Rewarded"); }, "ShowingAd_Rewarded"},
        {[](AnalyticsReporter& r) { r.LogEvent("menu opened"); }, "menu opened"},
    };
    for (const Case& c : cases) {
        analytics->clear();
        c.call(*reporter);
        // Must stop the test when the count is wrong, since the next lines index the first event.
        ASSERT_EQ(analytics->events().size(), 1u) << c.name;
        EXPECT_EQ(analytics->events()[0].name, c.name);
        EXPECT_TRUE(analytics->events()[0].parameters.empty()) << c.name;
    }
}

TEST_F(Analytics, EventWithOneParameter) {
    AnalyticsReporter* reporter = makeReporter();
    analytics->clear();
    // The space in the value has to arrive unchanged.
    reporter->LogEvent("gun_bought", "gun", "MP5 2");
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0], (AnalyticsEvent{"gun_bought", {EventParameter{"gun", "MP5 2"}}}));
}

// The check is asked on the first frame and answered on a later one, so collection must still be
// off after one step and on after two. The uncaught-exception setting follows the same answer.
TEST_F(Analytics, CollectionStartsOnlyWhenTheCheckAnswersOnALaterFrame) {
    EXPECT_FALSE(analytics->collectionEnabled());
    rt->content().instantiate(*rt->content().findTemplate("AnalyticsReporter"), rt->scene());
    rt->step(kFrame);  // the bootstrap starts and asks
    EXPECT_FALSE(analytics->collectionEnabled());
    EXPECT_FALSE(analytics->reportsUncaughtExceptionsAsFatal());
    rt->step(kFrame);
    EXPECT_TRUE(analytics->collectionEnabled());
    EXPECT_TRUE(analytics->reportsUncaughtExceptionsAsFatal());
}

TEST_F(Analytics, FailedCheckLeavesCollectionOffWithOneErrorLine) {
    // The status has to be in place before the bootstrap starts, because that is when it asks.
    analytics->setDependencyStatus(DependencyStatus::Missing);
    log::clear();
    rt->scene().createObject("Boot")->addComponent<AnalyticsBootstrap>();
    // A successful check needs two frames; the third would expose a bootstrap that asks again and
    // logs a second error.
    rt->runFrames(3, kFrame);
    EXPECT_FALSE(analytics->collectionEnabled());
    EXPECT_FALSE(analytics->reportsUncaughtExceptionsAsFatal());
    int errors = 0;
    for (const auto& line : log::lines())
        if (line.find("analytics dependencies") != std::string::npos) {
            ++errors;
            EXPECT_NE(line.find("Missing"), std::string::npos) << line;
        }
    EXPECT_EQ(errors, 1);
}

// With onButtonClick set the listener comes and goes with the object; with it clear the trigger adds
// none, and a click bound to CheckEvent in the scene logs once however often the object was shown.
TEST_F(Analytics, ClickLogsOnceAcrossReactivations) {
    // With the flag set, the object is shown four times in all, once at creation and three times
    // in the loop. If hiding did not remove the listener, one press could log four events. With
    // the flag clear, a listener added by the trigger would log beside the scene binding and give
    // two.
    makeReporter();
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "onButtonClick set" : "onButtonClick clear");
        SceneObject* object = rt->scene().createObject("Btn");
        auto* button = object->addComponent<Button>();
        auto* trigger = object->addComponent<AnalyticsEventTrigger>();
        trigger->onButtonClick = flag;
        trigger->eventName = "btn_clicked";
        rt->step(kFrame);
        if (!flag) {
            // Builds by hand what a scene file would hold: the target object, the component type
            // and the operation looked up by name. It goes into the persistent list, so hiding the
            // object leaves it in place.
            Binding b;
            b.target = object;
            b.type = rt->registry().find("AnalyticsEventTrigger");
            b.op = b.type->operation("CheckEvent");
            button->onClick.persistent.push_back(b);
        }
        for (int i = 0; i < 3; ++i) {
            object->setActive(false);
            rt->step(kFrame);
            object->setActive(true);
            rt->step(kFrame);
        }
        analytics->clear();
        ASSERT_TRUE(button->press());
        EXPECT_EQ(names(), std::vector<std::string>{"btn_clicked"});
        // The second round needs a fresh button, without the first round's trigger still live in
        // the scene.
        rt->scene().destroy(object);
        rt->step(kFrame);
    }
}

// The event name comes from the template, as the test sets none; renaming it in the fixture
// content means changing it here too.
TEST_F(Analytics, TemplateButtonLogsItsEvent) {
    makeReporter();
    SceneObject* object =
        rt->content().instantiate(*rt->content().findTemplate("AnalyticsButton"), rt->scene());
    rt->step(kFrame);
    analytics->clear();
    ASSERT_TRUE(object->getComponent<Button>()->press());
    EXPECT_EQ(names(), std::vector<std::string>{"shop_button_clicked"});
}

TEST_F(Analytics, TriggerWithoutReporterOrButtonLogsNothing) {
    SceneObject* object = rt->scene().createObject("Btn");
    auto* button = object->addComponent<Button>();
    auto* trigger = object->addComponent<AnalyticsEventTrigger>();
    trigger->onButtonClick = true;
    trigger->eventName = "btn_clicked";
    SceneObject* bare = rt->scene().createObject("Bare");
    auto* lonely = bare->addComponent<AnalyticsEventTrigger>();
    lonely->onButtonClick = true;
    lonely->eventName = "never";
    rt->step(kFrame);
    // The rest of this half relies on there being no reporter, so the test stops if the scene
    // already has one.
    ASSERT_FALSE(AnalyticsReporter::Ins(*rt));
    // The trigger finds its button even with no reporter, so the press below does reach it and the
    // event is dropped there.
    EXPECT_EQ(trigger->btnComp.get(), button);
    EXPECT_FALSE(lonely->btnComp);
    ASSERT_TRUE(button->press());
    EXPECT_TRUE(analytics->events().empty());

    // With a reporter present, the trigger without a button must still stay silent: being shown is
    // not a click.
    makeReporter();
    analytics->clear();
    bare->setActive(false);
    bare->setActive(true);
    rt->step(kFrame);
    EXPECT_TRUE(analytics->events().empty());
}

TEST_F(Analytics, ReporterSurvivesASceneLoad) {
    AnalyticsReporter* reporter = makeReporter();
    ASSERT_NE(reporter, nullptr);
    // loadScene() only asks for the change, unlike loadSceneNow(), so frames have to run before
    // the new scene is in place.
    ASSERT_TRUE(rt->loadScene("MainMenu"));
    rt->runFrames(3, kFrame);
    // Comparing addresses shows that the same reporter lived on and was not replaced. It must stop
    // the test on a mismatch, because the old pointer is used on the next line.
    ASSERT_EQ(AnalyticsReporter::Ins(*rt), reporter);
    EXPECT_TRUE(reporter->gameObject().keptAcrossLoads());
    analytics->clear();
    AnalyticsReporter::Ins(*rt)->LogLevelStart(3, "Jungle");
    EXPECT_EQ(names(), std::vector<std::string>{"level_start_3"});
}

}  // namespace
}  // namespace ws
