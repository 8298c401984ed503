#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"

namespace hideout {

namespace {

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Grows a buffer to at least `bytes` (doubling), then replaces its contents. Orphaning the old
// storage each frame lets the driver keep the previous frame's copy in flight.
void Stream(GLenum target, size_t& capacity, size_t bytes, const void* data) {
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GlRenderer::GlRenderer(Window& w) : window(w), contextToken(w.ContextToken()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
    window.MakeCurrent();
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    if (!r->Init()) {
        Log::Error("GlRenderer: cannot set up the OpenGL backend");
        return nullptr;
    }
    return r;
}

GlRenderer::~GlRenderer() {
    if (contextToken.expired()) {
        // The context went first and took every object with it.
        cache.Abandon();
        targets.Abandon();
        for (auto* p : {scene.get(), sky.get(), overlay.get()})
            if (p) p->Abandon();
        return;
    }
    window.MakeCurrent();
    const GLuint vaos[] = {emptyVao, overlayVao};
    const GLuint buffers[] = {instanceBuffer, overlayVbo, overlayEbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(3, buffers);
}

bool GlRenderer::Init() {
    while (glGetError() != GL_NO_ERROR) {
    }  // start from a clean error state
    scene = GlProgram::Create("scene", glsl::SceneVertex, glsl::SceneFragment);
    sky = GlProgram::Create("sky", glsl::SkyVertex, glsl::SkyFragment);
    overlay = GlProgram::Create("overlay", glsl::OverlayVertex, glsl::OverlayFragment);
    if (!scene || !sky || !overlay || !cache.Init()) return false;
    for (GlProgram* p : {scene.get(), overlay.get()}) {
        p->Use();
        p->Set("uTexture", 0);
    }
    scene->Use();
    scene->Set("uEmissionMap", 1);
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);

    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glGenBuffers(1, &overlayEbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
    constexpr GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex2D, R)));
    glBindVertexArray(0);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error 0x" + std::to_string(err) + " while setting up");
        return false;
    }
    return true;
}

glm::ivec2 GlRenderer::TargetSize() const { return window.DrawableSize(); }

void GlRenderer::RenderFrame(const FrameData& frame) {
    window.MakeCurrent();
    stats.DrawCalls = 0;
    stats.DrawnObjects = 0;
    stats.Triangles = 0;
    stats.Quads2D = 0;
    stats.TexturePasses = texturePasses;
    texturePasses = 0;

    DrawWorld(frame, window.DrawFramebuffer(), TargetSize(), 1.f);
    if (frame.Overlay && !frame.Overlay->Empty()) DrawOverlay(frame);

    glBindVertexArray(0);
    cache.EndFrame();
    targets.EndFrame(cache);
    ++stats.Frames;
    stats.TotalDrawnObjects += stats.DrawnObjects;
    rendered = true;
}

bool GlRenderer::RenderToTexture(const FrameData& frame, RenderTexture& target, bool readBack) {
    window.MakeCurrent();
    const unsigned fbo = targets.Begin(target);
    if (!fbo) return false;
    // A solid background keeps its alpha in a texture, so what it shows can stand on a clear ground.
    DrawWorld(frame, fbo, target.Size(), frame.UseSky ? 1.f : frame.Background.a);
    glBindVertexArray(0);
    ++texturePasses;
    return targets.Finish(target, cache, readBack);
}

void GlRenderer::DrawWorld(const FrameData& frame, unsigned framebuffer, glm::ivec2 size, float clearAlpha) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const RenderSettings defaults;
    const RenderSettings& s = frame.Settings ? *frame.Settings : defaults;
    const Color clear = frame.UseSky ? s.SkyTop : frame.Background;
    glClearColor(clear.r, clear.g, clear.b, clearAlpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (frame.UseSky && s.Sky != SkyMode::SolidColor) DrawSky(frame);
    if (frame.HasCamera && frame.Queue) DrawScene(frame);
}

void GlRenderer::DrawSky(const FrameData& frame) {
    const RenderSettings& s = *frame.Settings;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky->Use();
    sky->Set("uTop", s.SkyTop);
    sky->Set("uHorizon", s.SkyHorizon);
    sky->Set("uBottom", s.SkyBottom);
    sky->Set("uHorizonHeight", std::clamp(s.HorizonHeight, 0.f, 1.f));
    sky->Set("uThreeColors", s.Sky == SkyMode::ThreeColorGradient ? 1 : 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.DrawCalls;
}

void GlRenderer::DrawScene(const FrameData& frame) {
    const RenderQueue& q = *frame.Queue;
    if (q.Batches().empty()) return;
    const RenderSettings& s = *frame.Settings;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    Stream(GL_ARRAY_BUFFER, instanceCapacity, q.Instances().size() * sizeof(InstanceData), q.Instances().data());

    scene->Use();
    scene->Set("uViewProjection", frame.Projection * frame.View);
    scene->Set("uCameraPosition", frame.CameraPosition);
    scene->Set("uToLight", frame.HasLight ? -frame.LightDirection : Vector3{0, 1, 0});
    scene->Set("uLightRadiance", frame.HasLight ? frame.LightRadiance : Vector3{0});
    scene->Set("uAmbient", Rgb(s.AmbientColor));
    scene->Set("uHemiSky", Rgb(s.HemisphereSky) * s.HemisphereIntensity);
    scene->Set("uHemiGround", Rgb(s.HemisphereGround) * s.HemisphereIntensity);
    scene->Set("uFog", s.FogEnabled ? 1 : 0);
    scene->Set("uFogColor", Rgb(s.FogColor));
    scene->Set("uFogDensity", std::max(0.f, s.FogDensity));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    // Straight alpha for colour; the destination alpha only ever grows, so the image stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const DrawBatch& b : q.Batches()) {
        const Material& m = *b.MaterialData;
        if (b.Blended) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            if (m.Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (m.OnTop)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        if (m.DoubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(b.Mirrored ? GL_CCW : GL_CW);
        scene->Set("uLit", m.Lit ? 1 : 0);
        const bool emissive = m.HasEmission();
        scene->Set("uEmission", emissive ? Rgb(m.EmissionColor) : Vector3{0});
        cache.BindTexture(emissive ? m.EmissionTexture.get() : nullptr, 1);
        cache.BindTexture(m.MainTexture.get());
        cache.BindMesh(*b.MeshData);

        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = b.FirstInstance * sizeof(InstanceData);
        constexpr GLsizei stride = sizeof(InstanceData);
        for (unsigned col = 0; col < 4; ++col)
            glVertexAttribPointer(attrib::Model0 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, Model) + col * sizeof(Vector4)));
        glVertexAttribPointer(attrib::Tint, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, Tint)));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.MeshData->IndexCount()), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.InstanceCount));
        ++stats.DrawCalls;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CW);
    stats.DrawnObjects = q.DrawnObjects();
    stats.Triangles = q.Triangles();
}

void GlRenderer::DrawOverlay(const FrameData& frame) {
    const Canvas2D& c = *frame.Overlay;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay->Use();
    const glm::ivec2 size = TargetSize();
    overlay->Set("uTargetSize", Vector2{static_cast<float>(size.x), static_cast<float>(size.y)});
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    Stream(GL_ARRAY_BUFFER, overlayVertexCapacity, c.Vertices().size() * sizeof(Vertex2D), c.Vertices().data());
    Stream(GL_ELEMENT_ARRAY_BUFFER, overlayIndexCapacity, c.Indices().size() * sizeof(uint32_t), c.Indices().data());
    for (const Batch2D& b : c.Batches()) {
        cache.BindTexture(b.Tex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.IndexCount), GL_UNSIGNED_INT,
                       Offset(b.FirstIndex * sizeof(uint32_t)));
        ++stats.DrawCalls;
    }
    stats.Quads2D = c.QuadCount();
}

bool GlRenderer::ReadPixels(Image& out) {
    if (!rendered) {
        Log::Error("ReadPixels: nothing has been rendered yet");
        return false;
    }
    window.MakeCurrent();
    const glm::ivec2 size = TargetSize();
    const GLuint fbo = window.DrawFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(fbo ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    out = Image(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.MutablePixels().data());
    out.FlipRows();  // GL hands the bottom row first
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("ReadPixels: GL error 0x" + std::to_string(err));
        return false;
    }
    return true;
}

}  // namespace hideout
