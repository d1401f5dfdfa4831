// Start-up of the analytics service: once its dependencies check out, crashes are reported as
// fatal and collection is switched on.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class AnalyticsBootstrap : public Behaviour {
public:
    void onStart() override;
};

}  // namespace ws
