// The avatar choice: the chosen avatar persists in "AvaterNo", each avatar's name in "AvatarName" + its
// number; the full picture swaps after a short blink.
#include "menus/avatar/AvatarManager.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "state/LevelType.h"

namespace ws {

void AvatarManager::onStart() {
    currentCharacter = runtime().prefs().getInt("AvaterNo");
    // A save from a build with more avatars must not leave the panel without one.
    if (currentCharacter < 0 || currentCharacter >= static_cast<int>(Characters.size())) {
        if (Characters.empty()) {
            log::error("AvatarManager on \"" + gameObject().name() + "\" has no Characters");
            return;
        }
        log::warn("AvatarManager: saved avatar " + std::to_string(currentCharacter) +
                  " does not exist; avatar 0 is chosen");
        currentCharacter = 0;
    }
    SelectAvatar(currentCharacter);
}

// Hiding the panel ends a running swap with its object; the picture is put back here instead, so
// that it is not missing when the panel opens again.
void AvatarManager::onDisable() {
    if (switching_) showPicture();
}

void AvatarManager::SelectAvatar(int x) {
    if (x < 0 || x >= static_cast<int>(Characters.size())) {
        log::error("AvatarManager.SelectAvatar: no avatar " + std::to_string(x));
        return;
    }
    PrefStore& prefs = runtime().prefs();
    const std::string key = numberedKey("AvatarName", x);
    currentCharacter = x;
    CharacterName = prefs.getString(key);
    if (!startSequence(Switcher())) showPicture();
    // An avatar chosen for the first time takes its built-in name.
    if (CharacterName.empty()) {
        prefs.setString(key, Characters[static_cast<size_t>(x)].CharacterName);
        CharacterName = prefs.getString(key);
    }
    if (inputField) inputField->setTextWithoutNotify(CharacterName);
    if (CharacterIcon) CharacterIcon->sprite = Characters[static_cast<size_t>(x)].icon;
    if (IconInMM)
        IconInMM->sprite = CharacterIcon ? CharacterIcon->sprite : Characters[static_cast<size_t>(x)].icon;
    if (NameInMM) NameInMM->setText(CharacterName);
    prefs.setInt("AvaterNo", currentCharacter);
}

void AvatarManager::ChangeName() {
    if (!inputField || currentCharacter < 0 || currentCharacter >= static_cast<int>(Characters.size()))
        return;
    std::string name = cleanAvatarName(inputField->text());
    inputField->setTextWithoutNotify(name);
    Characters[static_cast<size_t>(currentCharacter)].CharacterName = name;
    CharacterName = name;
    if (NameInMM) NameInMM->setText(name);
    runtime().prefs().setString(numberedKey("AvatarName", currentCharacter), name);
}

void AvatarManager::showBadge() {
    if (Characters.empty()) return;
    int chosen = runtime().prefs().getInt("AvaterNo");
    if (chosen < 0 || chosen >= static_cast<int>(Characters.size())) chosen = 0;
    const CharacterInfo& info = Characters[static_cast<size_t>(chosen)];
    std::string name = runtime().prefs().getString(numberedKey("AvatarName", chosen));
    if (IconInMM) IconInMM->sprite = info.icon;
    if (NameInMM) NameInMM->setText(name.empty() ? info.CharacterName : name);
}

void AvatarBadge::onStart() {
    if (AvatarManager* m = manager.get()) m->showBadge();
}

void AvatarManager::closePanel() {
    gameObject().setActive(false);
}

Sequence AvatarManager::Switcher() {
    switching_ = true;
    if (characterImage) characterImage->gameObject().setActive(false);
    co_await wait(0.15);
    showPicture();
}

// The picture of the avatar chosen at this moment, which may differ from the one that started the swap.
void AvatarManager::showPicture() {
    switching_ = false;
    if (!characterImage) return;
    if (currentCharacter >= 0 && currentCharacter < static_cast<int>(Characters.size()))
        characterImage->sprite = Characters[static_cast<size_t>(currentCharacter)].Character;
    characterImage->gameObject().setActive(true);
}

namespace {

// Bytes in the UTF-8 sequence that this lead byte starts; 0 for a byte that starts none.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

}  // namespace

std::string cleanAvatarName(std::string_view typed) {
    std::string out;
    int characters = 0;
    size_t i = 0;
    while (i < typed.size() && characters < kAvatarNameLimit) {
        auto lead = static_cast<unsigned char>(typed[i]);
        size_t length = sequenceLength(lead);
        bool whole = length > 0 && i + length <= typed.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
        if (!whole) {  // a broken sequence is dropped byte by byte
            ++i;
            continue;
        }
        // C0 controls, DEL, and the C1 controls U+0080..U+009F.
        bool control =
            lead < 0x20 || lead == 0x7F || (lead == 0xC2 && static_cast<unsigned char>(typed[i + 1]) < 0xA0);
        if (!control) {
            out.append(typed.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return out;
}

}  // namespace ws
