// The purchase walkthrough: one step shown at a time, then "F_Buy" = 2 and the walkthrough hides.
#include "shop/gunshop/MakeUserBuySomething.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws {
namespace {

void showStep(const Ref<RectTransform>& step, bool on) {
    if (step) step->gameObject().setActive(on);
}

}  // namespace

void MakeUserBuySomething::onStart() {
    if (runtime().prefs().getInt("SailorsHat") == 1) runtime().prefs().setInt("SailorsHat", 0);
    NextStep();
}

void MakeUserBuySomething::NextStep() {
    const int count = static_cast<int>(Steps.size());
    if (x == 0 && count > 0) showStep(Steps[0], true);
    if (x >= 0 && x < count) {
        const Ref<RectTransform>& step = Steps[static_cast<size_t>(x)];
        showStep(step, true);
        // The first step has no step before it to hide.
        if (x > 0) showStep(Steps[static_cast<size_t>(x - 1)], false);
        log::info(step ? step->gameObject().name() : "MakeUserBuySomething: step " + std::to_string(x));
    } else if (x >= count) {
        // The last step stays as it is; it goes with the walkthrough's own object.
        runtime().prefs().setInt("F_Buy", 2);
        gameObject().setActive(false);
    }
    ++x;
}

}  // namespace ws
