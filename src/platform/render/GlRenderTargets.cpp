/*
 * Keeps one GPU target per render texture, keyed by the id of its colour texture. Begin finds or
 * builds the target and returns its framebuffer; after the drawing, Finish copies the result
 * flipped into the picture texture and either hands that to the cache or reads it back to the CPU.
 * EndFrame, called once a frame, advances the counter that ages targets and drops the stale ones.
 * Drop is the way out for a target the cache may know, since it also clears the cache's entry.
 */
#include "platform/render/GlRenderTargets.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace hideout {

GlRenderTargets::~GlRenderTargets() {
    for (auto& [id, t] : targets) Delete(t);
}

// A Target makes no GL calls when destroyed, so clearing the map only forgets the names and leaves
// the destructor nothing to delete.
void GlRenderTargets::Abandon() { targets.clear(); }

void GlRenderTargets::Delete(Target& t) {
    const GLuint fbos[] = {t.DrawFbo, t.PictureFbo};
    const GLuint rbs[] = {t.ColorRb, t.DepthRb};
    // GL ignores name 0 here, so a target that was only partly built can be passed as well.
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(2, rbs);
    if (t.Picture) glDeleteTextures(1, &t.Picture);
    // With DrawFbo back at 0, Begin knows it has to build again.
    t = Target{t.Tex};
}

bool GlRenderTargets::Build(Target& t, glm::ivec2 size) {
    glGenRenderbuffers(1, &t.ColorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, t.ColorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &t.DepthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, t.DepthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &t.DrawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.DrawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.ColorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.DepthRb);
    // The check looks at the framebuffer bound at this moment, so it must come before the second
    // one is bound.
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    glGenTextures(1, &t.Picture);
    glBindTexture(GL_TEXTURE_2D, t.Picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; without this line the texture, which has a
    // single level, would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.PictureFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.PictureFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Picture, 0);
    const GLenum pictureStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || pictureStatus != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render texture {}x{}: framebuffer incomplete (0x{:x}, 0x{:x})", size.x, size.y, drawStatus,
                   pictureStatus);
        // The names made so far stay in t; Begin passes it to Delete.
        return false;
    }
    t.Size = size;
    return true;
}

void GlRenderTargets::Drop(uint64_t id, GlResourceCache& cache) {
    auto it = targets.find(id);
    if (it == targets.end()) return;
    Delete(it->second);
    // Makes the cache let go of the picture name that was just deleted.
    cache.SetDrawnTexture(id, 0);
    targets.erase(it);
}

// Returns the name without leaving it bound: Build ends with framebuffer 0 bound, and an existing
// target is not bound at all.
unsigned GlRenderTargets::Begin(const RenderTexture& target) {
    const uint64_t id = target.ColorTexture()->Id();
    Target& t = targets[id];
    t.Tex = target.ColorTexture();
    t.LastUsed = frame;
    if (t.DrawFbo && t.Size != target.Size()) Delete(t);
    if (!t.DrawFbo && !Build(t, target.Size())) {
        Delete(t);
        // The lookup above inserted an entry; removing it makes a later Finish for this target
        // return false.
        targets.erase(id);
        return 0;
    }
    return t.DrawFbo;
}

bool GlRenderTargets::Finish(RenderTexture& target, GlResourceCache& cache, bool readBack) {
    const uint64_t id = target.ColorTexture()->Id();
    auto it = targets.find(id);
    if (it == targets.end()) return false;
    Target& t = it->second;
    // GL's rows run bottom-up; the picture is stored top row first like every Texture, so
    // texture coordinate (0, 0) is its top-left corner.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.DrawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.PictureFbo);
    // The destination's y runs from height to 0, which flips the rows: at height 100, source row 0
    // lands in row 99. Both sizes are equal, so GL_NEAREST copies pixels unchanged.
    glBlitFramebuffer(0, 0, t.Size.x, t.Size.y, 0, t.Size.y, t.Size.x, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bool ok = true;
    if (readBack) {
        std::vector<uint8_t> pixels(static_cast<size_t>(t.Size.x) * static_cast<size_t>(t.Size.y) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.PictureFbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        // Rows must follow each other without padding to fit the buffer: 3 x 2 pixels take exactly
        // 24 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, t.Size.x, t.Size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        ok = target.ColorTexture()->Write(0, 0, t.Size.x, t.Size.y, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL keeps an error until it is asked for, so one raised earlier, during the drawing for
    // instance, also ends up here.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        // Logged before Drop, which erases the entry that t refers to.
        Log::Error("Render texture {}x{}: GL error 0x{:x}", t.Size.x, t.Size.y, err);
        Drop(id, cache);
        return false;
    }
    if (readBack)
        Drop(id, cache);  // the CPU pixels carry the picture from now on
    else
        cache.SetDrawnTexture(id, t.Picture);
    return ok;
}

void GlRenderTargets::EndFrame(GlResourceCache& cache, int maxIdleFrames) {
    ++frame;
    // Ids are collected first because Drop erases from the map being walked. With LastUsed 10 and
    // a limit of 600, a target goes when the counter reaches 611.
    std::vector<uint64_t> gone;
    for (const auto& [id, t] : targets)
        if (t.Tex.expired() || frame - t.LastUsed > maxIdleFrames) gone.push_back(id);
    for (uint64_t id : gone) Drop(id, cache);
}

}  // namespace hideout
