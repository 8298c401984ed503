#pragma once
// An offscreen render target: RGBA8 colour and 24-bit depth / 8-bit stencil renderbuffers.
// Needs the GL context current when created, resized and destroyed.
#include <memory>

#include <glm/vec2.hpp>

namespace hideout {

class GlFramebuffer {
public:
    // Null (and an error line) when the driver refuses the target.
    static std::unique_ptr<GlFramebuffer> Create(int width, int height);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    bool Resize(int width, int height);
    unsigned Handle() const { return fbo; }
    glm::ivec2 Size() const { return size; }

private:
    GlFramebuffer() = default;
    bool Build(int width, int height);
    void Release();

    unsigned fbo = 0;
    unsigned color = 0;
    unsigned depth = 0;
    glm::ivec2 size{0};
};

}  // namespace hideout
