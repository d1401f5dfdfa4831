// The shipped screens as a player would see them on a 1280 by 720 canvas, the menus and the worlds'
// HUD: every panel, button and label on the screen (on wide and tall windows too), no two buttons of a
// row on top of each other, and every label (the designer's texts as well as the instructions and tips
// the game writes at run time) fitting its box, measured in the font the window draws it with.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "gameplay/tutorial/extraInfoInsideGame.h"
#include "menus/levels/MyLevelSelection.h"
#include "menus/startup/BulletsHUD.h"
#include "platform/Platform.h"
#include "ui/TextLines.h"
#include "ui/UiLayout.h"

namespace ws {
namespace {

constexpr float kHalfWidth = 640.0f;
constexpr float kHalfHeight = 360.0f;

struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right - 0.5f && o.left < right - 0.5f && bottom < o.top - 0.5f &&
               o.bottom < top - 0.5f;
    }
};

// Where the layout puts a rectangle on the part of the canvas a window shows, anchors and all.
Box boxOf(const RectTransform& r, const UiRect& area = kReferenceArea) {
    UiRect u = rectOf(r, area);
    return {u.min.x, u.min.y, u.max.x, u.max.y};
}

std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

// The advances of the font the window draws texts in, read with stb_truetype as the window reads it.
class FontWidths {
public:
    FontWidths() {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ok_ =
            !ttf_.empty() && stbtt_InitFont(&info_, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0));
    }
    bool ok() const { return ok_; }
    float width(std::string_view text, float pixels) const {
        const float scale = stbtt_ScaleForPixelHeight(&info_, pixels);
        int advance = 0;
        for (unsigned char c : text) {
            int a = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info_, c, &a, &bearing);
            advance += a;
        }
        return static_cast<float>(advance) * scale;
    }

private:
    std::vector<unsigned char> ttf_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

const FontWidths& fontWidths() {
    static const FontWidths widths;
    return widths;
}

// Whether the text, laid out in its box as the window lays it out (its own line breaks, and breaks
// between words when it wraps), shows whole: no line wider than the box and no more lines than it
// holds. Without the font, each glyph is taken as 0.6 of the size wide.
bool fits(const Text& shown, const std::string& text, const RectTransform& box) {
    const float pixels = static_cast<float>(shown.fontSize);
    const FontWidths& font = fontWidths();
    TextWidth width = [&](std::string_view s) {
        return font.ok() ? font.width(s, pixels) : 0.6f * pixels * static_cast<float>(s.size());
    };
    const float room = box.sizeDelta.x;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (width(word) > room) return false;  // one word wider than the box never fits
    const std::vector<std::string> lines = textLines(text, room, shown.wrap, width);
    for (const std::string& line : lines)
        if (width(line) > room) return false;
    const int rows = std::max(1, static_cast<int>(box.sizeDelta.y / (1.2f * pixels)));
    return static_cast<int>(lines.size()) <= rows;
}

class MenuScreens : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        rt = std::make_unique<Runtime>(
            RuntimeOptions{std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content", {}, 1, makeGameTypes()});
        installGame(*rt);
        ASSERT_TRUE(rt->loadSceneNow(GetParam()));
    }

    // Walks one object and its children. Inside a scrolling view only the view itself must sit on
    // the screen: its content runs past the edges by design.
    void walk(const SceneObject& o, const RectTransform* box, bool scrolled) {
        const RectTransform* own = o.getComponent<RectTransform>();
        if (own) {
            box = own;
            Box b = boxOf(*own);
            if (!scrolled) {
                EXPECT_TRUE(b.left >= -kHalfWidth - 0.5f && b.right <= kHalfWidth + 0.5f &&
                            b.bottom >= -kHalfHeight - 0.5f && b.top <= kHalfHeight + 0.5f)
                    << pathOf(o) << " reaches past the canvas: [" << b.left << ", " << b.bottom << "] to ["
                    << b.right << ", " << b.top << "]";
                onEveryWindow(o, *own);
            }
        }
        if (const Text* t = o.getComponent<Text>(); t && box && !t->text.empty()) {
            EXPECT_TRUE(fits(*t, t->text, *box))
                << pathOf(o) << ": \"" << t->text << "\" does not fit " << box->sizeDelta.x << " by "
                << box->sizeDelta.y << " at size " << t->fontSize;
        }
        bool scrolls = scrolled || o.getComponent<Mask>() != nullptr;
        std::vector<const SceneObject*> buttons;
        for (const Transform* child : o.transform().children()) {
            const SceneObject& c = child->object();
            if (c.getComponent<Button>() && c.getComponent<RectTransform>()) {
                for (const SceneObject* other : buttons)
                    EXPECT_FALSE(boxOf(*c.getComponent<RectTransform>())
                                     .overlaps(boxOf(*other->getComponent<RectTransform>())))
                        << pathOf(c) << " overlaps " << pathOf(*other);
                buttons.push_back(&c);
            }
            walk(c, box, scrolls);
        }
    }

    // A wide or tall window shows more of the canvas; what holds to its edges must stay inside it.
    void onEveryWindow(const SceneObject& o, const RectTransform& r) {
        for (auto [width, height] : {std::pair{1920, 800}, {2560, 1080}, {1280, 1024}}) {
            UiRect area = canvasArea(width, height);
            Box b = boxOf(r, area);
            EXPECT_TRUE(b.left >= area.min.x - 0.5f && b.right <= area.max.x + 0.5f &&
                        b.bottom >= area.min.y - 0.5f && b.top <= area.max.y + 0.5f)
                << pathOf(o) << " reaches past a " << width << "x" << height << " window: [" << b.left << ", "
                << b.bottom << "] to [" << b.right << ", " << b.top << "]";
        }
    }

    std::unique_ptr<Runtime> rt;
};

TEST_P(MenuScreens, EverythingOnTheCanvasAndEveryLabelFits) {
    for (SceneObject* root : rt->scene().roots())
        walk(*root, nullptr, false);
}

TEST_P(MenuScreens, TextsWrittenAtRunTimeFitTheirBoxes) {
    if (MyLevelSelection* levels = rt->scene().findObjectOfType<MyLevelSelection>(true);
        levels && levels->Instruction_Field) {
        const Text& field = *levels->Instruction_Field;
        const RectTransform& box = *field.getComponent<RectTransform>();
        for (const auto& mode : levels->GameLevels)
            for (const auto& level : mode.LevelInfo) {
                EXPECT_TRUE(fits(field, level.Instruction, box)) << level.Instruction;
                const Text& suggestion = *levels->SuggestionText;
                EXPECT_TRUE(fits(suggestion, levels->ChangeGunText + level.ReqGunTypeMsg,
                                 *suggestion.getComponent<RectTransform>()))
                    << levels->ChangeGunText << level.ReqGunTypeMsg;
            }
    }
    if (extraInfoInsideGame* hints = rt->scene().findObjectOfType<extraInfoInsideGame>(true);
        hints && hints->InfoField) {
        const Text& field = *hints->InfoField;
        for (const extraInfo& hint : hints->Info)
            EXPECT_TRUE(fits(field, hint.instruction, *field.getComponent<RectTransform>()))
                << hint.instruction;
    }
    if (BulletsHUD* router = rt->scene().findObjectOfType<BulletsHUD>(true); router && router->TipsText) {
        const Text& field = *router->TipsText;
        for (const std::string& tip : router->Tips)
            EXPECT_TRUE(fits(field, "Tips: " + tip, *field.getComponent<RectTransform>())) << tip;
    }
}

// A text field shows what the player types, and what the game puts in it, only through its text.
TEST_P(MenuScreens, EveryTextFieldShowsItsText) {
    for (const InputField* field : rt->scene().findObjectsOfType<InputField>(true))
        EXPECT_TRUE(field->textComponent) << pathOf(field->gameObject()) << " has no text to show";
}

INSTANTIATE_TEST_SUITE_P(Content, MenuScreens,
                         ::testing::Values("Start", "MainMenu", "LevelSelection", "Loading", "GamePlay",
                                           "StuntsSelection", "JungleLevelSelection", "CityLevelSelection",
                                           "Jungle", "Arctic"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace ws
