/*
 * Turns a FrameData into OpenGL calls, either for the window or for a texture. Both entry points,
 * RenderFrame and RenderToTexture, make the context current and meet in DrawWorld, which clears,
 * uploads the instance data once and then draws sky, opaque and blended batches from offsets into
 * that upload. DrawBatches asks SceneProgram for a compiled shader variant and the resource cache
 * for vertex arrays and textures. Only RenderFrame adds the 2D layer, ages the cache and allows a
 * later ReadPixels. GL state carries over between calls, so each step sets the state it relies on.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>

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

// GL takes a byte offset into the bound buffer through a pointer parameter; the result is never
// dereferenced.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Grows a buffer to at least `bytes` (doubling), then replaces its contents. Orphaning the old
// storage each frame lets the driver keep the previous frame's copy in flight.
void Stream(GLenum target, size_t& capacity, size_t bytes, const void* data) {
    // With a capacity of 1000, a request for 1200 bytes grows it to 2000 and one for 5000 grows it
    // to 5000. The capacity never shrinks.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Touches no GL state: everything that can fail is in Init, which reports it through its result.
// The token is held weakly, so the renderer can see that the context has gone without keeping it
// alive.
GlRenderer::GlRenderer(Window& w) : window(w), contextToken(w.ContextToken()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
    window.MakeCurrent();
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    // On failure the half-built renderer is destroyed on return. Names not generated yet are still
    // 0, and GL ignores 0 when deleting.
    if (!r->Init()) {
        Log::Error("GlRenderer: cannot set up the OpenGL backend");
        return nullptr;
    }
    return r;
}

GlRenderer::~GlRenderer() {
    // Without a context no GL call may be made, so the names are only forgotten. After Abandon the
    // cache's own destructor finds nothing left to delete.
    if (contextToken.expired()) {
        // The context went first and took every object with it.
        cache.Abandon();
        targets.Abandon();
        for (auto& p : scene)
            if (p) p->Abandon();
        for (auto* p : {sky.get(), overlay.get()})
            if (p) p->Abandon();
        return;
    }
    // The members are destroyed after this body, and the cache's destructor deletes GL objects, so
    // the context has to be current from here on.
    window.MakeCurrent();
    const GLuint vaos[] = {emptyVao, overlayVao};
    const GLuint buffers[] = {instanceBuffer, overlayVbo, overlayEbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(3, buffers);
}

bool GlRenderer::Init() {
    // GL keeps errors until they are read. One left over from earlier code would otherwise be
    // taken for a failure of the setup below.
    while (glGetError() != GL_NO_ERROR) {
    }  // start from a clean error state
    sky = GlProgram::Create("sky", glsl::SkyVertex, glsl::SkyFragment);
    overlay = GlProgram::Create("overlay", glsl::OverlayVertex, glsl::OverlayFragment);
    if (!sky || !overlay || !cache.Init()) return false;
    // A sampler uniform holds a texture unit number and keeps it in the program, so setting it
    // once is enough; DrawOverlay binds each batch's texture to unit 0.
    overlay->Use();
    overlay->Set("uTexture", 0);
    // The core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes, as in DrawSky.
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);

    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glGenBuffers(1, &overlayEbo);
    // The vertex array records the layout and the element buffer bound below. DrawOverlay then
    // needs to bind only this array to get both back, and may replace the buffers' contents
    // without describing them again.
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
    constexpr GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex2D, U)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex2D, R)));
    glBindVertexArray(0);
    // Errors stay pending, so this one check covers every GL call made since the queue was emptied
    // at the top.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("GlRenderer: GL error 0x" + std::to_string(err) + " while setting up");
        return false;
    }
    return true;
}

glm::ivec2 GlRenderer::TargetSize() const { return window.DrawableSize(); }

// Returns 0 and skips glFinish when timing is off, so normal frames do not stall. When on, each
// call measures from the previous one and restarts the clock: with a nanosecond clock, 2,000,000
// ticks give 2 ms.
double GlRenderer::Lap() {
    if (!passTiming) return 0;
    glFinish();
    const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    const double ms = static_cast<double>(now - lapStart) * 1e3 * std::chrono::steady_clock::period::num /
                      std::chrono::steady_clock::period::den;
    lapStart = now;
    return ms;
}

int GlRenderer::SceneVariantsCompiled() const {
    int n = 0;
    for (const auto& p : scene) n += p ? 1 : 0;
    return n;
}

// The counters are cleared first because texture passes add to the same stats: draw calls they
// made since the last frame are dropped, and only the number of passes is carried over.
void GlRenderer::RenderFrame(const FrameData& frame) {
    window.MakeCurrent();
    stats.DrawCalls = 0;
    stats.DrawnObjects = 0;
    stats.Triangles = 0;
    stats.Quads2D = 0;
    stats.TexturePasses = texturePasses;
    texturePasses = 0;
    // The result is thrown away: this call only restarts the clock, so the clear is not charged
    // with the time since the previous frame.
    Lap();

    DrawWorld(frame, window.DrawFramebuffer(), TargetSize(), 1.f);
    if (frame.Overlay && !frame.Overlay->Empty()) DrawOverlay(frame);
    passTimes.Overlay = Lap();

    // With no vertex array bound, a later element buffer binding cannot alter one that belongs to
    // a mesh.
    glBindVertexArray(0);
    // Only window frames age the cache. Texture passes do not come through here, so however many
    // run, idle counts advance by one a frame.
    cache.EndFrame();
    targets.EndFrame(cache);
    ++stats.Frames;
    stats.TotalDrawnObjects += stats.DrawnObjects;
    rendered = true;
}

bool GlRenderer::RenderToTexture(const FrameData& frame, RenderTexture& target, bool readBack) {
    window.MakeCurrent();
    // A framebuffer of 0 means the target could not be prepared; nothing has been drawn or counted
    // by then.
    const unsigned fbo = targets.Begin(target);
    if (!fbo) return false;
    // A solid background keeps its alpha in a texture, so what it shows can stand on a clear ground.
    DrawWorld(frame, fbo, target.Size(), frame.UseSky ? 1.f : frame.Background.a);
    glBindVertexArray(0);
    ++texturePasses;
    return targets.Finish(target, cache, readBack);
}

void GlRenderer::DrawWorld(const FrameData& frame, unsigned framebuffer, glm::ivec2 size, float clearAlpha) {
    // Each pass has its own camera: the programs' per-pass uniforms are set again.
    ++frameNumber;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor box and the write masks. A depth mask left off by earlier drawing
    // would leave old depths in place and hide new geometry.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    const RenderSettings defaults;
    const RenderSettings& s = frame.Settings ? *frame.Settings : defaults;
    const Color clear = frame.UseSky ? s.SkyTop : frame.Background;
    // A gradient sky fills every pixel: no colour to clear first.
    const bool gradientSky = frame.UseSky && s.Sky != SkyMode::SolidColor;
    glClearColor(clear.r, clear.g, clear.b, clearAlpha);
    glClear((gradientSky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    passTimes.Clear = Lap();
    // The sky, the opaque batches, then what blends over both.
    const std::vector<DrawBatch>* batches = frame.HasCamera && frame.Queue ? &frame.Queue->Batches() : nullptr;
    const size_t count = batches ? batches->size() : 0;
    // Counts the leading batches that are not blended, so the queue has to list opaque batches
    // first. With five batches of which the last two blend, this ends at 3 and the calls below
    // draw [0, 3) and [3, 5).
    size_t opaque = 0;
    while (opaque < count && !(*batches)[opaque].Blended) ++opaque;
    if (batches && !batches->empty()) {
        // One upload serves both DrawBatches calls, which address it by FirstInstance, so it has
        // to come before either of them.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const auto& instances = frame.Queue->Instances();
        Stream(GL_ARRAY_BUFFER, instanceCapacity, instances.size() * sizeof(InstanceData), instances.data());
        // Straight alpha for colour; the destination alpha only ever grows, so the image stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (gradientSky) DrawSky(frame);
    passTimes.Sky = Lap();
    DrawBatches(frame, 0, opaque);
    passTimes.Opaque = Lap();
    DrawBatches(frame, opaque, count);
    passTimes.Blended = Lap();
    // These totals come from the queue and are assigned, not added: they describe this pass alone.
    if (batches) {
        stats.DrawnObjects = frame.Queue->DrawnObjects();
        stats.Triangles = frame.Queue->Triangles();
    }
}

void GlRenderer::DrawSky(const FrameData& frame) {
    const RenderSettings& s = *frame.Settings;
    // The background, first and without the depth test. Drawn last behind the depth of the opaque
    // scene it would shade fewer pixels, but on the software rasteriser a depth-tested pixel costs
    // about what this shader costs (a colour from the vertices), and a full-screen draw without
    // depth takes its fast path: first is cheaper (measured in bench/PassBench.cpp).
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky->Use();
    sky->Set("uTop", s.SkyTop);
    sky->Set("uBottom", s.SkyBottom);
    if (s.Sky == SkyMode::ThreeColorGradient) {
        sky->Set("uHorizon", s.SkyHorizon);
        // At 0 or 1 one of the two bands has no height and the other fills the screen; the clamp
        // keeps the horizon from leaving the screen and folding the strip over.
        sky->Set("uHorizonHeight", std::clamp(s.HorizonHeight, 0.f, 1.f));
    } else {
        // Halfway up, the average of both ends lies exactly on the straight blend between them, so
        // the two bands join without a visible seam: 0.8 at the top and 0.2 at the bottom give
        // 0.5.
        const Color& t = s.SkyTop;
        const Color& b = s.SkyBottom;
        sky->Set("uHorizon", Color{(t.r + b.r) * 0.5f, (t.g + b.g) * 0.5f, (t.b + b.b) * 0.5f, 1.f});
        sky->Set("uHorizonHeight", 0.5f);
    }
    glBindVertexArray(emptyVao);
    // No vertex buffer is read: the shader derives each corner from its vertex number, 0 to 5.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 6);
    glDepthMask(GL_TRUE);
    ++stats.DrawCalls;
}

// Leaves the returned program in use, so the caller can set per-batch uniforms at once. The
// material and the fog setting select one of at most 32 combinations of five flags, and each
// combination is compiled once.
GlProgram* GlRenderer::SceneProgram(const Material& m, const FrameData& frame) {
    const RenderSettings& s = *frame.Settings;
    unsigned variant = 0;
    if (m.MainTexture) variant |= glsl::SceneTextured;
    if (m.HasEmission()) variant |= glsl::SceneEmissive;
    if (m.Lit) variant |= glsl::SceneLit;
    // An unlit surface looks the same from both sides, so the flag is dropped there rather than
    // compiling a second identical program.
    if (m.Lit && m.DoubleSided) variant |= glsl::SceneDoubleSided;
    if (s.FogEnabled) variant |= glsl::SceneFog;
    std::unique_ptr<GlProgram>& p = scene[variant];
    if (!p) {
        // A variant that failed is not tried again; otherwise each batch using it would recompile
        // and log on every frame.
        if (sceneFailed[variant]) return nullptr;
        const std::string prelude = glsl::ScenePrelude(variant);
        p = GlProgram::Create("scene " + std::to_string(variant), (prelude + glsl::SceneVertex).c_str(),
                              (prelude + glsl::SceneFragment).c_str());
        if (!p) {
            sceneFailed[variant] = true;
            return nullptr;
        }
        p->Use();
        p->Set("uTexture", 0);
        p->Set("uEmissionMap", 1);
    }
    p->Use();
    // Uniforms belong to the program, so they are set once per variant and pass however many
    // batches share it. Anything that differs between batches has to be set in DrawBatches
    // instead.
    if (sceneFrame[variant] != frameNumber) {
        sceneFrame[variant] = frameNumber;
        p->Set("uViewProjection", frame.Projection * frame.View);
        p->Set("uCameraPosition", frame.CameraPosition);
        // The shader wants the direction towards the light, hence the minus. Without a light the
        // radiance is 0, so the upward vector only keeps the input a valid unit vector.
        p->Set("uToLight", frame.HasLight ? -frame.LightDirection : Vector3{0, 1, 0});
        p->Set("uLightRadiance", frame.HasLight ? frame.LightRadiance : Vector3{0});
        p->Set("uAmbient", Rgb(s.AmbientColor));
        p->Set("uHemiSky", Rgb(s.HemisphereSky) * s.HemisphereIntensity);
        p->Set("uHemiGround", Rgb(s.HemisphereGround) * s.HemisphereIntensity);
        p->Set("uFogColor", Rgb(s.FogColor));
        // A negative density would make the shader's exp() exceed 1 and push colours beyond the
        // surface colour, away from the fog.
        p->Set("uFogDensity", std::max(0.f, s.FogDensity));
    }
    return p.get();
}

void GlRenderer::DrawBatches(const FrameData& frame, size_t first, size_t last) {
    // An empty range returns before the queue is touched. DrawWorld relies on this when there is
    // no camera or no queue.
    if (first >= last) return;
    const RenderQueue& q = *frame.Queue;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    for (size_t i = first; i < last; ++i) {
        const DrawBatch& b = q.Batches()[i];
        const Material& m = *b.MaterialData;
        GlProgram* program = SceneProgram(m, frame);
        // A batch whose shader does not compile is left out; the rest of the scene is still drawn.
        if (!program) continue;
        if (b.Blended) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            // Additive batches add their colour scaled by alpha and keep the destination alpha as
            // it is: source times 0 plus destination times 1.
            if (m.Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // With the test disabled GL writes no depth either, so these batches do not hide what is
        // drawn after them.
        if (m.OnTop)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        if (m.DoubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(b.Mirrored ? GL_CCW : GL_CW);
        const bool emissive = m.HasEmission();
        if (emissive) {
            program->Set("uEmission", Rgb(m.EmissionColor));
            // Without an emission texture the cache binds white, and the shader's product is then
            // the plain emission colour.
            cache.BindTexture(m.EmissionTexture.get(), 1);
        }
        if (m.MainTexture) cache.BindTexture(m.MainTexture.get());
        const GLenum indexType = cache.BindMesh(*b.MeshData);

        // Attribute pointers capture the array buffer bound at the time of the call, and an upload
        // in BindMesh leaves the mesh's own buffer bound. The mesh's vertex array has to be bound
        // already, as it stores these pointers.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // GL 3.3 has no base instance parameter for draws, so the batch's start goes into the
        // pointers: FirstInstance 10 begins 10 * sizeof(InstanceData) bytes in.
        const size_t base = b.FirstInstance * sizeof(InstanceData);
        constexpr GLsizei stride = sizeof(InstanceData);
        // A mat4 attribute takes four consecutive locations, one vec4 column each.
        for (unsigned col = 0; col < 4; ++col)
            glVertexAttribPointer(attrib::Model0 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, Model) + col * sizeof(Vector4)));
        glVertexAttribPointer(attrib::Tint, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, Tint)));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.MeshData->IndexCount()), indexType, nullptr,
                                static_cast<GLsizei>(b.InstanceCount));
        ++stats.DrawCalls;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CW);
}

// Relies on DrawWorld having just run for the window: its framebuffer and viewport are still in
// effect. Batches are drawn in list order without depth, so later ones cover earlier ones.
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
    // The array buffer binding is not part of the vertex array, so Stream needs it bound here; the
    // element buffer comes with overlayVao.
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    Stream(GL_ARRAY_BUFFER, overlayVertexCapacity, c.Vertices().size() * sizeof(Vertex2D), c.Vertices().data());
    Stream(GL_ELEMENT_ARRAY_BUFFER, overlayIndexCapacity, c.Indices().size() * sizeof(uint32_t), c.Indices().data());
    for (const Batch2D& b : c.Batches()) {
        // A batch without a texture gets white and shows its vertex colours unchanged.
        cache.BindTexture(b.Tex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.IndexCount), GL_UNSIGNED_INT,
                       Offset(b.FirstIndex * sizeof(uint32_t)));
        ++stats.DrawCalls;
    }
    stats.Quads2D = c.QuadCount();
}

// Reads the window's picture, not a texture pass, and needs an earlier RenderFrame. Without one
// `out` is left alone; once past that check it is replaced, even if GL then reports an error.
bool GlRenderer::ReadPixels(Image& out) {
    if (!rendered) {
        Log::Error("ReadPixels: nothing has been rendered yet");
        return false;
    }
    window.MakeCurrent();
    const glm::ivec2 size = TargetSize();
    const GLuint fbo = window.DrawFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Framebuffer 0 is the window itself and has a back buffer; an offscreen framebuffer has
    // colour attachments instead.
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
