// The content loader: building scenes and templates, and one clear line for each kind of bad file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/ParsedFiles.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneLoad.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Tests for loading scenes, templates and the asset catalogue from JSON files. The fixture writes
// a small set of files that load without error into a temporary folder, and each test adds or
// damages files there before or after it makes a runtime. Results are read from the built scene,
// from the log or error lists, and from a journal in which the test behaviours note their wake,
// enable, update, disable and destroy. The journal and the log are shared by all runtimes, so
// tests clear them just before the step they check.
struct Badge : Asset {
    static constexpr const char* kKind = "badges";
    int points = 0;
};

// Has one field for each kind of value the loader tests need beyond the shared test types: a
// catalogue asset looked up by name, a list whose elements are checked one by one, and a vector.
class Wearer : public Behaviour {
public:
    std::shared_ptr<Badge> badge;
    std::vector<int> numbers;
    glm::vec3 offset{0.0f};
};

// A behaviour that cannot do without its post: a content error when it is left empty.
class Leash : public Behaviour {
public:
    Ref<SceneObject> post;
};

// Builds the set of types the loader knows in these tests: the shared test types plus Wearer,
// Leash and the "badges" catalogue. The names given here are the ones the JSON uses and the error
// messages repeat, such as "Wearer.badge".
std::shared_ptr<const Registry> contentTestTypes() {
    auto types = std::make_shared<Registry>();
    Registry& r = *types;
    test::registerTestTypes(r);
    r.component<Wearer>("Wearer")
        .field("badge", &Wearer::badge)
        .field("numbers", &Wearer::numbers)
        .field("offset", &Wearer::offset);
    // Being required is a mark on the field, checked after loading, so a component entry may leave
    // the post out as long as something else fills it in.
    r.component<Leash>("Leash").field("post", &Leash::post).required();
    r.assetKind("badges", [](const Json& entry, LoadContext& ctx) -> std::shared_ptr<Asset> {
        auto b = std::make_shared<Badge>();
        // Points may be left out, as in "tin", and stay 0. If they are there but cannot be read,
        // the codec has reported why through the context, and the null return rejects the asset.
        if (entry.contains("points") && !Codec<int>::read(b->points, entry["points"], ctx)) return nullptr;
        return b;
    });
    return types;
}

class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives a single test, so lines from an earlier one would otherwise show up
        // here.
        test::journal().clear();
        dir.write("build.json", R"({"scenes": ["First", "Second"]})");
        dir.write("assets.json", R"({"badges": {"gold": {"points": 3}, "tin": {}}})");
        dir.write("templates/Deer.json",
                  R"({"name": "Deer", "components": [{"type": "Recorder", "label": "deer"}],
            "children": [{"name": "Head", "id": "head", "components": [{"type": "Quiet", "other": "#head"}]}]})");
        // "Pointer" comes before "Level" yet refers into it, so references can only be resolved
        // once all objects exist. "Stag" is a copy of the Deer template that repeats its Recorder
        // with a new label and switches off the copy's Head by an override.
        dir.write("scenes/First.json", R"({"objects": [
            {"name": "Keeper", "id": "keeper", "components": [{"type": "Recorder", "label": "keeper"}]},
            {"name": "Pointer", "components": [{"type": "Quiet", "other": "#level/Stag/Head",
                                                "recorder": "#level/Stag"}]},
            {"name": "Level", "id": "level", "position": [1, 2, 3], "rotation": [0, 90, 0],
             "components": [{"type": "Quiet", "label": "level", "other": "#keeper", "recorder": "#keeper"},
                            {"type": "Wearer", "badge": "gold", "numbers": [1, 2], "offset": [0, 1, 0]}],
             "children": [{"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "hidden"}]},
                          {"template": "Deer", "name": "Stag", "components": [{"type": "Recorder", "label": "stag"}],
                           "overrides": {"Head": {"active": false}}}]}]})");
        dir.write(
            "scenes/Second.json",
            R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder", "label": "fresh"}]}]})");
    }
    // Files such as the build order, the catalogue and the templates are read when the runtime is
    // made, so a test has to write its changes to them before calling this.
    Runtime make() { return Runtime(RuntimeOptions{dir.path(), {}, 1, contentTestTypes()}); }
    // Writes the text as the scene "Bad", checks that loading it fails, and returns the last line
    // logged, or an empty text if there was none. The log is cleared after the runtime is made, so
    // the line can only come from the load.
    std::string errorOf(const std::string& scene) {
        dir.write("scenes/Bad.json", scene);
        Runtime rt = make();
        log::clear();
        EXPECT_FALSE(rt.loadSceneNow("Bad"));
        return log::lines().empty() ? "" : log::lines().back();
    }
    test::TempDir dir;
};

TEST_F(ContentFiles, BuildsObjectsComponentsReferencesAndTemplates) {
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, contentTestTypes()});
    ASSERT_TRUE(rt.loadSceneNow("First"));
    Scene& s = rt.scene();
    SceneObject* level = s.byId("level");
    ASSERT_NE(level, nullptr);
    // Position comes from the scene's list [1, 2, 3], so y is 2. Comparing with a tolerance allows
    // for rounding, above all in the angle, which is turned into a rotation and back.
    EXPECT_NEAR(level->transform().position().y, 2.0f, 1e-5);
    EXPECT_NEAR(level->transform().eulerAngles().y, 90.0f, 1e-3);
    auto* quiet = level->getComponent<test::Quiet>();
    EXPECT_EQ(quiet->other.get(), s.byId("keeper"));
    // The same "#keeper" gives the object for one field and its Recorder component for the other:
    // the type of the field decides what the id stands for.
    EXPECT_EQ(quiet->recorder.get(), s.byId("keeper")->getComponent<test::Recorder>());
    auto* wearer = level->getComponent<Wearer>();
    ASSERT_TRUE(wearer->badge);
    EXPECT_EQ(wearer->badge->points, 3);
    EXPECT_EQ(wearer->numbers, (std::vector<int>{1, 2}));
    // The template's own entry of a type is changed by the instance, not doubled.
    SceneObject* stag = s.find("Level/Stag");
    ASSERT_NE(stag, nullptr);
    // The template and the instance both list a Recorder. Two here would mean that the instance's
    // entry was added next to the template's and not merged into it.
    EXPECT_EQ(stag->getComponents<test::Recorder>().size(), 1u);
    EXPECT_EQ(stag->getComponent<test::Recorder>()->label, "stag");
    SceneObject* head = s.find("Level/Stag/Head");
    // The override is keyed by the child's path below the template's root, "Head", and it changes
    // this copy only.
    EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(head->getComponent<test::Quiet>()->other.get(), head);  // template ids are its own
    // A path below an id reaches inside a template's copy.
    auto* pointer = s.find("Pointer")->getComponent<test::Quiet>();
    // "#level/Stag/Head" starts at the scene id "level" and goes down by object names, which is
    // how a scene reaches an object whose own id is private to a template.
    EXPECT_EQ(pointer->other.get(), head);
    EXPECT_EQ(pointer->recorder.get(), stag->getComponent<test::Recorder>());
    // Woken and enabled when the build closed: the inactive one did not wake.
    auto& j = test::journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "keeper.wake"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "hidden.wake"), j.end());
}

TEST_F(ContentFiles, EachBadFileGivesOneLineNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string scene;
        // The text the logged line must begin with. It holds the file, then the object's path such
        // as "A/B", then the component and field where there is one, then what was expected and
        // what was found.
        std::string message;
    };
    const std::string file = (dir.path() / "scenes" / "Bad.json").string();
    const Case cases[] = {
        {"malformed JSON", R"({"objects": [ {"name": "A", }]})",
         file + ": expected well-formed JSON, found a syntax error"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         file + ": A: expected a registered component type, found \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "nope": 1}]}]})",
         file + ": A: Recorder.nope: expected a field of Recorder, found \"nope\""},
        {"wrong value type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "label": 5}]}]}]})",
         file + ": A/B: Recorder.label: expected a text, found 5"},
        {"missing id",
         R"({"objects": [{"name": "A", "components": [{"type": "Quiet", "other": "#ghost"}]}]})",
         file + ": A: Quiet.other: expected the id of an object in this scene, found #ghost"},
        {"path below an id that holds no such child",
         R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Quiet", "other": "#a/Tail"}]}]})",
         file + ": A: Quiet.other: expected the id of an object in this scene, found #a/Tail"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         file + ": B: expected a unique id, found \"x\" (also the id of A)"},
        {"reference without the component",
         R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Quiet", "recorder": "#a"}]}]})",
         file + ": A: Quiet.recorder: expected \"#id\" of an object with a Recorder component, or null, "
                "found #a (object \"A\" without one)"},
        {"asset not in the catalogue",
         R"({"objects": [{"name": "A", "components": [{"type": "Wearer", "badge": "silver"}]}]})",
         file +
             ": A: Wearer.badge: expected the name of an asset in the catalogue's badges, found \"silver\""},
        {"unknown template", R"({"objects": [{"template": "Moose"}]})",
         file + ": Moose: expected the name of a template in templates/, found \"Moose\""},
        {"unknown object field", R"({"objects": [{"name": "A", "colour": "red"}]})",
         file + ": A: expected an object field (name, id, template, components, children, ...), found "
                "\"colour\""},
        {"wrong list element",
         R"({"objects": [{"name": "A", "components": [{"type": "Wearer", "numbers": [1, "two"]}]}]})",
         file + ": A: Wearer.numbers[1]: expected an integer, found \"two\""},
        {"number too large for a double", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         file + ": expected well-formed JSON, found a number too large for a double (number overflow parsing "
                "'1e999')"},
        {"nesting past the limit",
         R"({"objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         file + ": expected at most 256 nested lists and records, found more at line 1"},
        {"name past the limit", R"({"objects": [{"name": ")" + std::string(1025, 'n') + R"("}]})",
         file + ": name: expected a name of at most 1024 bytes, found one of 1025 bytes"},
    };
    for (const Case& c : cases) {
        std::string line = errorOf(c.scene);
        // Only the beginning is compared, cut to the length of the expected message, so a case
        // need not spell out details that may follow, such as those of the JSON parser. An empty
        // line, when nothing was logged, still fails.
        EXPECT_EQ(line.substr(0, c.message.size()), c.message) << c.what;
    }
}

// A scene may fill in a template's component; an empty required field is reported once, in the file
// that set the component last.
TEST_F(ContentFiles, RequiredFieldLeftEmptyIsNamedWhereItWasLastSet) {
    // The template leaves its required post empty. That alone is not yet a problem, because a
    // scene using the template may fill it in, as the last case does.
    dir.write("templates/Dog.json", R"({"name": "Dog", "components": [{"type": "Leash"}]})");
    struct Case {
        std::string what;
        std::string scene;
        // Empty when nothing should be reported. In the second case the scene lists the Leash
        // again without a post, so the one line names the scene file and no longer the template.
        std::vector<std::string> problems;  // the lines about the leash, each ending at its field
    };
    const std::string templateFile = (dir.path() / "templates" / "Dog.json").string();
    const std::string sceneFile = (dir.path() / "scenes" / "Bad.json").string();
    const Case cases[] = {
        {"left empty in the template",
         R"({"objects": [{"template": "Dog"}]})",
         {templateFile + ": Dog: Leash.post"}},
        {"listed again in the scene, still empty",
         R"({"objects": [{"template": "Dog", "components": [{"type": "Leash"}]}]})",
         {sceneFile + ": Dog: Leash.post"}},
        {"filled in by the scene",
         R"({"objects": [{"name": "Post", "id": "p"},
                         {"template": "Dog", "components": [{"type": "Leash", "post": "#p"}]}]})",
         {}},
    };
    for (const Case& c : cases) {
        dir.write("scenes/Bad.json", c.scene);
        Runtime rt = make();
        std::vector<std::string> leash;
        // Validation covers the whole folder and also reports things that don't matter here, such
        // as "Bad" not being listed in build.json. Only lines about the leash are kept, cut after
        // the field name so that the wording behind it can change.
        for (const std::string& line : rt.content().validate())
            if (size_t at = line.find("Leash.post"); at != std::string::npos)
                leash.push_back(line.substr(0, at + std::string("Leash.post").size()));
        EXPECT_EQ(leash, c.problems) << c.what;
    }
}

TEST_F(ContentFiles, TemplateThatIncludesItselfIsRejected) {
    dir.write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Knot"}]})");
    dir.write("templates/Knot.json", R"({"name": "Knot", "children": [{"template": "Loop"}]})");
    std::string line = errorOf(R"({"objects": [{"template": "Loop"}]})");
    // The file named is Knot.json and not Loop.json: the scene opens Loop, Loop opens Knot, and
    // the entry in Knot is the one that closes the circle.
    EXPECT_NE(line.find("templates/Knot.json"), std::string::npos) << line;
    EXPECT_NE(line.find("expected a template that does not include itself, found Loop -> Knot -> Loop"),
              std::string::npos)
        << line;
}

TEST_F(ContentFiles, ValidateReportsEveryBadFileAndNothingForGoodOnes) {
    // The untouched fixture has to give no problems at all, otherwise the exact count further down
    // would mean nothing.
    Runtime good = make();
    EXPECT_TRUE(good.content().validate().empty());
    dir.write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    dir.write("templates/Bad.json", R"({"name": "Bad", "layer": 40})");
    dir.write("assets.json", R"({"badges": {"gold": {"points": 3}, "lead": {"points": "many"}}})");
    // A new runtime is needed because the first one has already read the old catalogue and
    // templates.
    Runtime bad = make();
    test::journal().clear();
    std::vector<std::string> problems = bad.content().validate();
    // Three bad files give four lines, since Broken.json has two separate faults: it is not in the
    // build order, and it uses an unknown component. The checks below also fix the order:
    // catalogue first, then scenes, then templates.
    ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("assets.json: badges/lead: expected an integer, found \"many\""),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("Broken.json: expected the scene to be listed in build.json"),
              std::string::npos)
        << problems[1];
    EXPECT_NE(problems[2].find("Broken.json: A: expected a registered component type"), std::string::npos)
        << problems[2];
    EXPECT_NE(problems[3].find("Bad.json: Bad: expected a layer from 0 to 31, found 40"), std::string::npos)
        << problems[3];
    EXPECT_TRUE(test::journal().empty());  // validation wakes nothing
}

// A message quotes the start of a value: a hundred thousand levels deep must not walk them all.
TEST(LoadMessages, ADeepValueIsCutWithoutWalkingItAll) {
    Json deep = Json::parse(std::string(100000, '[') + "1" + std::string(100000, ']'));
    // The result is limited to 60 characters, dots included: 57 brackets and "...". The cut text
    // below counts its opening quote, so 1 + 56 + 3 is 60 again.
    EXPECT_EQ(LoadContext::describe(deep), std::string(57, '[') + "...");
    // A value that fits is written out whole, with no spaces added and the keys and list elements
    // in order.
    EXPECT_EQ(LoadContext::describe(Json::parse(R"({"a": [1, 2.5, "x"], "b": null})")),
              R"({"a":[1,2.5,"x"],"b":null})");
    EXPECT_EQ(LoadContext::describe(Json(std::string(100, 'x'))), "\"" + std::string(56, 'x') + "...");
    EXPECT_EQ(LoadContext::describe(Json(nullptr)), "null");
}

// A number too large for a double is one line wherever it stands, never an abort.
TEST_F(ContentFiles, NumbersTooLargeForADoubleAreOneLineInEveryFile) {
    const std::string huge = "number too large for a double (number overflow parsing '1e999')";
    // The number stands under a key of its own, beside a correct list of scenes. The file must
    // still be refused, because the parser fails before anyone looks at which keys are used.
    dir.write("build.json", R"({"scenes": ["First", "Second"], "comment": 1e999})");
    dir.write("templates/Huge.json", R"({"name": "Huge", "position": [1e999, 0, 0]})");
    Runtime rt = make();
    // Both files are read while the runtime is being made, so their errors are already there
    // without loading a scene. The build order's comes before the template's.
    ASSERT_EQ(rt.content().errors().size(), 2u) << ::testing::PrintToString(rt.content().errors());
    EXPECT_NE(rt.content().errors()[0].find("build.json: expected well-formed JSON, found a " + huge),
              std::string::npos)
        << rt.content().errors()[0];
    EXPECT_NE(rt.content().errors()[1].find("Huge.json: expected well-formed JSON, found a " + huge),
              std::string::npos)
        << rt.content().errors()[1];

    dir.write("build.json", R"({"scenes": ["First", "Second"]})");
    // Scene files are read when they are loaded, so this one is met only by the background load
    // below. The runtime itself starts without trouble.
    dir.write("scenes/Second.json", R"({"objects": [{"name": "Fresh", "scale": [1, 1, -1e999]}]})");
    Runtime later = make();
    ASSERT_TRUE(later.loadSceneNow("First"));
    // Makes the next step wait for the load to finish. Without it, the single step below could end
    // before the file has been read.
    later.setWaitForBackgroundLoads(true);
    std::shared_ptr<SceneLoad> load = later.loadSceneAsync("Second");
    // The request is accepted and a handle returned even though the file is bad. The failure shows
    // only in the step, where the load becomes done without a change of scene.
    ASSERT_TRUE(load);
    log::clear();
    later.step(0.016);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(later.scene().name(), "First");  // the failed load leaves the running scene
    EXPECT_TRUE(log::contains("Second.json: expected well-formed JSON, found a number too large"));
}

TEST_F(ContentFiles, SceneChangeDestroysAllButKeptObjectsAndEmptiesRefs) {
    Runtime rt = make();
    ASSERT_TRUE(rt.loadSceneNow("First"));
    Ref<SceneObject> level = rt.scene().byId("level");
    Ref<SceneObject> keeper = rt.scene().byId("keeper");
    // Only the keeper is marked to survive. The level is held by a Ref too, which shows that a Ref
    // does not keep its object alive: it turns empty when the object is destroyed.
    rt.scene().keepAcrossLoads(keeper.get());
    rt.step(0.016);
    // Returns true for a scene that is known and only notes the request. The change itself happens
    // inside the next step.
    ASSERT_TRUE(rt.loadScene("Second"));
    EXPECT_EQ(rt.scene().name(), "First");  // not before the end of the frame
    rt.step(0.016);
    EXPECT_EQ(rt.scene().name(), "Second");
    // The build index is the scene's place in the list of build.json, counted from 0, so "Second"
    // has 1.
    EXPECT_EQ(rt.scene().buildIndex(), 1);
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeper);
    EXPECT_NE(rt.scene().find("Fresh"), nullptr);
    // The ids of the old scene go with it, so no lookup can lead to a destroyed object.
    EXPECT_EQ(rt.scene().byId("level"), nullptr);
    ASSERT_TRUE(rt.loadScene(0));
    rt.step(0.016);
    EXPECT_EQ(rt.scene().name(), "First");
    // A name or an index outside the build order is refused at once, with false, and not at the
    // end of the frame.
    EXPECT_FALSE(rt.loadScene("Nowhere"));
    EXPECT_FALSE(rt.loadScene(7));
}

// A scene that fails to build never touches the running one: its objects, ids and behaviours go
// on, nothing of the old scene is disabled or destroyed, and the failure is one line.
TEST_F(ContentFiles, FailedSceneLoadKeepsTheRunningScene) {
    dir.write("build.json", R"({"scenes": ["First", "Second", "Broken", "Garbled"]})");
    // "Early" is correct and is built before "Late" fails on its label. This covers a load that
    // stops half way, whose finished objects must not turn up in the running scene. Garbled.json
    // fails sooner, while being parsed.
    dir.write("scenes/Broken.json", R"({"objects": [{"name": "Early", "components": [{"type": "Recorder"}]},
        {"name": "Late", "components": [{"type": "Recorder", "label": 7}]}]})");
    dir.write("scenes/Garbled.json", R"({"objects": [)");
    // The three ways to ask for a scene. They learn of a failure at different times, but each has
    // to leave the running scene as it was.
    enum class How { Now, EndOfFrame, Background };
    for (How how : {How::Now, How::EndOfFrame, How::Background})
        for (const char* scene : {"Broken", "Garbled"}) {
            SCOPED_TRACE(std::string(scene) + " loaded the " + std::to_string(static_cast<int>(how)) +
                         ". way");
            Runtime rt = make();
            rt.setWaitForBackgroundLoads(true);
            ASSERT_TRUE(rt.loadSceneNow("First"));
            rt.step(0.016);
            Ref<SceneObject> level = rt.scene().byId("level");
            // Counted before the attempt, so that any object left over from the failed build, or
            // lost from the old scene, changes the number.
            const size_t objects = rt.scene().objects().size();
            // Cleared after the first scene has woken and run a frame, so the lines checked below
            // come only from the failed load and the step after it.
            test::journal().clear();
            log::clear();
            if (how == How::Now) {
                // This way builds at once, so its return value already tells of the failure. The
                // other two accept the request, since the name is in the build order, and fail
                // during the step.
                EXPECT_FALSE(rt.loadSceneNow(scene));
            }
            if (how == How::EndOfFrame) {
                EXPECT_TRUE(rt.loadScene(scene));
            }
            if (how == How::Background) {
                EXPECT_TRUE(rt.loadSceneAsync(scene));
            }
            rt.step(0.016);
            EXPECT_EQ(rt.scene().name(), "First");
            EXPECT_EQ(rt.scene().buildIndex(), 0);
            EXPECT_TRUE(level);
            // The id table is compared as well as the object, because a failed build could leave
            // the objects alone and still replace their ids.
            EXPECT_EQ(rt.scene().byId("level"), level.get());
            EXPECT_EQ(rt.scene().objects().size(), objects);
            EXPECT_EQ(rt.scene().find("Early"), nullptr);
            EXPECT_EQ(log::lines().size(), 1u);
            // Each line must end in ".update", which is 7 characters long. A wake, disable or
            // destroy would show that the failed load had reached the behaviours.
            for (const std::string& line : test::journal())
                EXPECT_EQ(line.find(".update"), line.size() - 7) << "only updates, found " << line;
            EXPECT_EQ(rt.scene().byId("level")->getComponent<test::Quiet>()->other.get(),
                      rt.scene().byId("keeper"));
        }
}

// The old scene's hooks run before the new scene wakes, so a behaviour of the new scene never meets
// the old one, though the new scene was built first.
TEST_F(ContentFiles, OldSceneGoesBeforeTheNewOneWakes) {
    Runtime rt = make();
    ASSERT_TRUE(rt.loadSceneNow("First"));
    rt.step(0.016);
    test::journal().clear();
    ASSERT_TRUE(rt.loadSceneNow("Second"));
    const auto& j = test::journal();
    // Gives the position of a line in the journal, or the journal's size if it is missing.
    auto at = [&](const std::string& line) { return std::find(j.begin(), j.end(), line) - j.begin(); };
    // Both lines must exist before their order is compared. A missing "fresh.wake" would get the
    // highest position, and the comparisons below would pass without it ever having woken.
    ASSERT_NE(at("keeper.destroy"), static_cast<long>(j.size()));
    ASSERT_NE(at("fresh.wake"), static_cast<long>(j.size()));
    EXPECT_LT(at("keeper.disable"), at("fresh.wake"));
    EXPECT_LT(at("keeper.destroy"), at("fresh.wake"));
    EXPECT_LT(at("fresh.wake"), at("fresh.enable"));
}

TEST_F(ContentFiles, BackgroundLoadSwitchesOnTheMainThreadWhenReady) {
    Runtime rt = make();
    ASSERT_TRUE(rt.loadSceneNow("First"));
    std::shared_ptr<SceneLoad> load = rt.loadSceneAsync(1);
    ASSERT_TRUE(load);
    // Progress stands at 0.9 as soon as the load is requested and reaches 1.0 only with the
    // switch, so the last tenth is the change of scene itself.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(rt.scene().name(), "First");  // the running scene goes on meanwhile
    // The switch happens inside a step, so the test must go on stepping. The limit of 500 turns a
    // load that never ends into a failed check and not a hang.
    for (int i = 0; i < 500 && !load->isDone(); ++i) {
        rt.step(0.016);
        // Gives the background thread time to work. Steps alone could use up all 500 tries before
        // the file is read.
        if (!load->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(rt.scene().name(), "Second");
}

TEST_F(ContentFiles, BackgroundLoadCanBeWaitedForSoRunsRepeat) {
    Runtime rt = make();
    ASSERT_TRUE(rt.loadSceneNow("First"));
    // With this set, one step is enough however slow the disk is. Without it, the frame in which
    // the scene changes depends on thread timing, and two runs could differ.
    rt.setWaitForBackgroundLoads(true);
    std::shared_ptr<SceneLoad> load = rt.loadSceneAsync("Second");
    ASSERT_TRUE(load);
    rt.step(0.016);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(rt.scene().name(), "Second");
}

// A scene is parsed once and kept; a designer's edit between two loads must still show, even one
// that keeps the file's size and lands within the same tick of the file system's clock, and so must
// an edit that breaks it.
TEST_F(ContentFiles, SceneEditedBetweenLoadsIsReadAgain) {
    Runtime rt = make();
    const std::string second =
        R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder", "label": "fresh"}]}]})";
    // The first load parses the file, so each edit below meets a parse that is already kept.
    ASSERT_TRUE(rt.loadSceneNow("Second"));
    ASSERT_NE(rt.scene().find("Fresh"), nullptr);
    struct Edit {
        const char* from;
        const char* to;
        const char* found;  // the object the next load has, or null when it must fail
    };
    const Edit edits[] = {
        {"Fresh", "Fresher", "Fresher"},  // longer
        {"Fresher", "Stale", "Stale"},    // shorter
        {"Stale", "Stalk", "Stalk"},      // the same size
        {"\"objects\"", "\"objectz\"", nullptr},
    };
    std::string text = second;
    // Taken before the first edit and put back after each one, so the file's time never shows that
    // it has changed.
    auto changed = std::filesystem::last_write_time(dir.path() / "scenes" / "Second.json");
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.to);
        // Edits build on one another, so each "from" has to match what the edit before it left.
        // Only the first match is replaced, which is the object's name: the label "fresh" is in
        // lower case and does not match.
        text.replace(text.find(e.from), std::string(e.from).size(), e.to);
        dir.write("scenes/Second.json", text);
        // File times can be coarse: the edit keeps the time of the file it replaced.
        std::filesystem::last_write_time(dir.path() / "scenes" / "Second.json", changed);
        log::clear();
        // For "Stalk", size and time both equal those of the file before it, so only the content
        // tells the two apart. The last edit is well-formed JSON but misspells the key "objects",
        // and that load has to fail.
        EXPECT_EQ(rt.loadSceneNow("Second"), e.found != nullptr);
        if (e.found) {
            EXPECT_NE(rt.scene().find(e.found), nullptr);
        }
    }
}

// Contents made again on the same folder share their parses; each still reads what the files say
// now: an edited template, a scene broken and mended, a build order that lost a scene.
TEST_F(ContentFiles, ContentsSharingParsesSeeEveryEdit) {
    auto types = contentTestTypes();
    // The store is owned by the test and handed to both contents, so it outlives the first one and
    // carries its parses over to the second.
    auto parsed = std::make_shared<ParsedFiles>();
    // Tells which version of Deer.json a content holds by the name in the template's description.
    // It is false as well when the template is missing.
    auto stagHeld = [&](const Content& content) {
        auto deer = content.findTemplate("Deer");
        return deer && deer->description.value("name", "") == "Stag";
    };
    std::shared_ptr<const Json> original;
    {
        // Fills the shared store with the original files. This content is gone before the files
        // are changed, so nothing but the store and the pointer held by the test links it to the
        // second one.
        Content first(dir.path(), *types, parsed);
        EXPECT_TRUE(first.errors().empty());
        EXPECT_FALSE(stagHeld(first));
        std::string error;
        original = first.readScene("Second", error);
        ASSERT_NE(original, nullptr) << error;
    }
    const std::string originalText =
        R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder", "label": "fresh"}]}]})";
    dir.write("templates/Deer.json", R"({"name": "Stag"})");
    dir.write("scenes/Second.json", R"({"objects": [)");
    dir.write("build.json", R"({"scenes": ["First"]})");
    // Made after the edits, so it has to read the new template and build order although the store
    // still knows the old ones.
    Content second(dir.path(), *types, parsed);
    EXPECT_TRUE(stagHeld(second));
    EXPECT_EQ(second.buildOrder(), std::vector<std::string>{"First"});
    std::string error;
    EXPECT_EQ(second.readScene("Second", error), nullptr);
    EXPECT_NE(error.find("Second.json: expected well-formed JSON"), std::string::npos) << error;
    error.clear();
    // Read again with no change to the file: the failure has to repeat with its message, and must
    // not turn into an older good parse or an empty error.
    EXPECT_EQ(second.readScene("Second", error), nullptr) << "a broken file stays broken";
    EXPECT_NE(error.find("Second.json: expected well-formed JSON"), std::string::npos) << error;
    dir.write("scenes/Second.json", R"({"objects": []})");
    error.clear();
    EXPECT_NE(second.readScene("Second", error), nullptr) << error;
    // Put back as it was, the file is not parsed again.
    dir.write("scenes/Second.json", originalText);
    // This compares the pointers and not the JSON values, so a fresh parse of equal text would
    // fail. The first parse must therefore still be found after the file has been broken, mended
    // and restored.
    EXPECT_EQ(second.readScene("Second", error), original);
}

// An object under several ids is shown by the first in alphabetical order, the same at every run.
TEST_F(ContentFiles, AnObjectUnderSeveralIdsIsShownByTheFirstInOrder) {
    Runtime rt = make();
    ASSERT_TRUE(rt.loadSceneNow("First"));
    Scene& s = rt.scene();
    SceneObject* keeper = s.byId("keeper");
    ASSERT_NE(keeper, nullptr);
    // The keeper already has the id "keeper" from its file, and these are added to it. "alpha" is
    // given third, so a rule of first or last added would give a different answer.
    for (const char* id : {"zebra", "keeper2", "alpha", "mid"})
        s.setId(id, keeper);
    EXPECT_EQ(s.idOf(keeper), "alpha");
    // Showing one id takes nothing from the others, which still lead to the same object.
    EXPECT_EQ(s.byId("mid"), keeper);
}

// A scene file that is missing, or a folder in its place, is one line, never a crash or a stale read.
TEST_F(ContentFiles, AMissingSceneFileOrAFolderInItsPlaceIsOneLine) {
    auto types = contentTestTypes();
    // A folder whose name ends like a scene file. On some platforms a folder can be opened like a
    // file and fails only when read, so checking that it opens would not be enough.
    std::filesystem::create_directories(dir.path() / "scenes" / "Folder.json");
    Content content(dir.path(), *types, std::make_shared<ParsedFiles>());
    for (const char* scene : {"Folder", "Missing"}) {
        std::string error;
        EXPECT_EQ(content.readScene(scene, error), nullptr) << scene;
        // Both cases give the same message, so a caller needs no separate handling for a folder.
        EXPECT_NE(error.find("expected a readable file, found none"), std::string::npos) << error;
    }
}

TEST_F(ContentFiles, TemplatesInstantiateAtRunTimeAtAPose) {
    Runtime rt = make();
    ASSERT_TRUE(rt.loadSceneNow("First"));
    auto deer = rt.content().findTemplate("Deer");
    ASSERT_TRUE(deer);
    test::journal().clear();
    SceneObject* copy =
        rt.content().instantiate(*deer, rt.scene(), nullptr, {5, 0, 5}, eulerToQuat({0, 180, 0}));
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().x, 5.0f, 1e-5);
    // The whole list is compared, so the order counts: the root wakes and is enabled before its
    // child wakes. The last line comes from the Quiet on Head.
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"deer.wake", "deer.enable", "q.wake"}));
    // The lookup is checked for null before its object is taken, so a missing child ends in the
    // assertion below and not in a crash.
    SceneObject* head = copy->transform().find("Head") ? &copy->transform().find("Head")->object() : nullptr;
    ASSERT_NE(head, nullptr);
    // The scene already has another Head from the same template, below "Level/Stag". The "#head"
    // of this copy must lead to its own child and not to that one.
    EXPECT_EQ(head->getComponent<test::Quiet>()->other.get(), head);
}

}  // namespace
}  // namespace ws
