// A one-time hint during one mission: some seconds into the scene a panel shows a text and a
// pointing hand; once closed, the hint is remembered on the device and never shown again.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Ui.h"

namespace ws {

// One hint and the mission (0-based) that offers it.
struct extraInfo {
    int levelNo = 0;
    std::string instruction;
    Ref<SceneObject> Hand;
};

class extraInfoInsideGame : public Behaviour {
public:
    std::vector<extraInfo> Info = std::vector<extraInfo>(4);
    Ref<SceneObject> infoPnl;  // with a close control bound to CloseInfo
    Ref<Text> InfoField;
    float waitTime = 10.0f;  // game seconds from the scene's start
    // Position in Info of this mission's hint. The seen flag is keyed by it ("info0", "info1", ...),
    // not by mission or mode, so scenes that list hints at the same positions share the flags.
    int Level = 0;

    void onStart() override;

    void CheckIfInfoAvailable(int no);
    Sequence GiveInfo(int no);
    void CloseInfo();
};

}  // namespace ws
