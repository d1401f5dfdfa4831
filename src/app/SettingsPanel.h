// The settings panel, opened from the main menu and from the mission's pause panel
// (content/templates/SettingsPanel.json): plus and minus for look sensitivity, field of view,
// master volume and resolution scale, switches for invert Y, fullscreen, the colour-blind-safe
// night vision and shadows, and the key bindings, each bound again by pressing its row and then
// the new key or controller button.
// Every change is applied and saved at once (app/SettingsStore.h); Escape closes the panel.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Keys.h"
#include "engine/Ref.h"

namespace ws {

class Registry;
class Text;

class SettingsPanel : public Behaviour {
public:
    // What each setting shows; any may be left unset.
    Ref<Text> sensitivityText, fieldOfViewText, volumeText, invertYText, fullscreenText, colourBlindText,
        resolutionScaleText, shadowsText;
    // One text per row of kBindingRows, in that order: the row's key and controller button.
    std::vector<Ref<Text>> bindingTexts;
    // The line that asks for the new key, empty otherwise.
    Ref<Text> prompt;

    struct BindingRow {
        const char* label;
        int action;  // an Action
        float sign;  // the direction of a movement action
    };
    static const std::vector<BindingRow>& bindingRows();

    void onEnable() override;
    void onUpdate() override;

    void Open();
    void Close();
    // Moves a setting ("lookSensitivity", "fieldOfView", "masterVolume", "resolutionScale") by a
    // step, within its range.
    void Nudge(std::string setting, float by);
    // Switches a setting ("invertY", "fullscreen", "colourBlindNightVision", "shadows").
    void Toggle(std::string setting);
    // Waits for the key of a row of bindingRows(); Escape gives up.
    void Rebind(int row);
    void ResetBindings();

    int waitingRow() const { return waitingRow_; }

private:
    void refresh();
    void capture();

    int waitingRow_ = -1;
    // Keys held or pressed when the wait began (the click on the row): they count once let go.
    std::bitset<kKeyCount> heldAtStart_;
};

void registerSettingsTypes(Registry& r);

}  // namespace ws
