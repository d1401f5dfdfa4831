// The application as the game sees it: quitting, opening links, the product's name and identifier,
// pause and resume, the screen's orientation and sleep setting, and how much of the UI canvas the
// window shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

// The screen never dims while the game runs with this sleep timeout.
inline constexpr int kNeverSleep = -1;

class Application {
public:
    std::string productName = "Wildshot";
    std::string identifier = "com.wildshot.game";
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = 0;  // seconds; kNeverSleep keeps the screen on
    int targetFrameRate = 60;
    // The part of the 1280 by 720 UI canvas the window shows: more across on a wide window, more up
    // on a tall one. The window sets it; without one it is the canvas itself.
    float canvasWidth = 1280.0f;
    float canvasHeight = 720.0f;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http or https address in the player's browser, started without a shell. Any other
    // address is logged and ignored. Returns whether the link was accepted.
    bool openLink(std::string_view url);
    // Accepted links, in order (tests and scripts check them).
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    // Headless runs and tests record links without starting a browser.
    void setLaunchBrowser(bool launch) { launchBrowser_ = launch; }
    static bool isWebLink(std::string_view url);

private:
    bool quitRequested_ = false;
    bool launchBrowser_ = false;
    std::vector<std::string> openedLinks_;
};

}  // namespace ws
