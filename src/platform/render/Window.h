#pragma once
// An SDL2 window with an OpenGL 3.3 core context (functions through libepoxy).
//
// On screen: a resizable window of Width x Height (portrait is fine), vsync on when the driver
// allows it, otherwise PaceFrame() holds the frame rate at TargetFps. The app owns the event
// loop: it pumps SDL events through SdlWindow() and calls Swap() after each World::Step.
//
// Offscreen (CI, --screenshot): a hidden window only provides the context; frames go into a
// framebuffer object of exactly the requested size. Under SDL_VIDEODRIVER=offscreen this gives
// a real GL context with no display at all. Swap() presents nothing and finishes the frame.
//
// Create / CreateOffscreen return null when no GL context can be had; `error` (and the error log)
// then says why, with SDL's own message. The window must outlive the renderer drawing into it.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace hideout {

class GlFramebuffer;

struct WindowOptions {
    int Width = 720;
    int Height = 1280;
    std::string Title = "Hideout";
    bool Resizable = true;
    bool VSync = true;
    // Frame rate PaceFrame() holds when vsync is unavailable or off (0: no limit).
    int TargetFps = 60;
    // Multisampling of the on-screen framebuffer (0: none); dropped when the driver refuses it.
    int Samples = 0;
    bool Hidden = false;
};

class Window {
public:
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    static std::unique_ptr<Window> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // Starts SDL's video just long enough to learn which driver it picks ("x11", "wayland", or
    // "offscreen" when no display answers); empty, with the reason in `error`, when none starts.
    // With `keepStarted` the video stays started (and connected to the display) for the window
    // to come, until EndVideoProbe(): a second start costs tens of milliseconds.
    static std::string VideoDriver(std::string* error = nullptr, bool keepStarted = false);
    // Lets go of the video a VideoDriver(..., true) kept (nothing when none is kept).
    static void EndVideoProbe();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* SdlWindow() const { return window; }
    bool IsOffscreen() const { return offscreen != nullptr; }

    // Size in window units (what SDL events use).
    glm::ivec2 Size() const;
    // Size in pixels of what frames are drawn into (the offscreen target's size when offscreen).
    glm::ivec2 DrawableSize() const;
    // On screen: asks the window system; offscreen: rebuilds the target. False if refused.
    bool Resize(int width, int height);
    void SetTitle(const std::string& title);
    std::string Title() const;

    bool VSyncEnabled() const { return vsync; }
    // Frame rate PaceFrame() holds when vsync is off (0 or less: no limit).
    int TargetFps() const { return targetFps; }
    void SetTargetFps(int fps) { targetFps = fps > 0 ? fps : 0; }
    // Sleeps as needed to hold TargetFps when vsync is off; returns seconds since the last call.
    double PaceFrame();
    // While unthrottled, frames neither wait for vsync nor sleep in PaceFrame (start-up: the game
    // loads a step a frame, and its first frames should not wait for the screen).
    void SetUnthrottled(bool on);
    bool Unthrottled() const { return unthrottled; }

    void MakeCurrent();
    // The GL framebuffer frames go into: the offscreen target, or 0 (the window's back buffer).
    unsigned DrawFramebuffer() const;
    // Shows the frame. Offscreen (an offscreen target, or any window of SDL's offscreen video
    // driver): nothing to show, the frame is finished instead.
    void Swap();
    // True when frames go nowhere a person could see: an offscreen target, or SDL's offscreen
    // video driver (no display). Vsync is never on then; PaceFrame holds TargetFps.
    bool PresentsNothing() const;

    // "4.5 (Core Profile) Mesa ..." and the renderer string ("llvmpipe ..."), for logs and bug reports.
    std::string GlVersion() const;
    std::string GlRenderer() const;

    // Expires when the window (and its GL context) is destroyed: GPU objects outliving it are
    // forgotten rather than deleted.
    std::weak_ptr<void> ContextToken() const { return token; }

private:
    Window() = default;
    static std::unique_ptr<Window> Open(const WindowOptions& options, bool offscreenTarget, std::string* error);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    bool vsync = false;
    int targetFps = 60;
    uint64_t lastPace = 0;
    std::unique_ptr<GlFramebuffer> offscreen;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    bool unthrottled = false;
    int swapInterval = 0;  // what vsync was set up with
};

}  // namespace hideout
