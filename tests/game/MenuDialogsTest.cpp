// The shipped main menu's dialogs, on every shape of window: while one is open, a click beside it
// reaches none of the buttons of the screen beneath (on a wide window the menu's edge buttons stand
// far from a dialog in the middle), and once it closes they are pressed again, as the window's
// pointer shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "menus/mainmenu/DialogShade.h"
#include "menus/mainmenu/gameStartPoint.h"
#include "platform/Platform.h"
#include "ui/UiLayout.h"
#include "ui/UiPointer.h"

namespace ws {
namespace {

// The buttons of a screen that a player sees, each with the centre of its rectangle.
std::vector<std::pair<Button*, glm::vec2>> buttonsOf(SceneObject& screen, const UiRect& area) {
    std::vector<std::pair<Button*, glm::vec2>> found;
    std::vector<SceneObject*> open = {&screen};
    while (!open.empty()) {
        SceneObject* o = open.back();
        open.pop_back();
        if (!o->activeSelf()) continue;
        if (Button* b = o->getComponent<Button>(); b && o->getComponent<RectTransform>()) {
            UiRect r = rectOf(*o->getComponent<RectTransform>(), area);
            found.push_back({b, (r.min + r.max) * 0.5f});
        }
        for (Transform* child : o->transform().children())
            open.push_back(&child->object());
    }
    return found;
}

bool within(const SceneObject& o, const SceneObject& screen) {
    return o.transform().isChildOf(screen.transform());
}

// The shipped main menu as a returning player finds it, with no dialog open.
std::unique_ptr<Runtime> mainMenu() {
    auto rt = std::make_unique<Runtime>(
        RuntimeOptions{std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content", {}, 1, makeGameTypes()});
    installGame(*rt);
    for (const char* key : {"Started", "SetAvatar", "Tutorial"})
        rt->prefs().setInt(key, 1);
    rt->prefs().setInt("Policy", 2);
    if (!rt->loadSceneNow("MainMenu")) return nullptr;
    rt->step(1.0 / 60);
    return rt;
}

TEST(MenuDialogs, AClickBesideAnOpenDialogPressesNothingBeneathIt) {
    auto rt = mainMenu();
    ASSERT_TRUE(rt);
    struct Dialog {
        const char* path;
        const char* beneath;  // the screen it opens over
    };
    const Dialog dialogs[] = {
        {"Canvas/ChoosePlayer", "Canvas/MainPanel"},
        {"Canvas/ChooseGame", "Canvas/MainPanel"},
        {"Canvas/CityLocked", "Canvas/MainPanel"},
        {"Canvas/Exit", "Canvas/MainPanel"},
        {"Canvas/Rate", "Canvas/MainPanel"},
        {"Canvas/Bonus", "Canvas/MainPanel"},
        {"Canvas/AvatarPanel", "Canvas/MainPanel"},
        {"Canvas/Collections", "Canvas/MainPanel"},
        {"Canvas/DailyRewards/RewardPanel", "Canvas/MainPanel"},
        {"Canvas/NamePanel", "Canvas/MainPanel"},
        {"Canvas/SettingsPanel", "Canvas/MainPanel"},
        {"Canvas/PrivacyConsent/Panel", "Canvas/MainPanel"},
        {"Canvas/InApp/BuyPnl", "Canvas/InApp"},
        {"Canvas/InApp/VideoPnl", "Canvas/InApp"},
        {"Canvas/InApp/ExitPnl", "Canvas/InApp"},
    };
    gameStartPoint* faces = rt->scene().findObjectOfType<gameStartPoint>();
    ASSERT_NE(faces, nullptr);
    for (auto [width, height] : {std::pair{1280, 720}, {2560, 1080}, {1920, 800}, {1280, 1024}}) {
        const UiRect area = canvasArea(width, height);
        int besides = 0;
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(std::string(d.path) + " on " + std::to_string(width) + "x" + std::to_string(height));
            SceneObject* dialog = rt->scene().find(d.path);
            SceneObject* beneath = rt->scene().find(d.beneath);
            ASSERT_TRUE(dialog && beneath);
            if (std::string(d.beneath) == "Canvas/InApp")
                faces->gotoInApp();
            else
                faces->gotoMainMenu();
            ASSERT_FALSE(dialog->activeSelf()) << "each dialog starts closed";
            const auto buttons = buttonsOf(*beneath, area);
            ASSERT_FALSE(buttons.empty());

            const DialogShade* shading = dialog->getComponent<DialogShade>();
            ASSERT_TRUE(shading && shading->shade);
            SceneObject* shade = shading->shade.get();
            dialog->setActive(true);
            EXPECT_TRUE(shade->activeInHierarchy()) << "the shade opens with the dialog";
            const UiRect box = rectOf(*dialog->getComponent<RectTransform>(), area);
            for (const auto& [button, centre] : buttons) {
                if (box.contains(centre)) continue;
                ++besides;
                // The dialog's own shade takes it, or the dialog itself (a wide one's edge buttons).
                Button* hit = buttonAt(rt->scene(), centre, area);
                ASSERT_NE(hit, nullptr) << button->gameObject().name() << ": the click fell through";
                EXPECT_TRUE(within(hit->gameObject(), *dialog) || within(hit->gameObject(), *shade))
                    << button->gameObject().name() << " was pressed beside the open dialog";
            }
            dialog->setActive(false);
            EXPECT_FALSE(shade->activeSelf()) << "and closes with it";
            for (const auto& [button, centre] : buttons) {
                if (box.contains(centre)) continue;
                EXPECT_EQ(buttonAt(rt->scene(), centre, area), button)
                    << button->gameObject().name() << " is pressed again once the dialog closes";
            }
        }
        EXPECT_GT(besides, 0) << "some buttons stand beside the dialogs";
    }
}

// The window's own pointer on a wide window: a click on EXIT, far to the right of the avatar choice,
// neither opens the exit dialog nor closes the choice; with the choice closed it asks to leave.
TEST(MenuDialogs, OnAWideWindowTheMenusCornerButtonWaitsForTheDialogToClose) {
    auto rt = mainMenu();
    ASSERT_TRUE(rt);
    const UiRect area = canvasArea(2560, 1080);
    UiPointer pointer(*rt);
    pointer.setArea(area);
    SceneObject* exitButton = rt->scene().find("Canvas/MainPanel/Exit");
    SceneObject* avatars = rt->scene().byId("avatarPanel");
    ASSERT_TRUE(exitButton && avatars);
    const UiRect box = rectOf(*exitButton->getComponent<RectTransform>(), area);
    const glm::vec2 exitAt = (box.min + box.max) * 0.5f;
    ASSERT_GT(exitAt.x, kCanvasWidth * 0.5f) << "on this window EXIT stands past the reference canvas";
    auto click = [&] {
        pointer.down(exitAt);
        pointer.up(exitAt);
        rt->step(1.0 / 60);
    };

    avatars->setActive(true);
    click();
    EXPECT_FALSE(rt->scene().byId("exit")->activeSelf());
    EXPECT_TRUE(avatars->activeSelf());
    avatars->setActive(false);
    click();
    EXPECT_TRUE(rt->scene().byId("exit")->activeSelf());
}

}  // namespace
}  // namespace ws
