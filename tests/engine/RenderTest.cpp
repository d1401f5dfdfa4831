// The render model: a renderer's own copy of its material, the main camera, and materials, sprites
// and textures read from the catalogue.
#include <gtest/gtest.h>

#include "engine/Content.h"
#include "engine/ModelTypes.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Checks a renderer's materials, the choice of camera and the reading of assets.json. The first
// two build objects directly in a Runtime's scene; the catalogue tests write JSON into a temporary
// directory and let Content read it with the types from modelTypes. Content gathers problems in
// errors(), so good input must give an empty list before its assets are looked up, and bad input
// must give one line with the expected ending.
std::shared_ptr<Texture> textureOf(const std::string& name) {
    auto t = std::make_shared<Texture>();
    t->setName(name);
    return t;
}

TEST(Renderers, MaterialIsTheRenderersOwnCopyMadeOnFirstUse) {
    Runtime rt;
    auto skin = std::make_shared<Material>();
    skin->setName("Deer");
    skin->setMainTexture(textureOf("Deer 0"));
    auto* first = rt.scene().createObject("Deer 1")->addComponent<SkinnedMeshRenderer>();
    auto* second = rt.scene().createObject("Deer 2")->addComponent<SkinnedMeshRenderer>();
    first->materials = {skin};
    // Both renderers start with the same material object, so a change made to it through one would
    // show in the other.
    second->materials = {skin};

    std::shared_ptr<Material> own = first->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, skin);
    EXPECT_EQ(own->name(), "Deer (Instance)");
    EXPECT_EQ(own->mainTexture()->name(), "Deer 0");
    // The copy starts with the texture of its source, and from here on the two are changed
    // separately.
    own->setMainTexture(textureOf("Deer 1"));
    own->setShader(Shader::find("Unlit/Texture"));
    EXPECT_EQ(first->material(), own);  // made once
    // The copy has taken the place of the given material in this renderer, so the shared getter
    // returns it too.
    EXPECT_EQ(first->sharedMaterial(), own);
    // Neither the catalogue's material nor the other renderer changed.
    EXPECT_EQ(skin->mainTexture()->name(), "Deer 0");
    EXPECT_EQ(skin->shader().name, "Standard");
    EXPECT_EQ(second->sharedMaterial(), skin);

    // A material given afterwards is shared until asked for again.
    first->setSharedMaterial(skin);
    EXPECT_EQ(first->sharedMaterial(), skin);
    // Giving a material drops the earlier copy, so asking again makes a new one, even though the
    // source is the same.
    EXPECT_NE(first->material(), own);
    // A renderer without materials gives null and does not make an empty one.
    EXPECT_FALSE(rt.scene().createObject("Bare")->addComponent<MeshRenderer>()->material());
}

// The main camera is the first enabled one on an active object tagged "MainCamera"; the world is seen
// through it, or while none is on through the first other camera that is (the bullet camera).
TEST(Cameras, MainIsTheFirstTaggedOneAndTheWorldIsSeenThroughAnyCameraWhileNoneIs) {
    struct Cam {
        const char* tag;
        bool active, enabled;
    };
    // main and seeing are positions in cameras, which is also the order of creation. In the last
    // row main is -1, as the tagged camera's object is inactive, and seeing is 3, as camera 1 is
    // inactive too and camera 2 is disabled.
    struct Case {
        const char* what;
        std::vector<Cam> cameras;
        int main, seeing;  // indices, -1 for none
    } cases[] = {
        {"none", {}, -1, -1},
        {"untagged only", {{"Untagged", true, true}}, -1, 0},
        {"first tagged",
         {{"Untagged", true, true}, {"MainCamera", true, true}, {"MainCamera", true, true}},
         1,
         1},
        {"disabled skipped", {{"MainCamera", true, false}, {"MainCamera", true, true}}, 1, 1},
        {"inactive skipped", {{"MainCamera", false, true}, {"MainCamera", true, true}}, 1, 1},
        {"all off", {{"MainCamera", false, true}, {"MainCamera", true, false}}, -1, -1},
        {"main off, another on",
         {{"MainCamera", false, true},
          {"Untagged", false, true},
          {"Untagged", true, false},
          {"Untagged", true, true}},
         -1,
         3},
    };
    for (const Case& c : cases) {
        // A new Runtime for each row, so no camera of an earlier row can be found.
        Runtime rt;
        std::vector<Camera*> made;
        for (const Cam& cam : c.cameras) {
            SceneObject* o = rt.scene().createObject("Camera");
            o->setTag(cam.tag);
            made.push_back(o->addComponent<Camera>());
            made.back()->setEnabled(cam.enabled);
            o->setActive(cam.active);
        }
        // Turns an expected position into the camera made for it, and -1 into null.
        auto at = [&](int i) { return i < 0 ? nullptr : made[static_cast<size_t>(i)]; };
        EXPECT_EQ(Camera::main(rt.scene()), at(c.main)) << c.what;
        EXPECT_EQ(Camera::seeing(rt.scene()), at(c.seeing)) << c.what;
    }
}

std::shared_ptr<Registry> modelTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    return r;
}

// Loads a catalogue from files in a temporary directory. The build lists no scenes, so a test
// supplies only the assets.
class RenderCatalogue : public ::testing::Test {
protected:
    void SetUp() override { dir.write("build.json", R"({"scenes": []})"); }
    // Each call overwrites assets.json and loads it afresh, so one test can try many inputs in
    // turn. The list is returned by value because the Content ends with the return statement.
    std::vector<std::string> errors(const std::string& assets) {
        dir.write("assets.json", assets);
        return Content(dir.path(), *types).errors();
    }
    std::shared_ptr<Registry> types = modelTypes();
    test::TempDir dir;
};

TEST_F(RenderCatalogue, ReadsMaterialsSpritesTexturesAndMeshes) {
    // Coin and Plain are empty objects on purpose: they show what an entry gets when it names no
    // texture or shader.
    dir.write("assets.json", R"({
        "textures": ["MP5 0", "Bullet"],
        "sprites": {"Coin": {}, "Icon": {"texture": "MP5 0"}},
        "meshes": ["Deer"],
        "materials": {"Gun": {"shader": "Mobile/Bumped Diffuse", "texture": "MP5 0"},
                      "Bar": {"shader": "Unlit/Transparent Colored", "texture": "Bullet", "tiling": [3, 1],
                              "color": [1, 0, 0, 1]},
                      "Plain": {}}})");
    Content content(dir.path(), *types);
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(content.errors().empty()) << content.errors().front();
    const Assets& a = content.assets();
    auto gun = a.find<Material>("Gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->shader().name, "Mobile/Bumped Diffuse");
    EXPECT_EQ(gun->mainTexture()->name(), "MP5 0");
    auto bar = a.find<Material>("Bar");
    // The entry gives only the shader's name; lit and transparent come with the built-in shader of
    // that name.
    EXPECT_FALSE(bar->shader().lit);
    EXPECT_TRUE(bar->shader().transparent);
    EXPECT_EQ(bar->mainTextureScale(), glm::vec2(3, 1));
    EXPECT_EQ(bar->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a.find<Material>("Plain")->shader().name, "Standard");
    EXPECT_FALSE(a.find<Material>("Plain")->mainTexture());
    EXPECT_EQ(a.find<Sprite>("Icon")->texture->name(), "MP5 0");
    EXPECT_FALSE(a.find<Sprite>("Coin")->texture);
    EXPECT_TRUE(a.find<Texture>("Bullet"));
    EXPECT_TRUE(a.find<Mesh>("Deer"));
}

TEST_F(RenderCatalogue, BadMaterialsGiveOneLineNamingTheEntryAndKey) {
    // Each input has a single mistake: an unknown or null name, a list too short, a misspelt key,
    // or a value of the wrong kind.
    struct Case {
        const char* assets;
        const char* line;
    } cases[] = {
        {R"({"materials": {"Fur": {"shader": "Toon"}}})",
         "materials/Fur: shader: expected the name of a built-in shader, found \"Toon\""},
        {R"({"materials": {"Fur": {"shader": null}}})",
         "materials/Fur: shader: expected the name of a built-in shader, found null"},
        {R"({"materials": {"Fur": {"tiling": [1]}}})",
         "materials/Fur: tiling: expected a list of 2 numbers, found [1]"},
        {R"({"materials": {"Fur": {"texure": "Fur"}}})",
         "materials/Fur: expected a key of a material (shader, texture, tiling, offset, color), found "
         "\"texure\""},
        {R"({"materials": {"Fur": {"texture": 3}}})",
         "materials/Fur: texture: expected the name of a texture, found 3"},
        {R"({"materials": {"Fur": "Standard"}})",
         "materials/Fur: expected an object describing a material, found \"Standard\""},
        {R"({"sprites": {"Coin": {"texture": ["a"]}}})",
         "sprites/Coin: texture: expected the name of a texture, found [\"a\"]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = errors(c.assets);
        // Exactly one line, so a mistake does not cause further messages. The test stops here on
        // any other count, which also keeps found[0] below from reading an empty list.
        ASSERT_EQ(found.size(), 1u) << c.assets;
        // Compares only the end, which leaves room for whatever the line says before the entry's
        // name.
        EXPECT_TRUE(found[0].ends_with(c.line)) << found[0];
    }
}

}  // namespace
}  // namespace ws
