/*
 * Opens an SDL window with a GL context, paces its frames and tears everything down in order.
 * Create and CreateOffscreen both go through Open, which builds the window step by step and hands
 * back null at the first failure, leaving the destructor to undo the steps already taken. Whether
 * an offscreen framebuffer exists then decides what sizes, resizing and Swap act on. SDL counts
 * starts of its video subsystem, so the driver probe and each window hold separate references that
 * must be given back once each.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/GlFramebuffer.h"

namespace hideout {

namespace {

// Logs the message and hands it to the caller if asked. SDL's error text is read into the message
// before this runs, and so before the half-built window is destroyed.
bool Fail(std::string message, std::string* error) {
    Log::Error("Window: " + message);
    if (error) *error = std::move(message);
    return false;
}

// SDL reads these attributes when it creates the window and context, so they must be set
// beforehand. The reset clears whatever an earlier attempt left behind.
void SetContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    return Open(options, false, error);
}

std::unique_ptr<Window> Window::CreateOffscreen(int width, int height, std::string* error) {
    WindowOptions o;
    o.Width = width;
    o.Height = height;
    o.Title = "Hideout (offscreen)";
    o.Resizable = false;
    o.VSync = false;
    o.TargetFps = 0;  // headless runs go as fast as they can
    o.Hidden = true;
    return Open(o, true, error);
}

namespace {
// A video start VideoDriver kept for the window to come (SDL's video is one per process).
bool videoProbeKept = false;
}  // namespace

// Takes one reference on SDL's video, reads the driver's name and normally gives the reference
// back. The name is copied into a string first, as SDL's pointer should not be relied on after the
// video stops.
std::string Window::VideoDriver(std::string* error, bool keepStarted) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return {};
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    // At most one reference is kept: a second call with `keepStarted` finds the flag set and
    // releases its own, so a single EndVideoProbe balances them.
    if (keepStarted && !name.empty() && !videoProbeKept)
        videoProbeKept = true;
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (name.empty() && error) *error = "SDL started its video without a driver";
    return name;
}

void Window::EndVideoProbe() {
    if (!videoProbeKept) return;
    // Clearing the flag makes a repeated call harmless to the count, which a window may also be
    // holding.
    videoProbeKept = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o, bool offscreenTarget, std::string* error) {
    if (o.Width <= 0 || o.Height <= 0) {
        Fail("size " + std::to_string(o.Width) + "x" + std::to_string(o.Height) + " is not a window size", error);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(std::string("cannot start SDL video: ") + SDL_GetError(), error);
        return nullptr;
    }
    // Set only after the start succeeded, so that the destructor releases exactly the reference
    // taken here.
    w->videoStarted = true;
    w->targetFps = o.TargetFps;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The offscreen path draws into its own framebuffer, so samples on the hidden window would
    // serve no purpose.
    const int samples = offscreenTarget ? 0 : o.Samples;
    SetContextAttributes(samples);
    w->window =
        SDL_CreateWindow(o.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.Width, o.Height, flags);
    // Some drivers offer no multisampled format, and then window creation itself fails. The second
    // try asks for none, and only its failure is reported.
    if (!w->window && samples > 0) {
        SetContextAttributes(0);
        w->window =
            SDL_CreateWindow(o.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.Width, o.Height, flags);
    }
    if (!w->window) {
        Fail(std::string("cannot create an OpenGL window (video driver '") +
                 (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "'): " + SDL_GetError(),
             error);
        return nullptr;
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        Fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError(), error);
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window, w->context) != 0) {
        Fail(std::string("cannot make the OpenGL context current: ") + SDL_GetError(), error);
        return nullptr;
    }
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33. It asks the current context,
    // which is why this check follows SDL_GL_MakeCurrent.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        Fail("OpenGL 3.3 core is needed, the driver gives " + w->GlVersion(), error);
        return nullptr;
    }
    if (offscreenTarget) {
        SDL_GL_SetSwapInterval(0);
        w->offscreen = GlFramebuffer::Create(o.Width, o.Height);
        if (!w->offscreen) {
            Fail("cannot create the offscreen target of " + std::to_string(o.Width) + "x" + std::to_string(o.Height),
                 error);
            return nullptr;
        }
    } else if (w->PresentsNothing()) {
        // SDL's offscreen driver draws into a surface nobody shows: its swap neither waits for a
        // refresh nor hands the frame on, so vsync is only nominal. Pace by the clock instead.
        SDL_GL_SetSwapInterval(0);
    } else if (o.VSync) {
        // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
        if (SDL_GL_SetSwapInterval(-1) == 0)
            w->swapInterval = -1;
        else if (SDL_GL_SetSwapInterval(1) == 0)
            w->swapInterval = 1;
        // `swapInterval` stays 0 if the driver refused both modes; vsync then counts as off and
        // PaceFrame limits the rate by the clock.
        w->vsync = w->swapInterval != 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    Log::Info("Window: {}x{}{}, OpenGL {} on {}", o.Width, o.Height, offscreenTarget ? " offscreen" : "",
              w->GlVersion(), w->GlRenderer());
    return w;
}

// The order matters. The token expires first, so holders of a ContextToken can see that the
// context is going; the framebuffer is freed while its context is still current; then context,
// window and video go. Each step is guarded because Open may have stopped at any point.
Window::~Window() {
    token.reset();
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        offscreen.reset();
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    if (offscreen) return offscreen->Size();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    if (offscreen) return offscreen->Size();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

bool Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Window::Resize: {}x{} is not a size", width, height);
        return false;
    }
    if (offscreen) {
        // Rebuilding the target issues GL calls, which need this window's context to be current.
        MakeCurrent();
        return offscreen->Resize(width, height);
    }
    SDL_SetWindowSize(window, width, height);
    return true;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }
std::string Window::Title() const { return SDL_GetWindowTitle(window); }

// Sleeps first and measures afterwards, so the returned time includes the sleep. The first call
// has nothing to measure from and returns 0.
double Window::PaceFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    if (!vsync && !unthrottled && targetFps > 0 && lastPace != 0) {
        const double wanted = 1.0 / targetFps;
        const double elapsed = static_cast<double>(now - lastPace) / frequency;
        if (elapsed < wanted) {
            // The cast drops the fraction of a millisecond: at 60 fps with 10 ms used, 6.67 ms
            // remain and the delay asked for is 6.
            SDL_Delay(static_cast<Uint32>((wanted - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    const double dt = lastPace ? static_cast<double>(now - lastPace) / frequency : 0.0;
    lastPace = now;
    return dt;
}

// Without vsync the flag alone is enough, as PaceFrame reads it. With vsync the swap interval must
// change too, and `swapInterval` remembers whether to go back to adaptive (-1) or plain (1).
void Window::SetUnthrottled(bool on) {
    if (on == unthrottled) return;
    unthrottled = on;
    if (!vsync) return;
    MakeCurrent();
    SDL_GL_SetSwapInterval(on ? 0 : swapInterval);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window, context); }

unsigned Window::DrawFramebuffer() const { return offscreen ? offscreen->Handle() : 0u; }

bool Window::PresentsNothing() const {
    if (offscreen) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "offscreen";
}

void Window::Swap() {
    if (!offscreen) SDL_GL_SwapWindow(window);
    // A frame that is never presented is never flushed either: the driver (llvmpipe) would queue
    // every frame's commands and buffers and grow by gigabytes. Finish it here, as a real swap
    // would end it.
    if (PresentsNothing()) glFinish();
}

std::string Window::GlVersion() const {
    // glGetString returns null when no context is current, hence the fallback.
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return s ? s : "unknown";
}

std::string Window::GlRenderer() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "unknown";
}

}  // namespace hideout
