#pragma once
// A backend that draws on the CPU, into pixels of its own: the same frame as the GL backend (the
// sky's bands, opaque batches, blended ones far to near, the 2D layer), with the same sums (light
// per vertex, fog per pixel, straight-alpha and additive blending, bilinear or nearest texels
// clamped at the edges, an 8-bit picture) and GL's rasterisation rules (SoftRaster), so its
// picture matches the GL one to a level or two of each colour.
//
// It needs no GL driver, no window and no display: a headless run's screenshot draws with it and
// costs its two buffers (colour and depth, 8 bytes a pixel) instead of a GL context. Single
// threaded; a frame of the model gallery at 1280 x 720 takes a fraction of a second.
#include <vector>

#include "platform/render/IRenderer.h"

namespace hideout {

class Canvas2D;
class Material;
class Mesh;
class Texture;
struct DrawBatch;
struct InstanceData;

class SoftRenderer : public IRenderer {
public:
    explicit SoftRenderer(glm::ivec2 size);

    const char* Name() const override { return "soft"; }
    glm::ivec2 TargetSize() const override { return size; }
    void RenderFrame(const FrameData& frame) override;
    bool ReadPixels(Image& out) override;
    bool RenderToTexture(const FrameData& frame, RenderTexture& target, bool readBack) override;
    const RenderStats& Stats() const override { return stats; }

private:
    // The sky or the background, then the batches, into the current buffers.
    void DrawWorld(const FrameData& frame, float clearAlpha);
    void DrawSky(const FrameData& frame);
    void DrawItems(const FrameData& frame, const DrawBatch& batch, const InstanceData* instances);
    void DrawOverlay(const Canvas2D& canvas);
    // Blends `rgba` (0..1, straight alpha) into the pixel at (x, y) of window coordinates.
    void Write(int x, int y, const Vector4& rgba, bool blend, bool additive);

    glm::ivec2 size;
    std::vector<uint8_t> color;  // RGBA8, bottom row first (window coordinates)
    std::vector<float> depth;
    RenderStats stats;
    int texturePasses = 0;  // since the last frame
    bool rendered = false;
};

}  // namespace hideout
