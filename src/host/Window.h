// The game's window: SDL2 with an OpenGL 3.3 core context and vsync, resizable, and its
// fullscreen toggle. Only the windowed path of the executable opens one.
#pragma once

#include <SDL.h>

#include <string>

namespace ws {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `why` filled when there is no display or no OpenGL 3.3.
    bool open(const char* title, int width, int height, bool visible, std::string& why);
    void setFullscreen(bool full);
    void present() { SDL_GL_SwapWindow(window_); }
    // The drawable size, in pixels.
    void size(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace ws
