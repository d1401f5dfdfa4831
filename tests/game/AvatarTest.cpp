// The avatar choice: the first start, choosing and renaming, the picture's blink, the names as stored,
// on the avatar fixture scene.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "menus/avatar/AvatarManager.h"
#include "support/RowName.h"

namespace ws {
namespace {

// Drives the avatar panel of the AvatarFixture scene and follows one choice or name into four
// places: the preference store, the menu badge, the input field and the picture. A test seeds the
// store if it needs to, calls open() and then acts through the AvatarManager or the panel's own
// controls. Calling open() again within a test is the next visit: the scene is loaded anew while
// the runtime and its stored preferences carry on. The table at the end tests the name cleaning by
// itself, with no scene.
constexpr double kFrame = 1.0 / 60;

class Avatar : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so a line left by an earlier test could
        // otherwise satisfy the log check of the fallback test.
        log::clear();
        rt = test::makeGameRuntime();
    }

    AvatarManager& open() {
        // ASSERT_TRUE needs a function returning void, so a failed load is only recorded here and
        // the test runs on.
        EXPECT_TRUE(rt->loadSceneNow("AvatarFixture"));
        rt->step(kFrame);
        return *rt->scene().byId("avatarPanel")->getComponent<AvatarManager>();
    }
    std::string badgeName() const { return rt->scene().byId("nameInMM")->getComponent<Text>()->text; }
    // A badge without a sprite gives an empty name, so the comparison fails instead of the test
    // reading through a null pointer.
    std::string badgeIcon() const {
        auto sprite = rt->scene().byId("iconInMM")->getComponent<Image>()->sprite;
        return sprite ? sprite->name() : std::string();
    }
    std::string typed() const {
        return rt->scene().find("AvatarPanel/Name")->getComponent<InputField>()->text();
    }
    SceneObject& picture() const { return *rt->scene().find("AvatarPanel/Picture"); }

    std::unique_ptr<Runtime> rt;
};

TEST_F(Avatar, FirstStartChoosesAvatarZeroAndStoresItsBuiltInName) {
    EXPECT_FALSE(rt->prefs().hasKey("AvatarName0"));
    AvatarManager& avatars = open();
    EXPECT_EQ(avatars.currentCharacter, 0);
    EXPECT_EQ(rt->prefs().getString("AvatarName0"), "Hunter");
    EXPECT_TRUE(rt->prefs().hasKey("AvaterNo"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(rt->prefs().getInt("AvaterNo", -1), 0);
    EXPECT_EQ(badgeName(), "Hunter");
    EXPECT_EQ(badgeIcon(), "Avatar Hunter Icon");
    EXPECT_EQ(typed(), "Hunter");
    // Only the chosen avatar gets its name stored; the others have no key until they need one.
    EXPECT_FALSE(rt->prefs().hasKey("AvatarName1"));
}

TEST_F(Avatar, SavedChoiceIsRestoredAndAChoiceOutsideTheListFallsBackToTheFirst) {
    rt->prefs().setInt("AvaterNo", 2);
    EXPECT_EQ(open().currentCharacter, 2);
    EXPECT_EQ(badgeName(), "Tracker");

    // The bad value is put in while the first visit is still loaded, so only the second open() can
    // notice it. The fallback must also overwrite the stored 9 with 0.
    rt->prefs().setInt("AvaterNo", 9);
    EXPECT_EQ(open().currentCharacter, 0);
    EXPECT_EQ(rt->prefs().getInt("AvaterNo"), 0);
    EXPECT_TRUE(log::contains("saved avatar 9"));
}

TEST_F(Avatar, RenameThenReselectShowsTheNewName) {
    AvatarManager& avatars = open();
    // Renaming acts on the avatar selected at that moment, which is why the name below lands under
    // AvatarName1.
    avatars.SelectAvatar(1);
    rt->scene().find("AvatarPanel/Name")->getComponent<InputField>()->enter("Ace");
    rt->scene().find("AvatarPanel/Rename")->getComponent<Button>()->press();
    EXPECT_EQ(rt->prefs().getString("AvatarName1"), "Ace");
    EXPECT_EQ(badgeName(), "Ace");

    avatars.SelectAvatar(0);
    EXPECT_EQ(badgeName(), "Hunter");
    EXPECT_EQ(typed(), "Hunter");
    avatars.SelectAvatar(1);
    EXPECT_EQ(badgeName(), "Ace");
    EXPECT_EQ(typed(), "Ace");
    EXPECT_EQ(rt->prefs().getInt("AvaterNo"), 1);

    // The next visit finds the name in the store.
    open();
    rt->scene().byId("avatarPanel")->getComponent<AvatarManager>()->SelectAvatar(1);
    EXPECT_EQ(badgeName(), "Ace");
}

// An empty name is stored empty; the same visit has lost the built-in name too, a new visit has it back.
TEST_F(Avatar, EmptyRenameIsRefilledFromTheBuiltInNameOnlyAfterANewVisit) {
    AvatarManager& avatars = open();
    rt->scene().find("AvatarPanel/Name")->getComponent<InputField>()->setText("");
    avatars.ChangeName();
    // The default "?" would show up if the key were missing, so an empty result proves that an
    // empty name was really stored.
    EXPECT_EQ(rt->prefs().getString("AvatarName0", "?"), "");
    avatars.SelectAvatar(0);
    EXPECT_EQ(badgeName(), "");

    open();
    EXPECT_EQ(badgeName(), "Hunter");
    EXPECT_EQ(rt->prefs().getString("AvatarName0"), "Hunter");
}

TEST_F(Avatar, PictureBlinksAndShowsTheAvatarChosenWhenTheBlinkEnds) {
    AvatarManager& avatars = open();
    // 12 frames are 0.2 s, longer than a blink of 0.15 s, so nothing begun by opening the panel
    // can still be running.
    rt->runFrames(12, kFrame);
    avatars.SelectAvatar(1);
    EXPECT_FALSE(picture().activeSelf());
    rt->runFrames(3, kFrame);
    // This second choice comes 3 frames, 0.05 s, into the blink. After 8 more frames the first
    // choice is 11 frames old, about 0.18 s, but this one only 0.13 s. A visible picture therefore
    // means the second choice did not restart the blink, and its sprite must still be the later
    // one.
    avatars.SelectAvatar(2);
    rt->runFrames(8, kFrame);  // the first blink is over, 0.15 s after it began
    EXPECT_TRUE(picture().activeSelf());
    EXPECT_EQ(picture().getComponent<Image>()->sprite->name(), "Avatar Tracker");
}

// Closing the panel in the middle of a blink must not leave the picture hidden for the next opening.
TEST_F(Avatar, ClosingThePanelDuringTheBlinkPutsThePictureBack) {
    AvatarManager& avatars = open();
    avatars.SelectAvatar(1);
    avatars.closePanel();
    // No frame runs between closing and reopening, so the picture must be back through the closing
    // itself and not through the blink running out.
    rt->scene().byId("avatarPanel")->setActive(true);
    EXPECT_TRUE(picture().activeSelf());
    EXPECT_EQ(picture().getComponent<Image>()->sprite->name(), "Avatar Ranger");
}

TEST_F(Avatar, RenameStoresTheNameWithoutControlCharacters) {
    AvatarManager& avatars = open();
    rt->scene().find("AvatarPanel/Name")->getComponent<InputField>()->enter("Ann\nBell\t\x7f");
    avatars.ChangeName();
    EXPECT_EQ(rt->prefs().getString("AvatarName0"), "AnnBell");
    EXPECT_EQ(avatars.Characters[0].CharacterName, "AnnBell");
    EXPECT_EQ(badgeName(), "AnnBell");
    EXPECT_EQ(typed(), "AnnBell");
}

struct Typed {
    const char* text;
    const char* stored;
};

class AvatarNames : public ::testing::TestWithParam<Typed> {};

TEST_P(AvatarNames, NameIsKeptAsTypedWithinTheLimitAndWithoutControlCharacters) {
    EXPECT_EQ(cleanAvatarName(GetParam().text), GetParam().stored);
}

// The limit is 24 characters, not bytes: the alphabet stops at x, and the Nordic name keeps 24
// characters that take 29 bytes in UTF-8. Its U+0085 is a control character, dropped without using
// up any of the limit. Of the escape sequence only the escape character goes, and the printable
// "[2J" stays. Bytes that are not valid UTF-8 vanish, a four-byte character survives, and outer
// spaces are kept.
INSTANTIATE_TEST_SUITE_P(Table, AvatarNames,
                         ::testing::Values(Typed{"  Big Game Bob ", "  Big Game Bob "},
                                           Typed{"Ann\r\nBell\x1b[2J", "AnnBell[2J"},
                                           Typed{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
                                           Typed{"Zo\u00eb\u0085 L\u00f8vland-\u00d8deg\u00e5rd-\u00c5sheim",
                                                 "Zo\u00eb L\u00f8vland-\u00d8deg\u00e5rd-\u00c5she"},
                                           Typed{"\xff\xfeOk", "Ok"},
                                           Typed{"Bow \xf0\x9f\x8f\xb9", "Bow \xf0\x9f\x8f\xb9"}),
                         [](const auto& p) { return test::rowName({p.param.text}); });

}  // namespace
}  // namespace ws
