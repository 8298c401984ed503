#pragma once
// The GPU side of render textures: for each RenderTexture drawn with the GL backend, a framebuffer
// to draw into (colour and depth renderbuffers of the texture's size) and a GL texture that holds
// the finished picture, flipped to the texture's row order (top row first, as every Texture),
// which the resource cache then binds whenever the RenderTexture's texture is drawn.
//
// A target whose RenderTexture is gone, or that was not drawn for `maxIdleFrames` frames, is
// freed; a read-back target is freed at once (the picture lives on in the CPU pixels). Needs the
// GL context current, except Abandon.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace hideout {

class GlResourceCache;
class RenderTexture;
class Texture;

class GlRenderTargets {
public:
    GlRenderTargets() = default;
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    // Binds the framebuffer to draw `target` into (made, or remade at a new size, as needed).
    // 0, with an error line, when the driver refuses it.
    unsigned Begin(const RenderTexture& target);
    // After drawing: the picture goes into the target's GL texture, which `cache` draws from now
    // on; with `readBack` it is also copied into the CPU pixels and the GPU copy freed.
    bool Finish(RenderTexture& target, GlResourceCache& cache, bool readBack);
    void EndFrame(GlResourceCache& cache, int maxIdleFrames = 600);
    // Forgets every GL name without deleting it (the context is already gone).
    void Abandon();

    int Count() const { return static_cast<int>(targets.size()); }

private:
    struct Target {
        std::weak_ptr<Texture> Tex;
        unsigned DrawFbo = 0, ColorRb = 0, DepthRb = 0;
        unsigned PictureFbo = 0, Picture = 0;
        glm::ivec2 Size{0};
        int64_t LastUsed = 0;
    };
    static bool Build(Target& t, glm::ivec2 size);
    static void Delete(Target& t);
    void Drop(uint64_t id, GlResourceCache& cache);

    std::unordered_map<uint64_t, Target> targets;
    int64_t frame = 0;
};

}  // namespace hideout
