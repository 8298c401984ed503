#pragma once
// The headless backend: draws nothing, counts what it was asked to draw (for tests and the
// automation state dump). Has no pixels.
#include "platform/render/IRenderer.h"

namespace hideout {

class NullRenderer : public IRenderer {
public:
    // The pretend screen size (portrait phone by default); cameras take their aspect from it.
    explicit NullRenderer(glm::ivec2 size = {720, 1280}) : size(size) {}

    const char* Name() const override { return "null"; }
    glm::ivec2 TargetSize() const override { return size; }
    void SetTargetSize(glm::ivec2 s) { size = s; }
    void RenderFrame(const FrameData& frame) override;
    bool ReadPixels(Image& out) override;
    // Counts the pass and draws nothing: the target keeps its placeholder.
    bool RenderToTexture(const FrameData& frame, RenderTexture& target, bool readBack) override;
    const RenderStats& Stats() const override { return stats; }

private:
    glm::ivec2 size;
    RenderStats stats;
    int texturePasses = 0;  // since the last frame
};

}  // namespace hideout
