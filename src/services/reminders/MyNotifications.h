// The daily reminder: at most one notification of the game is pending, replaced after every daily
// reward claim with either the text for the day just claimed or one drawn at random.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

namespace ws {

class MyNotifications : public Behaviour {
public:
    bool TestingMode = false;  // one minute ahead instead of one day, to try the reminder out
    std::string GameName;      // the title; the product's name when left empty
    std::vector<std::string> PerDayNotification;  // by day number; an empty text sends nothing
    std::vector<std::string> RandomNotification;

    static MyNotifications* ins(Runtime& rt) { return rt.instances().get<MyNotifications>(); }

    void onStart() override;

    void ResetNotification(int forDay, bool AlreadyCollected);
};

}  // namespace ws
