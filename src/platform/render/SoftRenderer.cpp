/*
 * Draws frames on the CPU into a colour buffer (four bytes a pixel) and a depth buffer, both with
 * the bottom row first. DrawWorld() clears them, paints the sky or background and then the queue's
 * batches; the 2D overlay goes on top without a depth test. Pixels of meshes and overlay come out
 * of soft::Raster and are blended in by Write(). A texture pass borrows the same members at the
 * target's size and puts the screen's back afterwards. ReadPixels() works only once RenderFrame()
 * has run.
 */
#include "platform/render/SoftRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SoftRaster.h"
#include "platform/render/Texture.h"

namespace hideout {

namespace {

using soft::ClipVertex;
using soft::Cull;
using soft::Raster;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// As the framebuffer and the GPU's vertex colours hold a channel: round(v * 255).
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
// Rounds a channel through its byte form, so 0.5 becomes 128 / 255, about 0.502.
float Quantised(float v) { return static_cast<float>(ToByte(v)) / 255.f; }

// A texel lookup as GL does it with CLAMP_TO_EDGE: bilinear between the four nearest texel
// centres, or the texel under the point. R8 textures read as white with their value as alpha.
Vector4 Sample(const Texture* t, const Vector2& uv) {
    // No texture reads as opaque white, so callers can multiply by the result without a special
    // case.
    if (!t) return Vector4{1.f};
    const int w = t->Width(), h = t->Height();
    const auto& d = t->Data();
    const bool r8 = t->Format() == TextureFormat::R8;
    auto texel = [&](int x, int y) {
        // Clamping here covers the neighbours at x + 1 and y + 1 too, so a lookup at the border
        // blends the edge texel with itself.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (r8) return Vector4{1.f, 1.f, 1.f, static_cast<float>(d[i]) / 255.f};
        const uint8_t* p = &d[i * 4];
        return Vector4{p[0], p[1], p[2], p[3]} / 255.f;
    };
    const float u = uv.x * static_cast<float>(w), v = uv.y * static_cast<float>(h);
    // floor, not a plain cast, which would round a slightly negative coordinate up to 0.
    if (!t->Linear()) return texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
    // Texel centres lie at half coordinates, hence the shift. With 4 texels and uv.x = 0.5, u is 2
    // and fu is 1.5, so x = 1 and ax = 0.5: an even mix of texels 1 and 2.
    const float fu = u - 0.5f, fv = v - 0.5f;
    const int x = static_cast<int>(std::floor(fu)), y = static_cast<int>(std::floor(fv));
    const float ax = fu - static_cast<float>(x), ay = fv - static_cast<float>(y);
    const Vector4 top = glm::mix(texel(x, y), texel(x + 1, y), ax);
    const Vector4 bottom = glm::mix(texel(x, y + 1), texel(x + 1, y + 1), ax);
    return glm::mix(top, bottom, ay);
}

// What the scene program's vertex stage hands on, in ClipVertex::Values: the colour (lit), the
// colour lit from behind (double-sided), the uv, the world position (fog).
enum Slot { kColor = 0, kColorBack = 4, kUv = 8, kWorld = 10, kSlots = 13 };

}  // namespace

// Each side is at least 1 pixel, so the buffers are never empty. Depth 1 is the far end of the
// range, which lets anything nearer pass the test.
SoftRenderer::SoftRenderer(glm::ivec2 s) : size(glm::max(s, glm::ivec2{1})) {
    color.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
    depth.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), 1.f);
}

// Mixes one source colour into pixel (x, y), row 0 at the bottom. The coordinates are not checked
// here; the rasteriser keeps them inside the buffer.
void SoftRenderer::Write(int x, int y, const Vector4& src, bool blend, bool additive) {
    uint8_t* p = &color[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
    const float a = std::clamp(src.a, 0.f, 1.f);
    for (int c = 0; c < 3; ++c) {
        const float s = std::clamp(src[c], 0.f, 1.f);
        const float d = static_cast<float>(p[c]) / 255.f;
        float out = s;
        // Additive wins when both flags are set. For a source of 1 with alpha 0.25 over 0.5,
        // additive gives 0.75 and blending gives 0.25 + 0.375 = 0.625.
        if (additive)
            out = s * a + d;
        else if (blend)
            out = s * a + d * (1.f - a);
        // ToByte() clamps, so additive sums above 1 saturate at 255.
        p[c] = ToByte(out);
    }
    // The destination alpha only ever grows (GL_ONE, GL_ONE_MINUS_SRC_ALPHA; additive keeps it).
    const float da = static_cast<float>(p[3]) / 255.f;
    // Blending alpha 0.5 over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75; an opaque write replaces the
    // alpha outright.
    p[3] = ToByte(!blend && !additive ? a : (additive ? da : a + da * (1.f - a)));
}

void SoftRenderer::RenderFrame(const FrameData& frame) {
    // Texture passes write to these same counters, so they are reset here to make the statistics
    // cover the screen's frame alone.
    stats.DrawCalls = 0;
    stats.DrawnObjects = 0;
    stats.Triangles = 0;
    stats.Quads2D = 0;
    // Passes made since the last frame are reported with this one, so a texture must be drawn
    // before the frame that is to count it.
    stats.TexturePasses = texturePasses;
    texturePasses = 0;
    DrawWorld(frame, 1.f);
    if (frame.Overlay && !frame.Overlay->Empty()) DrawOverlay(*frame.Overlay);
    ++stats.Frames;
    stats.TotalDrawnObjects += stats.DrawnObjects;
    rendered = true;
}

bool SoftRenderer::RenderToTexture(const FrameData& frame, RenderTexture& target, bool) {
    // The pass draws into buffers of the target's size; the screen's are put back after it. The
    // picture always lands in the texture's pixels, which are what this backend draws from.
    const glm::ivec2 screen = size;
    // Swapping parks the screen's buffers without copying a pixel. Leaving the function before
    // they are swapped back would lose the screen's picture.
    std::vector<uint8_t> screenColor;
    std::vector<float> screenDepth;
    screenColor.swap(color);
    screenDepth.swap(depth);
    size = target.Size();
    color.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
    depth.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), 1.f);
    // A solid background keeps its alpha in a texture, so what it shows can stand on a clear ground.
    DrawWorld(frame, frame.UseSky ? 1.f : frame.Background.a);
    // Window rows run bottom-up; a texture is stored top row first.
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> picture(color.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&color[static_cast<size_t>(size.y - 1 - y) * row], row, &picture[static_cast<size_t>(y) * row]);
    const bool ok = target.ColorTexture()->Write(0, 0, size.x, size.y, picture.data());
    // Size and both buffers go back together, because pixel offsets are computed from `size` and
    // would miss the buffers if they disagreed.
    size = screen;
    color.swap(screenColor);
    depth.swap(screenDepth);
    // Counted even when the texture refused the picture; RenderFrame() collects and resets the
    // count.
    ++texturePasses;
    return ok;
}

// Fills every pixel of the current buffers, so nothing of the previous picture remains. Without a
// camera or a queue, the background is all that is drawn.
void SoftRenderer::DrawWorld(const FrameData& frame, float clearAlpha) {
    // Stands in when the frame brings no settings. The frame copies below point at `s`, so
    // DrawSky() and DrawItems() can use Settings without a null check.
    const RenderSettings defaults;
    const RenderSettings& s = frame.Settings ? *frame.Settings : defaults;
    const bool gradientSky = frame.UseSky && s.Sky != SkyMode::SolidColor;
    std::fill(depth.begin(), depth.end(), 1.f);
    if (!gradientSky) {
        // A solid-colour sky takes the sky's top colour; with the sky off, the camera's background
        // is used.
        const Color c = frame.UseSky ? s.SkyTop : frame.Background;
        const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(clearAlpha)};
        for (size_t i = 0; i < color.size(); i += 4) std::copy(px, px + 4, &color[i]);
    } else {
        FrameData f = frame;
        f.Settings = &s;
        DrawSky(f);
    }
    if (frame.HasCamera && frame.Queue) {
        FrameData f = frame;
        f.Settings = &s;
        // Batches are drawn in the queue's order, which shapes the picture: a blended batch mixes
        // with whatever is already there and leaves no depth behind.
        for (const DrawBatch& b : frame.Queue->Batches()) DrawItems(f, b, frame.Queue->Instances().data());
        stats.DrawnObjects = frame.Queue->DrawnObjects();
        stats.Triangles = frame.Queue->Triangles();
    }
}

// Writes colour only. The depth stays at 1, so meshes drawn afterwards cover the sky. Settings
// must not be null.
void SoftRenderer::DrawSky(const FrameData& frame) {
    const RenderSettings& s = *frame.Settings;
    const bool three = s.Sky == SkyMode::ThreeColorGradient;
    const float horizon = three ? std::clamp(s.HorizonHeight, 0.f, 1.f) : 0.5f;
    const Vector3 top = Rgb(s.SkyTop), bottom = Rgb(s.SkyBottom);
    // With two colours the middle is their average at half height, which makes both bands one even
    // ramp from bottom to top.
    const Vector3 middle = three ? Rgb(s.SkyHorizon) : (top + bottom) * 0.5f;
    // The two bands of the GL backend, interpolated in the screen: each row has one colour.
    const float h = static_cast<float>(size.y);
    for (int y = 0; y < size.y; ++y) {
        // Samples at the row's centre. With 4 rows and a horizon of 0.45, row 1 is at 0.375, 83%
        // of the way from bottom to horizon colour; row 2 is at 0.625, 32% of the way from horizon
        // to top.
        const float at = (static_cast<float>(y) + 0.5f) / h;  // 0 at the bottom
        Vector3 c;
        if (at <= horizon)
            c = horizon > 0 ? glm::mix(bottom, middle, at / horizon) : middle;
        else
            c = horizon < 1 ? glm::mix(middle, top, (at - horizon) / (1.f - horizon)) : middle;
        const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
        uint8_t* row = &color[static_cast<size_t>(y) * static_cast<size_t>(size.x) * 4];
        for (int x = 0; x < size.x; ++x) std::copy(px, px + 4, row + x * 4);
    }
    ++stats.DrawCalls;
}

// Draws each instance of one batch: first all the mesh's vertices are transformed and lit, then
// its triangles are rasterised with the pixel callback doing depth, texture, emission and fog. The
// batch's mesh and material, and the frame's Settings, must not be null.
void SoftRenderer::DrawItems(const FrameData& frame, const DrawBatch& b, const InstanceData* instances) {
    const Mesh& mesh = *b.MeshData;
    const Material& m = *b.MaterialData;
    const RenderSettings& s = *frame.Settings;
    const bool lit = m.Lit, twoSided = m.DoubleSided, fog = s.FogEnabled, emissive = m.HasEmission();
    const Texture* base = m.MainTexture.get();
    // An emissive material without a texture keeps null here, which Sample() reads as white, so
    // the plain emission colour is added.
    const Texture* emission = emissive ? m.EmissionTexture.get() : nullptr;
    const Matrix4 viewProjection = frame.Projection * frame.View;
    // LightDirection is the way the light travels, hence the minus. Without a light the direction
    // is arbitrary, since the radiance is zero.
    const Vector3 toLight = frame.HasLight ? -frame.LightDirection : Vector3{0, 1, 0};
    const Vector3 radiance = frame.HasLight ? frame.LightRadiance : Vector3{0};
    const Vector3 ambient = Rgb(s.AmbientColor);
    const Vector3 hemiSky = Rgb(s.HemisphereSky) * s.HemisphereIntensity;
    const Vector3 hemiGround = Rgb(s.HemisphereGround) * s.HemisphereIntensity;
    // The hemisphere part follows the normal's height: straight up takes the sky colour, straight
    // down the ground colour, and sideways (n.y = 0) half of each.
    auto lightFor = [&](const Vector3& n) {
        const float lambert = std::max(glm::dot(n, toLight), 0.f);
        return ambient + glm::mix(hemiGround, hemiSky, n.y * 0.5f + 0.5f) + radiance * lambert;
    };
    // Front faces wind clockwise on the screen (counter-clockwise when mirrored).
    const Cull cull = twoSided ? Cull::None : (b.Mirrored ? Cull::Clockwise : Cull::CounterClockwise);
    // Blended surfaces are hidden by nearer ones but do not hide what is drawn after them.
    const bool depthTest = !m.OnTop, depthWrite = !b.Blended;
    const Vector3 fogColor = Rgb(s.FogColor);
    // A negative density would push the visibility above 1 and drive colours away from the fog
    // colour.
    const float fogDensity = std::max(0.f, s.FogDensity);
    const Raster raster(size.x, size.y);

    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.Uvs();
    const auto& indices = mesh.Indices();
    // One buffer serves all instances, each overwriting it in full; vertices shared between
    // triangles are computed once an instance.
    std::vector<ClipVertex> corners(mesh.VertexCount());
    for (uint32_t k = 0; k < b.InstanceCount; ++k) {
        const InstanceData& inst = instances[b.FirstInstance + k];
        const Matrix4& model = inst.Model;
        // Squared lengths of the model's three axes, that is, the squared scale along each.
        const Vector3 s2{glm::dot(Vector3(model[0]), Vector3(model[0])), glm::dot(Vector3(model[1]), Vector3(model[1])),
                         glm::dot(Vector3(model[2]), Vector3(model[2]))};
        for (size_t i = 0; i < corners.size(); ++i) {
            ClipVertex& v = corners[i];
            const Vector4 world = model * Vector4(positions[i], 1.f);
            v.Position = viewProjection * world;
            const Color c = colors.empty() ? Color::White() : colors[i];
            // The vertex colour is rounded to bytes before the tint, which stays in full
            // precision.
            const Vector4 rgba{Quantised(c.r), Quantised(c.g), Quantised(c.b), Quantised(c.a)};
            Vector4 front = rgba * inst.Tint, back = front;
            if (lit) {
                // The light per vertex, multiplied into the colour (as the GL vertex stage does).
                const Vector3 n0 = normals.empty() ? Vector3{0, 1, 0} : normals[i];
                // Dividing by the squared scale before applying the model keeps normals upright on
                // stretched meshes. With scale (2, 1, 1), a normal along (1, 1, 0) becomes (0.25,
                // 1, 0), then (0.5, 1, 0), leaning away from the stretched axis. The lower limit
                // avoids dividing by zero on a flattened axis.
                const Vector3 n = math::Normalized(glm::mat3(model) * (n0 / glm::max(s2, Vector3{1e-12f})));
                if (twoSided) back = Vector4(Vector3(front) * lightFor(-n), front.a);
                front = Vector4(Vector3(front) * lightFor(n), front.a);
            }
            for (int q = 0; q < 4; ++q) {
                v.Values[kColor + static_cast<size_t>(q)] = front[q];
                v.Values[kColorBack + static_cast<size_t>(q)] = back[q];
            }
            const Vector2 uv = uvs.empty() ? Vector2{0.f} : uvs[i];
            v.Values[kUv] = uv.x;
            v.Values[kUv + 1] = uv.y;
            for (int q = 0; q < 3; ++q) v.Values[kWorld + static_cast<size_t>(q)] = world[q];
        }
        // One or two indices left over at the end form no triangle and are ignored.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            auto pixel = [&](int x, int y, float z, bool counterClockwise,
                             const std::array<float, soft::MaxVaryings>& in) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x);
                // At equal depth the pixel drawn first stays.
                if (depthTest && !(z < depth[at])) return;
                if (z < 0.f || z > 1.f) return;
                // Window coordinates have y up: a front face (clockwise) is not counter-clockwise.
                const bool front = b.Mirrored ? counterClockwise : !counterClockwise;
                // Only lit double-sided materials have a different colour behind; for the others
                // the front one serves both sides.
                const size_t c = lit && twoSided && !front ? kColorBack : kColor;
                Vector4 out{in[c], in[c + 1], in[c + 2], in[c + 3]};
                const Vector2 uv{in[kUv], in[kUv + 1]};
                if (base) out *= Sample(base, uv);
                Vector3 rgb(out);
                // Added after light and base texture, so it shows in the dark, but before the fog,
                // which can still swallow it.
                if (emissive) rgb += Rgb(m.EmissionColor) * Vector3(Sample(emission, uv));
                if (fog) {
                    const Vector3 world{in[kWorld], in[kWorld + 1], in[kWorld + 2]};
                    // With density 0.02 at 50 metres this is exp(-1), about 0.37: 37% of the
                    // surface's own colour, the rest fog.
                    const float visibility = std::exp(-fogDensity * glm::distance(world, frame.CameraPosition));
                    rgb = glm::mix(fogColor, rgb, visibility);
                }
                if (depthTest && depthWrite) depth[at] = z;  // GL writes no depth without the test
                Write(x, y, Vector4(rgb, out.a), b.Blended, m.Additive);
            };
            raster.Triangle(corners[indices[t]], corners[indices[t + 1]], corners[indices[t + 2]], kSlots, cull, true,
                            pixel);
        }
    }
    // Counts the batch once, however many instances it holds.
    ++stats.DrawCalls;
}

// Draws the canvas in batch order, blending each pixel over the picture with no depth test or
// culling, so later batches lie on top.
void SoftRenderer::DrawOverlay(const Canvas2D& canvas) {
    const Raster raster(size.x, size.y);
    const auto& vertices = canvas.Vertices();
    const auto& indices = canvas.Indices();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    auto corner = [&](uint32_t i) {
        const Vertex2D& v = vertices[i];
        // Pixels with the origin at the top-left to clip space (y up), as the overlay program does.
        ClipVertex c;
        // On a canvas 800 wide, X = 400 maps to 0 and X = 800 to 1; Y = 0 maps to 1, the top. With
        // w = 1 the perspective division changes nothing.
        c.Position = {v.X / w * 2.f - 1.f, 1.f - v.Y / h * 2.f, 0.f, 1.f};
        c.Values[0] = v.U;
        c.Values[1] = v.V;
        c.Values[2] = static_cast<float>(v.R) / 255.f;
        c.Values[3] = static_cast<float>(v.G) / 255.f;
        c.Values[4] = static_cast<float>(v.B) / 255.f;
        c.Values[5] = static_cast<float>(v.A) / 255.f;
        return c;
    };
    for (const Batch2D& b : canvas.Batches()) {
        for (uint32_t k = b.FirstIndex; k + 2 < b.FirstIndex + b.IndexCount; k += 3) {
            auto pixel = [&](int x, int y, float, bool, const std::array<float, soft::MaxVaryings>& in) {
                const Vector4 texel = Sample(b.Tex, {in[0], in[1]});
                Write(x, y, Vector4{in[2], in[3], in[4], in[5]} * texel, true, false);
            };
            raster.Triangle(corner(indices[k]), corner(indices[k + 1]), corner(indices[k + 2]), 6, Cull::None, true,
                            pixel);
        }
        ++stats.DrawCalls;
    }
    stats.Quads2D = canvas.QuadCount();
}

// Copies out the last picture in the screen buffers. A texture pass alone does not count as
// rendered, and on failure `out` is left as it was.
bool SoftRenderer::ReadPixels(Image& out) {
    if (!rendered) {
        Log::Error("ReadPixels: nothing has been rendered yet");
        return false;
    }
    out = Image(size.x, size.y);
    // Window rows run bottom to top; an image's top to bottom.
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&color[static_cast<size_t>(size.y - 1 - y) * row], row,
                    &out.MutablePixels()[static_cast<size_t>(y) * row]);
    return true;
}

}  // namespace hideout
