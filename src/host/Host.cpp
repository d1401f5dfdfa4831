// The frame loop under a window: events in, one runtime step by the real frame time (at most
// 0.1 s, so a stall does not fire a burst of fixed steps), the renderer reads the scene, swap.
//
// Input reaches the runtime as keys and axes (engine/Keys.h), which the action map turns into the
// player's actions. The mouse looks around in relative mode while the game is played and points
// everywhere else (app/MouseLook.h); a game controller's left stick moves the pointer there and its
// A button clicks. Losing the window's focus lets go of every key and pauses the application.
#include "host/Host.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

#include "app/MouseLook.h"
#include "app/SettingsStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "host/AudioDevice.h"
#include "host/Gamepads.h"
#include "host/SdlKeys.h"
#include "host/Window.h"
#include "render/FrameRenderer.h"
#include "render/RenderSettings.h"
#include "ui/UiLayout.h"
#include "ui/UiPointer.h"

namespace ws {
namespace {

constexpr double kLongestFrame = 0.1;
// Window pixels of motion to the small per-frame steps the look speeds are tuned for.
constexpr float kMouseUnitsPerPixel = 0.1f;
// How fast a controller's stick moves the pointer in menus at full tilt, in window points a second.
constexpr float kPadPointerSpeed = 900.0f;

class Host {
public:
    explicit Host(Runtime& runtime) : runtime_(runtime), pointer_(runtime) {}
    ~Host() {
        // The settings outlive the window, which must hear no more of them.
        if (SettingsStore* store = runtime_.service<SettingsStore>()) store->setListener(nullptr);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool open(bool visible, std::string& why, int width = 0, int height = 0) {
        if (width <= 0 || height <= 0) {
            width = static_cast<int>(kCanvasWidth);
            height = static_cast<int>(kCanvasHeight);
        }
        if (!window_.open("Wildshot", width, height, visible, why)) return false;
        showCanvas();
        return renderer_.start(why);
    }

    // Only a game played in the window is heard; scripts keep the recording output.
    void startSound() { sound_.emplace(runtime_); }

    // The settings are read as they stand each frame: what the world's drawing takes from them.
    void drawFrame() {
        if (const SettingsStore* store = runtime_.service<SettingsStore>()) useDrawSettings(*store);
        int w = 0, h = 0;
        window_.size(w, h);
        renderer_.draw(runtime_.scene(), w, h);
        showCanvas();
    }

    // Tells the game how much of the canvas the window shows, so that stretching scroll views
    // measure their range against the window from the first frame of a scene.
    void showCanvas() {
        int w = 0, h = 0;
        window_.size(w, h);
        UiRect area = canvasArea(w, h);
        runtime_.app().canvasWidth = area.size().x;
        runtime_.app().canvasHeight = area.size().y;
    }

    Capture capture() {
        drawFrame();
        Capture c;
        window_.size(c.width, c.height);
        std::vector<std::uint8_t> up(static_cast<size_t>(c.width) * c.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
        c.rgba.resize(up.size());
        size_t row = static_cast<size_t>(c.width) * 4;
        for (int y = 0; y < c.height; ++y)  // GL's rows run from the bottom
            std::copy_n(&up[static_cast<size_t>(c.height - 1 - y) * row], row,
                        &c.rgba[static_cast<size_t>(y) * row]);
        return c;
    }

    // A script's settings are kept in memory and last for its run; its window draws them as they
    // stand each frame (drawFrame), so a script's change shows in its next screenshot.
    void useSettingsInMemory() { SettingsStore::of(runtime_); }

    // A script's window: it hears only its own focus, as the script drives the keys itself.
    void pumpWindowEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_WINDOWEVENT) focus(e.window.event);
    }

    void pushFocus(bool focused) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_.handle());
        e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        if (SDL_PushEvent(&e) < 0)
            log::warn(std::string("The window's focus event was lost: ") + SDL_GetError());
    }

    int play() {
        useSettingsFile();
        pads_.start();
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running && !runtime_.app().quitRequested()) {
            Uint64 now = SDL_GetPerformanceCounter();
            double seconds =
                static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
            last = now;
            seconds = std::min(seconds, kLongestFrame);
            const bool look = mouseLooks(runtime_);
            if (look != (SDL_GetRelativeMouseMode() == SDL_TRUE))
                SDL_SetRelativeMouseMode(look ? SDL_TRUE : SDL_FALSE);
            running = pumpEvents(look, seconds);
            runtime_.step(seconds);
            if (sound_) sound_->update(masterVolume_);
            drawFrame();
            window_.present();
        }
        return 0;
    }

private:
    // The player's settings file; what only the window can apply is applied here when it changes.
    // Under a software renderer the world is drawn the fast way unless the file says otherwise.
    void useSettingsFile() {
        std::filesystem::path file = settingsFile();
        if (file.empty())
            log::warn("Neither XDG_CONFIG_HOME nor HOME is set: settings last for this run only");
        SettingsStore& store = runtime_.provide(std::make_shared<SettingsStore>(runtime_, file));
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        store.setSoftwareRenderer(renderer && isSoftwareRenderer(renderer));
        store.setListener([this](const Settings& s) {
            window_.setFullscreen(s.fullscreen);
            masterVolume_ = s.masterVolume;
        });
        store.load();
        const Settings& s = store.settings();
        if (store.softwareRenderer() && (!s.resolutionScale || !s.shadows)) {
            const DrawQuality q = store.drawQuality();
            log::info(std::string("Drawing with a software renderer (") + renderer + "): the world at " +
                      std::to_string(q.resolutionScale) + "% of the window" +
                      (q.shadows ? "" : ", without shadows") + "; the settings panel changes this");
        }
    }

    void useDrawSettings(const SettingsStore& store) {
        const DrawQuality q = store.drawQuality();
        renderer_.settings.colourBlindSafe = store.settings().colourBlindNightVision;
        renderer_.settings.resolutionScale = static_cast<float>(q.resolutionScale) / 100.0f;
        renderer_.settings.shadows = q.shadows;
    }

    bool pumpEvents(bool look, double seconds) {
        Input& in = runtime_.input();
        SDL_Event e;
        glm::vec2 motion(0.0f);
        float wheel = 0.0f;
        int pw = 0, ph = 0;
        window_.size(pw, ph);
        pointer_.setArea(canvasArea(pw, ph));
        while (SDL_PollEvent(&e)) {
            if (typed(e)) continue;
            if (pads_.handle(e, in)) {
                // In menus a controller's A button clicks where its stick left the pointer.
                if (!look && e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED &&
                    e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                    padClick(e.type == SDL_CONTROLLERBUTTONDOWN);
                continue;
            }
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    focus(e.window.event);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_F11 ||
                        (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                        SettingsStore::of(runtime_).change([](Settings& s) { s.fullscreen = !s.fullscreen; });
                        break;
                    }
                    if (std::optional<Key> k = keyOf(e.key.keysym.scancode)) in.press(*k);
                    break;
                case SDL_KEYUP:
                    if (std::optional<Key> k = keyOf(e.key.keysym.scancode)) in.release(*k);
                    break;
                case SDL_MOUSEMOTION:
                    motion += glm::vec2(e.motion.xrel, -e.motion.yrel);
                    if (look) break;
                    in.setPointerPosition(pointerAt(e.motion.x, e.motion.y));
                    pointer_.move(pointerAt(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (std::optional<Key> k = mouseKeyOf(e.button.button)) in.press(*k);
                    if (look) break;
                    in.setPointerPosition(pointerAt(e.button.x, e.button.y));
                    if (e.button.button == SDL_BUTTON_LEFT) pointer_.down(pointerAt(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (std::optional<Key> k = mouseKeyOf(e.button.button)) in.release(*k);
                    if (e.button.button == SDL_BUTTON_LEFT && !look)
                        pointer_.up(pointerAt(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    wheel += static_cast<float>(e.wheel.y) * flip;
                    if (!look)
                        pointer_.wheel(
                            glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
                    break;
                }
                default:
                    break;
            }
        }
        // The system's text input (with its compose keys and layouts) runs while a field is focused.
        if (pointer_.typing() != (SDL_IsTextInputActive() == SDL_TRUE))
            pointer_.typing() ? SDL_StartTextInput() : SDL_StopTextInput();
        in.setAxis(Axis::MouseX, motion.x * kMouseUnitsPerPixel);
        in.setAxis(Axis::MouseY, motion.y * kMouseUnitsPerPixel);
        in.setAxis(Axis::MouseScrollWheel, wheel);
        glm::vec2 stick;
        pads_.feed(in, seconds, stick);
        if (!look && stick != glm::vec2(0.0f))
            movePointer(stick * kPadPointerSpeed * static_cast<float>(seconds));
        return true;
    }

    // A player who leaves the window holds no keys there, and the game pauses as when an
    // application is sent to the background.
    void focus(Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
            focused_ = false;
            runtime_.input().releaseAll();
            runtime_.setPaused(true);
        } else if (event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
            focused_ = true;
            runtime_.setPaused(false);
        }
    }

    // Window points to canvas coordinates; the drawable may have more pixels than points.
    glm::vec2 pointerAt(int x, int y) const {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        window_.size(pw, ph);
        SDL_GetWindowSize(window_.handle(), &ww, &wh);
        glm::vec2 pixel(x * static_cast<float>(pw) / std::max(ww, 1),
                        y * static_cast<float>(ph) / std::max(wh, 1));
        return CanvasFit::into(pw, ph).toCanvas(pixel);
    }

    // The stick's motion in window points; the motion event that follows updates the pointer.
    void movePointer(glm::vec2 by) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowSize(window_.handle(), &w, &h);
        padPointer_ += by * glm::vec2(1.0f, -1.0f);
        const int dx = static_cast<int>(padPointer_.x), dy = static_cast<int>(padPointer_.y);
        padPointer_ -= glm::vec2(dx, dy);
        SDL_WarpMouseInWindow(window_.handle(), std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
    }

    void padClick(bool down) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (down)
            pointer_.down(pointerAt(x, y));
        else
            pointer_.up(pointerAt(x, y));
    }

    // While an input field is focused, text and its editing keys go to it rather than the game.
    bool typed(const SDL_Event& e) {
        if (!pointer_.typing()) return false;
        if (e.type == SDL_TEXTINPUT) {
            pointer_.text(e.text.text);
            return true;
        }
        // Releases still reach the game, so that a key held before the field took the keyboard
        // does not stay down.
        if (e.type != SDL_KEYDOWN) return false;
        SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_F11) return false;
        if (key == SDLK_BACKSPACE) pointer_.backspace();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) pointer_.enter();
        if (key == SDLK_LEFT) pointer_.caret(-1);
        if (key == SDLK_RIGHT) pointer_.caret(1);
        return true;
    }

    Runtime& runtime_;
    UiPointer pointer_;  // a click reaches the top-most button under it, as a script's press would
    Window window_;      // declared before the renderer: its context outlives the GL objects
    FrameRenderer renderer_;
    Gamepads pads_;
    bool focused_ = true;
    glm::vec2 padPointer_{0.0f};  // the part of a point the stick has moved but not yet shown
    std::optional<GameSound> sound_;
    float masterVolume_ = 1.0f;  // the settings' master volume, given to the sound each frame
};

class HostSurface : public ScriptSurface {
public:
    explicit HostSurface(std::unique_ptr<Host> host) : host_(std::move(host)) {}
    Capture capture() override { return host_->capture(); }
    void pushFocus(bool focused) override { host_->pushFocus(focused); }
    void pumpEvents() override { host_->pumpWindowEvents(); }

private:
    std::unique_ptr<Host> host_;
};

}  // namespace

const WindowSupport& hostWindow() {
    static const WindowSupport support{
        [](Runtime& runtime, std::string& why) {
            Host host(runtime);
            if (!host.open(true, why)) return -1;
            host.startSound();
            log::info("Playing in a window");
            return host.play();
        },
        [](Runtime& runtime, int width, int height, std::string& why) -> std::unique_ptr<ScriptSurface> {
            auto host = std::make_unique<Host>(runtime);
            if (!host->open(false, why, width, height)) return nullptr;
            host->useSettingsInMemory();
            return std::make_unique<HostSurface>(std::move(host));
        }};
    return support;
}

}  // namespace ws
