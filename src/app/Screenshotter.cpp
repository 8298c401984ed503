#include "app/Screenshotter.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace hideout {

Screenshotter::Screenshotter(World& w, int wpx, int hpx) : world(w), width(wpx), height(hpx) {}

Screenshotter::~Screenshotter() = default;

bool Screenshotter::Capture(const std::filesystem::path& png, std::string& error) {
    if (!window) {
        // Without a display SDL's offscreen driver still gives a real GL context (EGL).
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::CreateOffscreen(width, height, &error);
        if (!window) return false;
        Log::Info("Screenshots render with " + window->GlRenderer());
    }
    auto gl = GlRenderer::Create(*window);
    if (!gl) {
        error = "the GL renderer could not be set up";
        return false;
    }
    auto& render = world.Service<RenderSystem>();
    render.SetRenderer(std::move(gl));
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    const bool ok = render.SaveScreenshot(png);
    render.SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{width, height}));
    if (!ok) error = "could not write " + png.string();
    return ok;
}

}  // namespace hideout
