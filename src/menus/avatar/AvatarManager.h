// Avatar choice in the main-menu scene: the player picks one of a fixed set of avatars and may rename
// it. Each avatar keeps its own name; the chosen one's icon and name also show on the main menu.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Sequence.h"

namespace ws {

class Image;
class InputField;
class Sprite;
class Text;

class AvatarManager : public Behaviour {
public:
    struct CharacterInfo {
        std::string CharacterName;  // built in; replaced in memory when the player renames it
        std::shared_ptr<Sprite> icon;
        std::shared_ptr<Sprite> Character;  // the full picture
    };

    Ref<Image> characterImage;
    Ref<Image> CharacterIcon;
    Ref<Image> IconInMM;
    Ref<InputField> inputField;
    Ref<Text> NameInMM;
    std::vector<CharacterInfo> Characters;  // index = avatar number
    int currentCharacter = 0;
    std::string CharacterName;

    void onStart() override;
    void onDisable() override;

    void SelectAvatar(int x);
    void ChangeName();
    // The panel's close button: this component sits on the panel it closes.
    void closePanel();
    // The saved avatar's icon and name on the main menu, written nowhere: the panel may stay shut
    // for a whole visit, and its manager never starts then.
    void showBadge();

private:
    Sequence Switcher();
    void showPicture();

    bool switching_ = false;
};

// On the main menu's avatar badge, always shown: fills it from the avatar panel's manager when the
// scene starts.
class AvatarBadge : public Behaviour {
public:
    Ref<AvatarManager> manager;

    void onStart() override;
};

// Names are kept as typed, but at most this many characters, and without control characters.
inline constexpr int kAvatarNameLimit = 24;
std::string cleanAvatarName(std::string_view typed);

}  // namespace ws
