// The frame loop under a window: events in, one runtime step by the real frame time (at most
// 0.1 s, so a stall does not fire a burst of fixed steps), the renderer reads the scene, swap.
#include "host/Host.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "host/AudioDevice.h"
#include "host/KeyNames.h"
#include "host/Window.h"
#include "kit/PlayerController.h"
#include "render/FrameRenderer.h"
#include "ui/UiLayout.h"
#include "ui/UiPointer.h"

namespace ws {
namespace {

constexpr double kLongestFrame = 0.1;

// Looking around takes the mouse while the player is in the world and the game runs; menus,
// dialogs and the pause give the pointer back.
bool mouseLook(Runtime& runtime) {
    if (runtime.time().timeScale() <= 0.0f) return false;
    for (PlayerController* p : runtime.scene().findObjectsOfType<PlayerController>())
        if (p->isActiveAndEnabled()) return true;
    return false;
}

class Host {
public:
    explicit Host(Runtime& runtime) : runtime_(runtime), pointer_(runtime) {}

    bool open(bool visible, std::string& why, int width = 0, int height = 0) {
        if (width <= 0 || height <= 0) {
            width = static_cast<int>(kCanvasWidth);
            height = static_cast<int>(kCanvasHeight);
        }
        if (!window_.open("Wildshot", width, height, visible, why))
            return false;
        return renderer_.start(why);
    }

    // Only a game played in the window is heard; scripts keep the recording output.
    void startSound() { sound_.emplace(runtime_); }

    void drawFrame() {
        int w = 0, h = 0;
        window_.size(w, h);
        renderer_.draw(runtime_.scene(), w, h);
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

    int play() {
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running && !runtime_.app().quitRequested()) {
            running = pumpEvents();
            bool look = mouseLook(runtime_);
            if (look != (SDL_GetRelativeMouseMode() == SDL_TRUE))
                SDL_SetRelativeMouseMode(look ? SDL_TRUE : SDL_FALSE);
            Uint64 now = SDL_GetPerformanceCounter();
            double seconds =
                static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
            last = now;
            runtime_.step(std::min(seconds, kLongestFrame));
            if (sound_) sound_->update();
            drawFrame();
            window_.present();
        }
        return 0;
    }

private:
    bool pumpEvents() {
        Input& in = runtime_.input();
        SDL_Event e;
        glm::vec2 motion(0.0f);
        int pw = 0, ph = 0;
        window_.size(pw, ph);
        pointer_.setArea(canvasArea(pw, ph));
        while (SDL_PollEvent(&e)) {
            if (typed(e)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 ||
                        (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                        if (!e.key.repeat) window_.toggleFullscreen();
                        break;
                    }
                    if (!e.key.repeat)
                        if (std::string name = keyName(e.key.keysym.sym); !name.empty()) in.press(name);
                    break;
                case SDL_KEYUP:
                    if (std::string name = keyName(e.key.keysym.sym); !name.empty()) in.release(name);
                    break;
                case SDL_MOUSEMOTION:
                    motion += glm::vec2(e.motion.xrel, -e.motion.yrel);
                    in.setPointerPosition(pointerAt(e.motion.x, e.motion.y));
                    if (!SDL_GetRelativeMouseMode()) pointer_.move(pointerAt(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    in.setPointerPosition(pointerAt(e.button.x, e.button.y));
                    in.pressPointer(pointerButton(e.button.button));
                    if (e.button.button == SDL_BUTTON_LEFT && !SDL_GetRelativeMouseMode())
                        pointer_.down(pointerAt(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    in.releasePointer(pointerButton(e.button.button));
                    if (e.button.button == SDL_BUTTON_LEFT && !SDL_GetRelativeMouseMode())
                        pointer_.up(pointerAt(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    if (!SDL_GetRelativeMouseMode())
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
        // Motion in pixels scaled down to the small per-frame steps the look speeds are tuned for.
        in.setAxis("Mouse X", motion.x * 0.1f);
        in.setAxis("Mouse Y", motion.y * 0.1f);
        return true;
    }

    static int pointerButton(Uint8 sdl) {
        return sdl == SDL_BUTTON_LEFT ? 0 : sdl == SDL_BUTTON_RIGHT ? 1 : 2;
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
    std::optional<GameSound> sound_;
};

class HostSurface : public ScriptSurface {
public:
    explicit HostSurface(std::unique_ptr<Host> host) : host_(std::move(host)) {}
    Capture capture() override { return host_->capture(); }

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
            return std::make_unique<HostSurface>(std::move(host));
        }};
    return support;
}

}  // namespace ws
