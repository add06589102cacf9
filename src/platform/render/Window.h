#pragma once

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform
{

class Renderer;

// The desktop window: an SDL window with an accelerated renderer (software when there is none),
// the drawing surface size kept in platform::Screen, and SDL's events turned into Input calls.
// Mouse button 0 also acts as touch finger 0, so joysticks and buttons work with a mouse; real
// touches are fingers 1 and up, in pixels with the origin at the bottom left.
class Window
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Makes SDL's video run without a display and without a software OpenGL behind it; call
    // before anything starts SDL's video.
    static void UseOffscreenVideo();

    // Opens a resizable window of the given size in screen points; false (with the reason in
    // error) when SDL has no display.
    bool Open(const std::string& title, int width, int height, std::string& error);
    SDL_Renderer* Target() const { return _renderer; }
    // Asks for a new size in screen points, as a player dragging the window's edge does; the
    // screen size follows when the window reports the change.
    void SetSize(int width, int height);

    // Hands the events that arrived since the last call to Input; a close request is kept.
    void PumpEvents();
    // PumpEvents for a window that presents only changed frames: once the window was shown,
    // uncovered or resized, what it showed is lost, and the renderer draws the next frame
    // whatever it holds.
    void PumpEvents(Renderer& renderer);
    bool CloseRequested() const { return _closeRequested; }
    // Shows what was drawn this frame.
    void Present();
    // Presents only a frame the renderer drew because it changed; whether it did. An unchanged
    // frame was not drawn, and the window still shows the last one presented.
    bool PresentIfChanged(const Renderer& renderer);
    // Writes what was drawn this frame (before Present) as a PNG.
    bool SaveScreenshot(const std::string& path) const;

private:
    void UpdateScreenSize();
    // Window points to pixels, origin bottom left.
    void ToPixels(float x, float y, float& px, float& py) const;
    int FingerId(int64_t sdlFinger, bool assign);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _sdlStarted = false;
    bool _closeRequested = false;
    bool _redrawRequested = true;
    bool _mouseDown = false;
    float _pointScaleX = 1.0f;
    float _pointScaleY = 1.0f;
    std::map<int64_t, int> _fingers;
};

} // namespace platform
