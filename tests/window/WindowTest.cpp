// The game drawn in a window under Xvfb: scripts run with --window on the shipped content or a
// fixture, and their screenshots read back. The main menu shows its buttons and labels where the
// layout puts them, a click reaches a button through hit-testing, a mission shows sky, terrain and
// game, and the meadow fixture shows the sun's shadow (and none with shadows off), water, a muzzle
// flash and night vision; a night mission shows its quarry by night vision, in either tint and
// through the scope. On a wide window the menu and the mission HUD keep their corner buttons at
// the corners; on wide and tall ones the shop, the settings panel and a route screen keep to the
// window's edges too, and a dialog over the menu shades it to the edges; a world drawn smaller still
// fills the window under a sharp UI.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // How many pixels of the box [x0, x1) x [y0, y1) pass the test.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const unsigned char*)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

Picture load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (data) p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

const std::string kShippedContent = WILDSHOT_SOURCE_DIR "/content";
const std::string kMeadow = WILDSHOT_SOURCE_DIR "/tests/fixtures/render";
const std::string kWidgets = WILDSHOT_SOURCE_DIR "/tests/fixtures/widgets";

// Runs the script on the content in a window on a virtual display; returns the exit code.
// `size` ("1920x800") opens the window at that size instead of the canvas's own 1280x720.
int runScript(const fs::path& dir, const std::string& body, bool window = true,
              const std::string& content = kShippedContent, const std::string& size = "") {
    fs::path script = dir / "case.wss";
    std::ofstream(script) << body;
    // In the sanitized build the game's memory errors are still caught, but not leaks: Mesa's
    // software driver leaves a few allocations behind in a module it has already unloaded, which
    // the leak checker can neither name nor be told to pass over.
    std::string command = (window ? "ASAN_OPTIONS=detect_leaks=0 " XVFB_RUN " -a -s '-screen 0 " +
                                        (size.empty() ? "1280x720" : size) + "x24' "
                                  : std::string()) +
                          WILDSHOT_BINARY " run " + script.string() + (window ? " --window" : "") +
                          (size.empty() ? "" : " --size " + size) + " --content " + content + " --data-dir " +
                          (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string output(const fs::path& dir) {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool near(const unsigned char* p, int r, int g, int b, int tolerance = 40) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

// Switches between text-coloured and other pixels along a row: letters give many, a bar gives two.
int textEdges(const Picture& p, int y, int x0, int x1, int r, int g, int b) {
    int edges = 0;
    bool was = false;
    for (int x = x0; x < x1; ++x) {
        bool is = near(p.at(x, y), r, g, b, 60);
        edges += is != was ? 1 : 0;
        was = is;
    }
    return edges;
}

// The main menu shows the chosen avatar's name ("AvatarName" and its number); "PlayerName" is the
// name the shop face shows.
const char* kReturningPlayer =
    "pref Policy 2\npref Started 1\npref SetAvatar 1\npref Tutorial 1\n"
    "pref PlayerName \"Rowan\"\npref AvatarName0 \"Rowan\"\n";

TEST(Window, MainMenuShowsItsButtonsAndLabels) {
    TempDir dir;
    std::string shot = (dir.path() / "menu.png").string();
    std::string script = std::string(kReturningPlayer) + "load MainMenu\nrun 1f\nscreenshot " + shot + "\n" +
                         "expect pixel 480 300 #d97319 30\nexpect text #avatarName \"Rowan\"\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture p = load(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // The Play button, 360 by 84 at (0, 30) on the canvas, is orange around its label.
    EXPECT_TRUE(near(p.at(480, 300), 217, 115, 25)) << "the Play button's corner";
    struct Label {
        const char* what;
        int y, x0, x1;
        int r, g, b;
    };
    const Label labels[] = {
        {"PLAY, white on the button", 330, 460, 820, 255, 255, 255},
        {"the title, yellow", 170, 440, 840, 255, 214, 51},
        {"the tagline, white", 240, 440, 840, 255, 255, 255},
    };
    for (const Label& l : labels)
        EXPECT_GE(textEdges(p, l.y, l.x0, l.x1, l.r, l.g, l.b), 6) << l.what;
    // Nothing is drawn as text where the layout puts none.
    EXPECT_EQ(textEdges(p, 600, 400, 880, 255, 255, 255), 0);
}

TEST(Window, ThePlayButtonPulsesThroughItsClip) {
    TempDir dir;
    std::string rest = (dir.path() / "rest.png").string(), peak = (dir.path() / "peak.png").string();
    // The button, 360 wide at the canvas's centre, swells by a twentieth at 0.6 s of its clip.
    std::string script = std::string(kReturningPlayer) + "load MainMenu\nrun 1f\nscreenshot " + rest +
                         "\nrun 35f\nscreenshot " + peak + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture a = load(rest), b = load(peak);
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(b.width, 1280);
    EXPECT_FALSE(near(a.at(455, 330), 217, 115, 25)) << "left of the button at rest";
    EXPECT_TRUE(near(b.at(455, 330), 217, 115, 25)) << "the swollen button's left edge";
}

TEST(Window, PixelOfAnotherColourFailsNamingWhatWasDrawn) {
    TempDir dir;
    EXPECT_EQ(runScript(dir.path(), std::string(kReturningPlayer) +
                                        "load MainMenu\nrun 1f\nexpect pixel 480 300 #0000ff 40\n"),
              1);
    EXPECT_NE(output(dir.path()).find("found #d9"), std::string::npos) << output(dir.path());
}

TEST(Window, MissionShowsSkyTerrainAndCreaturesAfterAClickOnHunt) {
    TempDir dir;
    std::string before = (dir.path() / "before.png").string();
    std::string after = (dir.path() / "mission.png").string();
    std::string script =
        std::string(kReturningPlayer) +
        "load Start\nrun 3f\npref LevelType 0\npref CurrentLevel 0\npref P_Type 0\npref P_Level 0\n"
        "load Loading\nrun 2\nexpect scene Jungle\nrun 1f\n"
        "screenshot " +
        before +
        "\n"
        "expect active Game/Canvas/Instructions yes\n"
        // The HUNT button, at (0, -150) on the canvas, reached through hit-testing.
        "click 640 510\n"
        "expect active Game/Canvas/Instructions no\n"
        "run 1\nscreenshot " +
        after + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture p = load(after);
    ASSERT_EQ(p.width, 1280);
    const int area = 200 * 1280;
    int sky =
        p.count(0, 0, 1280, 200, [](const unsigned char* c) { return c[2] > c[0] + 30 && c[2] > c[1]; });
    int grass = p.count(0, 460, 700, 720,
                        [](const unsigned char* c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; });
    // The deer stand on the horizon: brown, red above green above blue.
    int deer = p.count(400, 350, 780, 410, [](const unsigned char* c) {
        return c[0] > c[1] + 15 && c[1] > c[2] && c[0] < 200 && c[0] > 60;
    });
    // Fog draws the far ground towards the horizon's pale blue.
    // Between the move pad and the gun, nothing of the UI covers the ground.
    auto blue = [&](int y) {
        return p.count(250, y, 400, y + 6, [](const unsigned char* c) { return c[2] > 120; });
    };
    EXPECT_GT(blue(364), 150 * 6 / 2) << "the far ground, fogged";
    EXPECT_EQ(blue(640), 0) << "the near ground, clear";
    EXPECT_GT(sky, area * 9 / 10) << "the sky's gradient above";
    EXPECT_GT(grass, 700 * 260 * 9 / 10) << "the jungle's ground below";
    EXPECT_GT(deer, 100) << "the mission's deer";
    // Before the click the instructions panel darkened the middle of the view.
    Picture q = load(before);
    ASSERT_EQ(q.width, 1280);
    EXPECT_LT(q.at(400, 250)[2], p.at(400, 250)[2]);
}

// One widget of each kind in the fixture scene, each where its anchors put it, drawn as it should
// be; a click on the corner button shows the panel it opens.
TEST(Window, WidgetsDrawWhereTheLayoutPutsThem) {
    TempDir dir;
    std::string typing = (dir.path() / "typing.png").string();
    std::string typed = (dir.path() / "typed.png").string();
    std::string script =
        "load Widgets\nrun 1f\ncall #name InputField.focus\ncall #name InputField.type \"Rowan\"\n"
        "screenshot " +
        typing +
        "\ncall #name InputField.submit\n"
        "click 1180 30\nexpect active #clicked yes\nrun 1f\nscreenshot " +
        typed + "\n";
    ASSERT_EQ(runScript(dir.path(), script, true, kWidgets), 0) << output(dir.path());
    Picture p = load(typed);
    ASSERT_EQ(p.width, 1280);
    struct Spot {
        const char* what;
        int x, y;
        int r, g, b;
    };
    const Spot bg = {"", 0, 0, 32, 32, 32};
    const Spot spots[] = {
        {"the button held to the top-right corner, in its normal colour", 1110, 30, 51, 204, 51},
        {"the button that cannot be pressed, in its disabled colour", 30, 30, 128, 128, 128},
        {"the panel the corner button opened", 640, 60, 255, 0, 255},
        {"the sprite's picture: red on the left", 140, 240, 230, 30, 30},
        {"and blue on the right", 260, 240, 30, 60, 230},
        {"a sprite without a picture: its colour dimmed", 440, 60, 77, 77, 77},
        {"half filled across: the left half", 390, 240, 255, 255, 255},
        {"not the right", 490, 240, bg.r, bg.g, bg.b},
        {"a quarter filled up: the bottom", 640, 300, 255, 255, 255},
        {"not the top", 640, 200, bg.r, bg.g, bg.b},
        {"a quarter round from the top, clockwise: the top right", 880, 200, 255, 255, 255},
        {"not the top left", 800, 200, bg.r, bg.g, bg.b},
        {"nor the bottom right", 880, 280, bg.r, bg.g, bg.b},
        {"the slider filled to three quarters", 600, 460, 255, 128, 0},
        {"and empty past its handle", 760, 460, 77, 77, 77},
        {"the level strip's first level inside its view", 460, 620, 230, 51, 51},
        {"cut off by the view's mask on the left", 420, 620, bg.r, bg.g, bg.b},
        {"and on the right", 850, 620, bg.r, bg.g, bg.b},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(near(p.at(s.x, s.y), s.r, s.g, s.b, 12))
            << s.what << ": found " << int(p.at(s.x, s.y)[0]) << " " << int(p.at(s.x, s.y)[1]) << " "
            << int(p.at(s.x, s.y)[2]);
    // The wrapped text fills three lines inside its box, and nothing of it reaches past the box.
    for (int y : {412, 436, 460})
        EXPECT_GE(textEdges(p, y, 90, 390, 255, 217, 51), 4) << "a line of the wrapped text at " << y;
    EXPECT_EQ(textEdges(p, 412, 392, 700, 255, 217, 51), 0);
    // The text right-aligned ends at its box's right edge.
    EXPECT_GT(textEdges(p, 160, 1180, 1240, 255, 255, 255), 2);
    EXPECT_EQ(textEdges(p, 160, 940, 1170, 255, 255, 255), 0);
    // The focused field shows its caret after the text; once the edit ends, only the text.
    Picture q = load(typing);
    ASSERT_EQ(q.width, 1280);
    auto dark = [](const unsigned char* c) { return c[0] < 100; };
    EXPECT_GT(q.count(895, 440, 1185, 480, dark), p.count(895, 440, 1185, 480, dark) + 20);
    EXPECT_GT(p.count(895, 440, 1000, 480, dark), 100) << "the typed name";
}

TEST(Window, ShopFaceShowsTheGunOnItsPlatformInTheDisplayArea) {
    TempDir dir;
    std::string shot = (dir.path() / "shop.png").string();
    std::string script = std::string(kReturningPlayer) +
                         "pref S_Name 1\npref G_Type 3\npref G_Lvl 0\nload MainMenu\nrun 1\n"
                         "expect active Canvas/InApp/PlayerMain yes\nscreenshot " +
                         shot + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture p = load(shot);
    ASSERT_EQ(p.width, 1280);
    // Between the arrows, above the skin tiles: the grey gun, side on, over the brown turntable;
    // no menu background hides them.
    int gun = p.count(300, 300, 560, 390, [](const unsigned char* c) {
        return std::abs(c[0] - c[2]) < 25 && c[0] > 60 && c[0] < 150 && std::abs(c[0] - c[1]) < 20;
    });
    int turntable = p.count(200, 400, 580, 470, [](const unsigned char* c) {
        return c[0] > c[1] + 10 && c[1] > c[2] + 10 && c[0] < 140;
    });
    EXPECT_GT(gun, 1500) << "the AWP on the shop face";
    EXPECT_GT(turntable, 4000) << "the turntable under it";
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The mean colour of a box of pixels.
Rgb mean(const Picture& p, int x0, int y0, int x1, int y1) {
    Rgb sum;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            sum.r += p.at(x, y)[0];
            sum.g += p.at(x, y)[1];
            sum.b += p.at(x, y)[2];
        }
    float n = static_cast<float>((x1 - x0) * (y1 - y0));
    return {sum.r / n, sum.g / n, sum.b / n};
}

// The meadow from the hunter's eye: the slab's shadow on the grass below and in front of it, the
// pond on the left, the two deer ahead (boxes about (548..612, 290..326) and (660..706, 285..312)).
struct Meadow {
    static constexpr int kShadow[4] = {780, 390, 980, 420}, kSunlit[4] = {780, 470, 980, 500};
    static constexpr int kPond[4] = {50, 345, 600, 365}, kDeer[4] = {556, 296, 604, 320};
    static constexpr int kMuzzle[4] = {775, 465, 815, 505}, kSky[4] = {0, 0, 1280, 200};
    static Rgb at(const Picture& p, const int (&box)[4]) { return mean(p, box[0], box[1], box[2], box[3]); }
};

TEST(Window, MeadowShowsTheSunsShadowWaterAndAMuzzleFlashForAMoment) {
    TempDir dir;
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    std::string script = "load Range\nrun 1f\nscreenshot " + shot("day.png") +
                         "\ncall #gun Weapon.fireNow\nrun 1f\nscreenshot " + shot("flash.png") +
                         "\nrun 0.2\nscreenshot " + shot("after.png") + "\n";
    ASSERT_EQ(runScript(dir.path(), script, true, kMeadow), 0) << output(dir.path());
    Picture day = load(shot("day.png")), flash = load(shot("flash.png")), after = load(shot("after.png"));
    ASSERT_EQ(day.width, 1280);
    Rgb shade = Meadow::at(day, Meadow::kShadow), sun = Meadow::at(day, Meadow::kSunlit);
    EXPECT_LT(shade.g, sun.g * 0.7f) << "the grass in the slab's shadow is darker than in the sun";
    EXPECT_GT(shade.g, shade.r + 10) << "but still grass, lit by the sky";
    Rgb pond = Meadow::at(day, Meadow::kPond);
    EXPECT_GT(pond.b, pond.r + 40) << "the pond is blue";
    EXPECT_GT(pond.b, pond.g) << "the pond is blue, not grass";
    // The flash lights for a moment at the gun's muzzle, then is gone.
    Rgb before = Meadow::at(day, Meadow::kMuzzle), lit = Meadow::at(flash, Meadow::kMuzzle),
        gone = Meadow::at(after, Meadow::kMuzzle);
    EXPECT_GT(lit.r, 220) << "a bright, warm flash";
    EXPECT_GT(lit.r, before.r + 100);
    EXPECT_NEAR(gone.r, before.r, 10) << "and it is gone again";
}

// Switched off from the settings panel, or by a script's setting.
TEST(Window, WithShadowsOffTheSunLightsTheMeadowEvenly) {
    for (const char* off : {"call #settings SettingsPanel.Toggle \"shadows\"", "setting shadows false"}) {
        SCOPED_TRACE(off);
        TempDir dir;
        std::string shot = (dir.path() / "flat.png").string();
        std::string script = "load Range\n" + std::string(off) + "\nrun 1f\nscreenshot " + shot + "\n";
        ASSERT_EQ(runScript(dir.path(), script, true, kMeadow), 0) << output(dir.path());
        Picture p = load(shot);
        ASSERT_EQ(p.width, 1280);
        Rgb under = Meadow::at(p, Meadow::kShadow), sun = Meadow::at(p, Meadow::kSunlit);
        EXPECT_NEAR(under.g, sun.g, sun.g * 0.1f) << "the grass under the slab is as bright as in the sun";
    }
}

TEST(Window, NightVisionTintsTheViewGreenAndTheAnimalsGlowUntilItRunsOut) {
    TempDir dir;
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    std::string script = "load Range\nrun 1f\nscreenshot " + shot("day.png") + "\npress #nvbutton\nrun 1f\n" +
                         "screenshot " + shot("night.png") + "\nrun 6\nscreenshot " + shot("over.png") + "\n";
    ASSERT_EQ(runScript(dir.path(), script, true, kMeadow), 0) << output(dir.path());
    Picture day = load(shot("day.png")), night = load(shot("night.png")), over = load(shot("over.png"));
    ASSERT_EQ(night.width, 1280);
    int green = night.count(0, 0, 1280, 720,
                            [](const unsigned char* c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; });
    EXPECT_GT(green, 1280 * 720 * 95 / 100) << "the whole view is green";
    Rgb deer = Meadow::at(night, Meadow::kDeer), grass = Meadow::at(night, Meadow::kSunlit);
    EXPECT_GT(deer.g, 220) << "the deer glow";
    EXPECT_GT(deer.r, grass.r + 80) << "the deer stand out whitish from the green world";
    Rgb dayDeer = Meadow::at(day, Meadow::kDeer);
    EXPECT_LT(dayDeer.g, 120) << "by day they are brown";
    // Once the gauge runs empty the view is as by day.
    Rgb sky = Meadow::at(over, Meadow::kSky), skyByDay = Meadow::at(day, Meadow::kSky);
    EXPECT_NEAR(sky.b, skyByDay.b, 3);
    EXPECT_NEAR(Meadow::at(over, Meadow::kDeer).g, dayDeer.g, 3);
}

TEST(Window, TheSniperScopeCoversTheViewWhileAimingAndGoesAfter) {
    TempDir dir;
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    // The first Arctic mission with the AWP: aim, look, let go.
    std::string script =
        std::string(kReturningPlayer) +
        "pref LevelType 1\npref CurrentLevel 0\npref P_Type 3\npref P_Level 0\n"
        "load Loading\nrun 2\nexpect scene Arctic\nrun 1f\npress Game/Canvas/Instructions/Play\n"
        "run 0.5\nkey Pointer1 down\nrun 3f\nexpect active #scopeOverlay yes\nscreenshot " +
        shot("aim.png") + "\nkey Pointer1 up\nrun 3f\nexpect active #scopeOverlay no\nscreenshot " +
        shot("after.png") + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture aim = load(shot("aim.png")), after = load(shot("after.png"));
    ASSERT_EQ(aim.width, 1280);
    ASSERT_EQ(after.width, 1280);
    auto dark = [](const unsigned char* c) { return c[0] < 20 && c[1] < 20 && c[2] < 20; };
    auto bright = [](const unsigned char* c) { return c[2] > 140; };  // the Arctic's sky and snow
    // Left and right of the lens, where no control stands: black while aiming, the world after.
    struct Box {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Box surround[] = {{"left of the lens", 100, 150, 260, 450},
                            {"right of the lens", 1010, 100, 1270, 300}};
    for (const Box& b : surround) {
        const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
        EXPECT_EQ(aim.count(b.x0, b.y0, b.x1, b.y1, dark), area) << b.what << ", aiming";
        EXPECT_GT(after.count(b.x0, b.y0, b.x1, b.y1, bright), area * 9 / 10) << b.what << ", after";
    }
    // Through the glass, between the cross hairs, the world shows; the vertical hair crosses it.
    EXPECT_GT(aim.count(540, 160, 620, 250, bright), 80 * 90 * 9 / 10) << "the lens is clear";
    EXPECT_GT(aim.count(660, 470, 740, 560, bright), 80 * 90 * 9 / 10) << "the lens is clear below";
    EXPECT_GT(aim.count(630, 160, 650, 250, dark), 2 * 90) << "the cross hair";
}

// Drawn at half the window's width and height, the world is scaled up to fill the whole window,
// smoothed; the UI over it is drawn at the window's own size, as sharp as at the full scale.
TEST(Window, AWorldDrawnSmallerFillsTheWindowUnderASharpUi) {
    TempDir dir;
    std::string full = (dir.path() / "full.png").string(), half = (dir.path() / "half.png").string();
    std::string script =
        std::string(kReturningPlayer) +
        "load Start\nrun 3f\npref LevelType 0\npref CurrentLevel 0\npref P_Type 0\npref P_Level 0\n"
        "load Loading\nrun 2\nexpect scene Jungle\nrun 1f\nclick 640 510\nrun 1\nscreenshot " +
        full +
        "\ncall Game/Canvas/SettingsPanel SettingsPanel.Nudge \"resolutionScale\" -50\nrun 1f\nscreenshot " +
        half + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture a = load(full), b = load(half);
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    // The world reaches every edge: sky along the top, the jungle's ground below.
    int sky =
        b.count(0, 0, 1280, 200, [](const unsigned char* c) { return c[2] > c[0] + 30 && c[2] > c[1]; });
    int grass = b.count(0, 460, 700, 720,
                        [](const unsigned char* c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; });
    EXPECT_GT(sky, 1280 * 200 * 9 / 10) << "the sky's gradient above";
    EXPECT_GT(grass, 700 * 260 * 9 / 10) << "the jungle's ground below";
    EXPECT_GT(b.count(1270, 0, 1280, 720, [](const unsigned char* c) { return c[0] + c[1] + c[2] > 150; }),
              10 * 720 * 9 / 10)
        << "the window's right edge is drawn";
    // Smoothed: the trees on the horizon, left of the deer, have fewer hard edges than at the full
    // scale.
    auto edges = [](const Picture& p) {
        int hard = 0;
        for (int y = 290; y < 380; ++y)
            for (int x = 0; x < 400; ++x)
                hard += std::abs(p.at(x + 1, y)[1] - p.at(x, y)[1]) > 20 ? 1 : 0;
        return hard;
    };
    EXPECT_LT(edges(b), edges(a) * 8 / 10) << "the world drawn smaller is smoothed";
    // The pause button and the mission's counter are drawn as they were.
    EXPECT_EQ(a.count(10, 10, 90, 90, [](const unsigned char* c) { return near(c, 217, 115, 25, 12); }),
              b.count(10, 10, 90, 90, [](const unsigned char* c) { return near(c, 217, 115, 25, 12); }));
    EXPECT_EQ(textEdges(b, 77, 590, 690, 255, 255, 255), textEdges(a, 77, 590, 690, 255, 255, 255))
        << "the counter's text is as sharp";
    EXPECT_GE(textEdges(b, 77, 590, 690, 255, 255, 255), 6);
}

// A returning player's mission of that mode and index with that gun, half a second after HUNT.
std::string startedMission(int mode, int level, int gunType, int gunLevel, const std::string& world) {
    return std::string(kReturningPlayer) + "pref LevelType " + std::to_string(mode) + "\npref CurrentLevel " +
           std::to_string(level) + "\npref P_Type " + std::to_string(gunType) + "\npref P_Level " +
           std::to_string(gunLevel) + "\nload Loading\nrun 2\nexpect scene " + world +
           "\nrun 1f\npress Game/Canvas/Instructions/Play\nrun 0.5\n";
}

// Night vision's glowing animals: whitish green, unlike the HUD's white text.
bool glowing(const unsigned char* c) {
    return c[0] > 150 && c[1] > 200 && c[2] < 215;
}

// The colour-blind-safe tint's animals: amber.
bool amber(const unsigned char* c) {
    return c[0] > 200 && c[1] > 130 && c[2] < 100;
}

// Jungle's fourth mission is hunted by night: wild boars stand on the dark plain ahead (in the band
// y 355..395, either side of the crosshair), under a black sky. The night-vision button (x 1155..1245,
// y 368..458) turns the view green with the boars glowing, or blue with amber boars in the
// colour-blind-safe tint, until its gauge (y 445, under the goggles) runs empty five seconds later.
TEST(Window, NightVisionInANightMissionShowsTheQuarryUntilItsGaugeRunsOut) {
    TempDir dir;
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    std::string script = startedMission(0, 3, 0, 1, "Jungle") + "screenshot " + shot("dark.png") +
                         "\nexpect pixel 1230 445 #59ff66 30\n"
                         "click 1200 400\nrun 1f\nscreenshot " +
                         shot("green.png") + "\nsetting colourBlindNightVision true\nrun 1f\nscreenshot " +
                         shot("blue.png") +
                         "\nsetting colourBlindNightVision false\nrun 5\n"
                         "expect #game NightVissionController.NV_Active false\n"
                         "expect #game/Canvas/GameBtns/NightVision Button.interactable false\n"
                         "expect pixel 1230 445 #000000 40\nscreenshot " +
                         shot("over.png") + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture dark = load(shot("dark.png")), green = load(shot("green.png")), blue = load(shot("blue.png")),
            over = load(shot("over.png"));
    ASSERT_EQ(dark.width, 1280);
    ASSERT_EQ(green.width, 1280);
    ASSERT_EQ(blue.width, 1280);
    ASSERT_EQ(over.width, 1280);
    // The band leaves out the crosshair in the middle of the view (x 616..664), which is light.
    const int band[4] = {380, 355, 780, 395}, sky[4] = {100, 120, 900, 270}, ground[4] = {300, 450, 700, 700};
    auto in = [](const Picture& p, const int(&b)[4], bool (*test)(const unsigned char*)) {
        return p.count(b[0], b[1], 616, b[3], test) + p.count(664, b[1], b[2], b[3], test);
    };
    auto meanOf = [](const Picture& p, const int(&b)[4]) { return mean(p, b[0], b[1], b[2], b[3]); };

    Rgb night = meanOf(dark, sky);
    EXPECT_LT(std::max({night.r, night.g, night.b}), 40) << "a night sky";
    EXPECT_EQ(in(dark, band, glowing), 0) << "nothing glows by itself";

    Rgb field = meanOf(green, ground);
    EXPECT_GT(field.g, field.r + 30) << "night vision turns the ground green";
    EXPECT_GT(field.g, field.b + 30);
    EXPECT_GT(field.g, meanOf(dark, ground).g + 20) << "and brightens it";
    EXPECT_GT(in(green, band, glowing), 200) << "the boars glow on the plain";

    Rgb tinted = meanOf(blue, ground);
    EXPECT_GT(tinted.b, tinted.g + 20) << "the colour-blind-safe tint is blue";
    EXPECT_GT(in(blue, band, amber), 200) << "with amber boars";
    EXPECT_EQ(in(blue, band, glowing), 0) << "and nothing of the green tint";

    // Run empty, the view is the night's again.
    Rgb after = meanOf(over, ground), before = meanOf(dark, ground);
    EXPECT_NEAR(after.g, before.g, 3);
    EXPECT_NEAR(after.b, before.b, 3);
    EXPECT_EQ(in(over, band, glowing), 0);
}

// Through the AWP's scope in Arctic's night hunt of the wolves, night vision shows the wolf in the
// lens; dragging the ZOOM slider (x 1000..1220 at y 340) to its left end widens the scope to 40
// degrees, so the wolves shrink to a few small shapes.
TEST(Window, NightVisionShowsThroughTheScopeAndTheZoomSliderWidensIt) {
    TempDir dir;
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    std::string script = startedMission(1, 7, 3, 0, "Arctic") +
                         "key Pointer1 down\nrun 3f\n"
                         "expect #player/FPS/Camera Camera.fieldOfView 12\nscreenshot " +
                         shot("scope.png") +
                         "\npress #game/Canvas/GameBtns/NightVision\nrun 1f\nscreenshot " + shot("deep.png") +
                         "\ndrag 1215 340 995 340\nrun 2f\n"
                         "expect #game/Canvas/GameBtns/Scope Slider.value 40\n"
                         "expect #player/FPS/Camera Camera.fieldOfView 40\nscreenshot " +
                         shot("wide.png") + "\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture scope = load(shot("scope.png")), deep = load(shot("deep.png")), wide = load(shot("wide.png"));
    ASSERT_EQ(scope.width, 1280);
    ASSERT_EQ(deep.width, 1280);
    ASSERT_EQ(wide.width, 1280);
    const int lens[4] = {330, 60, 950, 670};
    auto dark = [](const unsigned char* c) { return c[0] < 20 && c[1] < 20 && c[2] < 20; };
    EXPECT_EQ(deep.count(100, 150, 260, 450, dark), 160 * 300) << "black beyond the lens";
    Rgb glass = mean(deep, 540, 160, 620, 250);
    EXPECT_GT(glass.g, glass.r + 30) << "green through the glass";
    EXPECT_LT(scope.count(lens[0], lens[1], lens[2], lens[3], glowing), 20) << "before night vision";
    const int near = deep.count(lens[0], lens[1], lens[2], lens[3], glowing);
    const int far = wide.count(lens[0], lens[1], lens[2], lens[3], glowing);
    EXPECT_GT(near, 1000) << "the wolf glows large in the deepest zoom";
    EXPECT_GT(far, 100) << "the pack glows when zoomed out";
    EXPECT_LT(far * 2, near) << "and is smaller";
}

// The window losing its focus comes through SDL's event queue as the system sends it: the mission
// pauses with its panel drawn, and the keys held are let go, so the scope is not still up when the
// player comes back and resumes.
TEST(Window, ALostFocusPausesTheMissionAndLetsGoOfTheKeys) {
    TempDir dir;
    std::string shot = (dir.path() / "paused.png").string();
    std::string script =
        std::string(kReturningPlayer) +
        "pref LevelType 1\npref CurrentLevel 0\npref P_Type 3\npref P_Level 0\n"
        "load Loading\nrun 2\nexpect scene Arctic\nrun 1f\npress Game/Canvas/Instructions/Play\n"
        "run 0.5\nkey Pointer1 down\nkey W down\nrun 3f\nexpect active #scopeOverlay yes\n"
        "focus lost\nrun 1f\nexpect active Game/Canvas/Pause yes\nexpect timescale 0\nscreenshot " +
        shot +
        "\nfocus gained\nrun 3f\nexpect active Game/Canvas/Pause yes\n"
        "press Game/Canvas/Pause/Resume\nrun 3f\nexpect timescale 1\nexpect active #scopeOverlay no\n"
        "expect active #crosshair yes\n";
    ASSERT_EQ(runScript(dir.path(), script), 0) << output(dir.path());
    Picture p = load(shot);
    ASSERT_EQ(p.width, 1280);
    EXPECT_TRUE(near(p.at(560, 290), 217, 115, 25)) << "the pause panel's RESUME button";
}

TEST(Window, ScreenshotsNeedAWindow) {
    TempDir dir;
    EXPECT_EQ(runScript(dir.path(), "screenshot " + (dir.path() / "x.png").string() + "\n", false), 1);
    EXPECT_NE(output(dir.path()).find("run the script with --window"), std::string::npos)
        << output(dir.path());
    EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// Where a point held to a window's corner lands: (ax, ay) the anchor, 0 to 1 across and up, and
// (dx, dy) canvas units from it; the canvas is scaled whole into the window.
std::pair<int, int> anchoredPixel(const Picture& p, float ax, float ay, float dx, float dy) {
    float scale = std::min(p.width / 1280.0f, p.height / 720.0f);
    return {static_cast<int>(ax * p.width + dx * scale),
            static_cast<int>(p.height - (ay * p.height + dy * scale))};
}

bool orangeAt(const Picture& p, std::pair<int, int> at) {
    return near(p.at(at.first, at.second), 217, 115, 25);
}

TEST(Window, WideMenuKeepsItsCornerButtonsAtTheWindowsCorners) {
    TempDir dir;
    std::string shot = (dir.path() / "menu.png").string();
    std::string script = std::string(kReturningPlayer) + "load MainMenu\nrun 1f\nscreenshot " + shot + "\n";
    ASSERT_EQ(runScript(dir.path(), script, true, kShippedContent, "1920x800"), 0) << output(dir.path());
    Picture p = load(shot);
    ASSERT_EQ(p.width, 1920);
    ASSERT_EQ(p.height, 800);
    // EXIT, 120 by 60, stands 20 in from the bottom-right corner; MORE GAMES 140 in from the
    // bottom-left; the side columns keep 50 from the edges; PLAY stays in the middle.
    EXPECT_TRUE(orangeAt(p, anchoredPixel(p, 1, 0, -40, 40))) << "EXIT at the bottom-right corner";
    EXPECT_TRUE(orangeAt(p, anchoredPixel(p, 0, 0, 160, 40))) << "MORE GAMES at the bottom-left";
    EXPECT_TRUE(orangeAt(p, anchoredPixel(p, 0, 0.5f, 60, 80))) << "AVATAR at the left edge";
    EXPECT_TRUE(orangeAt(p, anchoredPixel(p, 1, 0.5f, -60, 80))) << "NAME at the right edge";
    EXPECT_TRUE(orangeAt(p, anchoredPixel(p, 0.5f, 0.5f, -170, 60))) << "PLAY in the middle";
    // The avatar badge and the coin balance darken the top corners.
    const unsigned char* avatar =
        p.at(anchoredPixel(p, 0, 1, 30, -20).first, anchoredPixel(p, 0, 1, 30, -20).second);
    const unsigned char* coins =
        p.at(anchoredPixel(p, 1, 1, -30, -40).first, anchoredPixel(p, 1, 1, -30, -40).second);
    const unsigned char* background = p.at(p.width / 2, anchoredPixel(p, 0, 1, 0, -60).second);
    EXPECT_LT(avatar[0] + 10, background[0]) << "the avatar badge at the top-left";
    EXPECT_LT(coins[0] + 10, background[0]) << "the coins at the top-right";
}

// A dialog open over the menu shades the whole window, however wide: the menu's corner and edge
// buttons beside it are dimmed, as they are out of reach, and lit again once it closes.
TEST(Window, AnOpenDialogShadesTheMenuToTheWindowsEdges) {
    for (const char* size : {"1280x720", "2560x1080"}) {
        SCOPED_TRACE(size);
        TempDir dir;
        std::string open = (dir.path() / "open.png").string(), closed = (dir.path() / "closed.png").string();
        std::string script =
            std::string(kReturningPlayer) +
            "load MainMenu\nrun 1f\npress Canvas/MainPanel/AvatarButton\nrun 1f\nscreenshot " + open +
            "\npress Canvas/AvatarPanel/Close\nrun 1f\nscreenshot " + closed + "\n";
        ASSERT_EQ(runScript(dir.path(), script, true, kShippedContent, size), 0) << output(dir.path());
        Picture shaded = load(open), lit = load(closed);
        ASSERT_EQ(std::to_string(shaded.width) + "x" + std::to_string(shaded.height), size);
        const std::pair<int, int> exit = anchoredPixel(shaded, 1, 0, -40, 40);
        const std::pair<std::pair<int, int>, const char*> beside[] = {
            {exit, "EXIT at the bottom-right corner"},
            {anchoredPixel(shaded, 1, 1, -30, -40), "the coins at the top-right corner"},
            {anchoredPixel(shaded, 0, 0, 160, 40), "MORE GAMES at the bottom-left"},
        };
        for (const auto& [at, what] : beside) {
            const unsigned char* dim = shaded.at(at.first, at.second);
            const unsigned char* bright = lit.at(at.first, at.second);
            EXPECT_LT(dim[0] * 10, bright[0] * 6) << what << " is shaded";
        }
        EXPECT_TRUE(near(shaded.at(exit.first, exit.second), 98, 52, 11, 25))
            << "EXIT dimmed through the shade";
        EXPECT_TRUE(orangeAt(lit, exit)) << "and lit once the dialog closes";
    }
}

TEST(Window, WideMissionKeepsItsControlsAtTheWindowsEdges) {
    TempDir dir;
    std::string shot = (dir.path() / "mission.png").string();
    std::string script =
        std::string(kReturningPlayer) +
        "load Start\nrun 3f\npref LevelType 0\npref CurrentLevel 0\npref P_Type 0\npref P_Level 0\n"
        "load Loading\nrun 2\nexpect scene Jungle\nrun 1f\n"
        "press Game/Canvas/Instructions/Play\nrun 1\nscreenshot " +
        shot + "\n";
    ASSERT_EQ(runScript(dir.path(), script, true, kShippedContent, "2560x1080"), 0) << output(dir.path());
    Picture p = load(shot);
    ASSERT_EQ(p.width, 2560);
    ASSERT_EQ(p.height, 1080);
    // The pause button, 80 square, 10 in from the top-left corner.
    EXPECT_TRUE(orangeAt(p, anchoredPixel(p, 0, 1, 30, -30))) << "pause at the top-left corner";
    // FIRE's label across its control, 40 in from the right edge and 120 up.
    auto fire = anchoredPixel(p, 1, 0, -100, 120);
    EXPECT_GE(textEdges(p, fire.second, fire.first - 60, fire.first + 60, 255, 255, 255), 6)
        << "FIRE at the bottom-right";
    // MOVE's label on its pad, 40 in from the bottom-left corner.
    auto move = anchoredPixel(p, 0, 0, 140, 140);
    EXPECT_GE(textEdges(p, move.second, move.first - 80, move.first + 80, 255, 255, 255), 6)
        << "the move pad at the bottom-left";
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// A point of a screen that must show something: (ax, ay) its corner or edge, (dx, dy) canvas units in.
struct Probe {
    enum Kind { Orange, Dark, Scenery } kind;
    float ax, ay, dx, dy;
    const char* what;
};

bool shows(const Picture& p, const Probe& probe) {
    auto [x, y] = anchoredPixel(p, probe.ax, probe.ay, probe.dx, probe.dy);
    const unsigned char* c = p.at(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
    switch (probe.kind) {
        case Probe::Orange:
            return near(c, 217, 115, 25);
        case Probe::Dark:
            return c[0] < 40 && c[1] < 40 && c[2] < 40;
        // The screen's own picture, not the pale blue of a window that nothing covers.
        case Probe::Scenery:
            return !near(c, 179, 203, 228, 30);
    }
    return false;
}

TEST(Window, ShopSettingsAndRouteScreensHoldToTheWindowsEdgesAtAnySize) {
    struct Screen {
        const char* name;
        std::string script;
        std::vector<Probe> probes;
    };
    const std::vector<Screen> screens = {
        {"shop",
         "pref S_Name 1\npref G_Type 3\npref G_Lvl 0\nload MainMenu\nrun 1\n",
         {{Probe::Orange, 0, 1, 30, -40, "HOME at the top-left corner"},
          {Probe::Orange, 1, 1, -30, -40, "+ COINS at the top-right corner"},
          {Probe::Orange, 0.5f, 1, 190, -110, "the gun tabs along the top edge"}}},
        // The panel covers the window but for a margin of 30 at the sides and 10 above and below.
        {"settings",
         "load MainMenu\nrun 1\npress Canvas/MainPanel/Settings\nrun 1f\n",
         {{Probe::Orange, 0, 0, 240, 55, "BACK at the bottom-left corner"},
          {Probe::Orange, 1, 0, -240, 55, "DEFAULT KEYS at the bottom-right corner"},
          {Probe::Dark, 0, 0.5f, 60, 60, "the panel at the left edge"},
          {Probe::Dark, 1, 0.5f, -60, 60, "the panel at the right edge"},
          {Probe::Dark, 0.5f, 1, 200, -20, "the panel at the top edge"},
          {Probe::Dark, 0.5f, 0, 200, 20, "the panel at the bottom edge"}}},
        {"stunts",
         "load StuntsSelection\nrun 1\n",
         {{Probe::Orange, 0, 1, 40, -50, "BACK at the top-left corner"},
          {Probe::Scenery, 0, 0, 5, 5, "the background at the bottom-left corner"},
          {Probe::Scenery, 1, 1, -5, -5, "the background at the top-right corner"},
          {Probe::Scenery, 1, 0, -5, 5, "the background at the bottom-right corner"}}},
    };
    for (const char* size : {"1920x800", "2560x1080", "1280x1024"}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + size);
            TempDir dir;
            std::string shot = (dir.path() / "screen.png").string();
            std::string script = std::string(kReturningPlayer) + screen.script + "screenshot " + shot + "\n";
            ASSERT_EQ(runScript(dir.path(), script, true, kShippedContent, size), 0) << output(dir.path());
            Picture p = load(shot);
            ASSERT_EQ(std::to_string(p.width) + "x" + std::to_string(p.height), size);
            for (const Probe& probe : screen.probes)
                EXPECT_TRUE(shows(p, probe)) << probe.what;
        }
    }
}

}  // namespace
}  // namespace ws
