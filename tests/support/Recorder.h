// Test behaviours that write down every hook they receive, so tests can check the order.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Registry.h"

namespace ws::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Records every lifecycle hook as "NAME.hook".
class Recorder : public Behaviour {
public:
    std::string label = "r";
    int updates = 0;
    int fixedUpdates = 0;

    void onWake() override { journal().push_back(label + ".wake"); }
    void onEnable() override { journal().push_back(label + ".enable"); }
    void onStart() override { journal().push_back(label + ".start"); }
    void onUpdate() override {
        ++updates;
        journal().push_back(label + ".update");
    }
    void onFixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { journal().push_back(label + ".disable"); }
    void onDestroy() override { journal().push_back(label + ".destroy"); }
};

// Has no update of its own: the frame loop must never visit it.
class Quiet : public Behaviour {
public:
    std::string label = "q";
    Ref<SceneObject> other;
    Ref<Recorder> recorder;
    void onWake() override { journal().push_back(label + ".wake"); }
};

inline void registerTestTypes(Registry& r) {
    r.component<Recorder>("Recorder").field("label", &Recorder::label).field("updates", &Recorder::updates);
    r.component<Quiet>("Quiet")
        .field("label", &Quiet::label)
        .field("other", &Quiet::other)
        .field("recorder", &Quiet::recorder);
}

// A registry holding the two, for a runtime of a test.
inline std::shared_ptr<const Registry> testTypes() {
    auto r = std::make_shared<Registry>();
    registerTestTypes(*r);
    return r;
}

}  // namespace ws::test
