// What the registration tables add to plain fields: rotations read as content writes them, and
// members that scripts may read but nothing may set.
#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "engine/Transform.h"

namespace ws {
namespace {

// Registers Gate with a writable rotation and a read-only number, then finds each member as a
// FieldInfo and passes values between JSON and the object. read takes JSON into the object and
// reports a refusal through its LoadContext; write gives the member's value back as JSON. Each
// test holds the registry for as long as it uses the FieldInfo pointers found in it.
class Gate : public Behaviour {
public:
    glm::quat facing{1, 0, 0, 0};
    int opened = 3;
};

std::shared_ptr<Registry> gateTypes() {
    auto r = std::make_shared<Registry>();
    r->component<Gate>("Gate").field("facing", &Gate::facing).readOnly<int>("opened", [](const Gate& g) {
        return g.opened;
    });
    return r;
}

TEST(RotationField, ReadsAndWritesEulerDegreesAsTheTransformDoes) {
    auto types = gateTypes();
    const FieldInfo* facing = types->find("Gate")->field("facing");
    struct Case {
        Json value;
        glm::vec3 degrees;
    } cases[] = {{Json::parse("[0, 90, 0]"), {0, 90, 0}},
                 {Json::parse("[30, 45, 10]"), {30, 45, 10}},
                 {Json::parse("[0, 0, 0]"), {0, 0, 0}}};
    for (const Case& c : cases) {
        Gate g;
        LoadContext ctx;
        ctx.registry = types.get();
        ASSERT_TRUE(facing->read(&g, c.value, ctx)) << ctx.error();
        glm::quat expected = eulerToQuat(c.degrees);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(g.facing, expected)), 1.0f, 1e-5f) << c.value.dump();
        Json written = facing->write(&g);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(written[i].get<float>(), c.degrees[i], 1e-3f) << c.value.dump();
    }
    // Too few numbers, an entry that is text, no list at all, and four numbers as a quaternion
    // would have.
    for (const char* bad : {"[0, 90]", "[0, \"up\", 0]", "1", "[0, 0, 0, 1]"}) {
        Gate g;
        LoadContext ctx;
        ctx.field = "Gate.facing";
        EXPECT_FALSE(facing->read(&g, Json::parse(bad), ctx)) << bad;
        EXPECT_NE(ctx.error().find("Gate.facing: expected a rotation [x, y, z] in degrees"),
                  std::string::npos)
            << ctx.error();
        // A refused value leaves the rotation as it was.
        EXPECT_EQ(g.facing, glm::quat(1, 0, 0, 0)) << bad;
    }
}

TEST(ReadOnlyMember, IsReadButNeverSet) {
    auto types = gateTypes();
    const FieldInfo* opened = types->find("Gate")->field("opened");
    Gate g;
    EXPECT_EQ(opened->write(&g), Json(3));
    LoadContext ctx;
    EXPECT_FALSE(opened->read(&g, Json(7), ctx));
    // No field name was set in the context, so Gate.opened comes from the registration.
    EXPECT_EQ(ctx.error(), "expected a member that can be set, found Gate.opened, which is read-only");
    EXPECT_EQ(g.opened, 3);
}

}  // namespace
}  // namespace ws
