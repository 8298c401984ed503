/*
 * Takes one picture on demand by swapping a software renderer into the world's render system,
 * saving the frame and swapping a null renderer in.
 */
#include "app/Screenshotter.h"

#include "platform/core/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftRenderer.h"

namespace hideout {

Screenshotter::Screenshotter(World& w, int wpx, int hpx) : world(w), width(wpx), height(hpx) {}

bool Screenshotter::Capture(const std::filesystem::path& png, std::string& error) {
    auto& render = world.Service<RenderSystem>();
    render.SetRenderer(std::make_unique<SoftRenderer>(glm::ivec2{width, height}));
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    const bool ok = render.SaveScreenshot(png);
    // Done before the result is looked at, so a failed save leaves the null renderer in place too.
    render.SetRenderer(std::make_unique<NullRenderer>(glm::ivec2{width, height}));
    if (!ok) error = "could not write " + png.string();
    return ok;
}

}  // namespace hideout
