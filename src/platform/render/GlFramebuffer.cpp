/*
 * Makes a framebuffer with its colour and depth-stencil storage, and replaces all three together
 * when the size changes. Create and Resize both go through Build, and Release frees whichever
 * names are set, so a partly built target is cleaned up like a finished one. After a change of
 * size the old contents are gone and the handle must be fetched again.
 */
#include "platform/render/GlFramebuffer.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"

namespace hideout {

std::unique_ptr<GlFramebuffer> GlFramebuffer::Create(int width, int height) {
    std::unique_ptr<GlFramebuffer> fb(new GlFramebuffer());
    if (!fb->Build(width, height)) return nullptr;
    return fb;
}

GlFramebuffer::~GlFramebuffer() { Release(); }

void GlFramebuffer::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second Release do nothing, as when the destructor follows a failed
    // Build.
    fbo = color = depth = 0;
}

bool GlFramebuffer::Resize(int width, int height) {
    if (width == size.x && height == size.y) return true;
    Release();
    return Build(width, height);
}

bool GlFramebuffer::Build(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Offscreen target: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is outside 1.." + std::to_string(maxSize));
        return false;
    }
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    // One packed renderbuffer serves as both depth and stencil.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's earlier framebuffer binding is not restored; it has to bind its target again
    // after Create or a change of size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Offscreen target: framebuffer incomplete (status 0x" + std::to_string(status) + ")");
        Release();
        return false;
    }
    size = {width, height};
    return true;
}

}  // namespace hideout
