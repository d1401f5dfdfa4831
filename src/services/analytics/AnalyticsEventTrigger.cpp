// The trigger's listener comes and goes with its object. It is added only when onButtonClick is set,
// the same condition under which it is taken away again, so re-activating the object never stacks
// listeners and a click logs its event once.
#include "services/analytics/AnalyticsEventTrigger.h"

#include "engine/Ui.h"
#include "services/analytics/AnalyticsReporter.h"

namespace ws {

void AnalyticsEventTrigger::onWake() {
    btnComp = getComponent<Button>();
}

void AnalyticsEventTrigger::onEnable() {
    if (!btnComp || !onButtonClick) return;
    Ref<AnalyticsEventTrigger> self = this;
    btnComp->onClick.addListener([self] {
        if (self) self->CheckEvent();
    });
}

void AnalyticsEventTrigger::onDisable() {
    if (btnComp && onButtonClick) btnComp->onClick.removeAllListeners();
}

void AnalyticsEventTrigger::CheckEvent() {
    if (AnalyticsReporter* reporter = AnalyticsReporter::Ins(runtime())) reporter->LogEvent(eventName);
}

}  // namespace ws
