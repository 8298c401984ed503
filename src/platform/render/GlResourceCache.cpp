/*
 * Keeps GPU copies of meshes and textures in step with their CPU originals. The Bind calls look an
 * entry up by id, compare its stored version with the object's and upload only when it is new or
 * has changed, stamping it with the current frame number; EndFrame advances that number and frees
 * what has gone unused. Pictures drawn on the GPU sit in a separate map that takes precedence over
 * the CPU pixels and is not owned here. Init has to run before a null texture is bound, and all
 * calls except Abandon and SetDrawnTexture may need the context current.
 */
#include "platform/render/GlResourceCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace hideout {

namespace {

// Interleaved vertex as uploaded: 28 bytes. The normal is packed into 10 bits a component (the
// shader normalises it again; a component is off by at most 1/1022), the colour into a byte a
// channel (as the framebuffer holds it); positions and uvs stay floats.
struct GpuVertex {
    float Px, Py, Pz;
    uint32_t Normal;  // GL_INT_2_10_10_10_REV, normalised
    float U, V;
    uint8_t R, G, B, A;
};
// 12 bytes of position, 4 of normal, 8 of uv and 4 of colour. The array is uploaded as raw memory,
// so padding would waste space on every vertex.
static_assert(sizeof(GpuVertex) == 28);

// Clamping comes first so that 1.2 becomes 255 instead of wrapping round to a small value. Rounds
// to nearest: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Maps -1..1 to -511..511 and keeps the low ten bits in two's complement: 1 becomes 511 and -1
// becomes 513. Without the mask, the sign bits of a negative value would overwrite the
// neighbouring components.
uint32_t Snorm10(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f)) & 0x3FFu; }

// x takes bits 0 to 9, y 10 to 19 and z 20 to 29; the top two bits, w, stay 0. The up vector (0,
// 1, 0) packs to 0x7FC00.
uint32_t PackNormal(const Vector3& n) { return Snorm10(n.x) | Snorm10(n.y) << 10 | Snorm10(n.z) << 20; }

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlResourceCache::~GlResourceCache() {
    for (auto& [id, e] : meshes) Delete(e);
    // Names in drawnTextures are not deleted: they belong to GlRenderTargets.
    for (auto& [id, e] : textures) glDeleteTextures(1, &e.Name);
    if (white) glDeleteTextures(1, &white);
}

void GlResourceCache::Abandon() {
    meshes.clear();
    textures.clear();
    drawnTextures.clear();
    white = 0;
}

// A white pixel leaves whatever it is multiplied with unchanged, so shaders need no special case
// for a missing texture.
bool GlResourceCache::Init() {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white != 0;
}

void GlResourceCache::Delete(MeshEntry& e) {
    if (e.Vao) glDeleteVertexArrays(1, &e.Vao);
    if (e.Vbo) glDeleteBuffers(1, &e.Vbo);
    if (e.Ebo) glDeleteBuffers(1, &e.Ebo);
    e = {};
}

// The position count decides how many vertices are written. Normals, uvs and colours may each be
// empty, and otherwise need an element for every vertex.
void GlResourceCache::Upload(const Mesh& mesh, MeshEntry& e) {
    const size_t n = mesh.VertexCount();
    std::vector<GpuVertex> vertices(n);
    const auto& p = mesh.Positions();
    const auto& nn = mesh.Normals();
    const auto& c = mesh.Colors();
    const auto& uv = mesh.Uvs();
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = vertices[i];
        v.Px = p[i].x, v.Py = p[i].y, v.Pz = p[i].z;
        // A mesh without normals is lit as if it faced straight up.
        v.Normal = PackNormal(nn.empty() ? Vector3{0, 1, 0} : nn[i]);
        const Vector2 t = uv.empty() ? Vector2{0} : uv[i];
        v.U = t.x, v.V = t.y;
        const Color col = c.empty() ? Color::White() : c[i];
        v.R = ToByte(col.r), v.G = ToByte(col.g), v.B = ToByte(col.b), v.A = ToByte(col.a);
    }
    // The layout is described once. A refresh keeps the same names and replaces only the buffer
    // contents, so the vertex array remains valid.
    if (!e.Vao) {
        glGenVertexArrays(1, &e.Vao);
        glGenBuffers(1, &e.Vbo);
        glGenBuffers(1, &e.Ebo);
        glBindVertexArray(e.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.Ebo);
        constexpr GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(attrib::Position);
        glVertexAttribPointer(attrib::Position, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, Px)));
        glEnableVertexAttribArray(attrib::Normal);
        glVertexAttribPointer(attrib::Normal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                              Offset(offsetof(GpuVertex, Normal)));
        glEnableVertexAttribArray(attrib::Color);
        glVertexAttribPointer(attrib::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(GpuVertex, R)));
        glEnableVertexAttribArray(attrib::Uv);
        glVertexAttribPointer(attrib::Uv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, U)));
        // Locations 4 to 8: four matrix columns and the tint, advancing once per instance. No
        // pointers are set here, so the caller has to supply them before drawing.
        for (unsigned k = attrib::Model0; k <= attrib::Tint; ++k) {
            glEnableVertexAttribArray(k);
            glVertexAttribDivisor(k, 1);
        }
    } else {
        // Binding the vertex array also brings back its element buffer, which the index upload
        // below writes to. The array buffer is not restored this way and needs its own bind.
        glBindVertexArray(e.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.Vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Two bytes an index when the vertices allow (almost every mesh has fewer than 65,536).
    if (n <= 0xFFFF) {
        // An index is below the vertex count, so with 65,535 vertices the highest is 65,534 and
        // the narrowing loses nothing.
        std::vector<uint16_t> small(mesh.Indices().begin(), mesh.Indices().end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)), small.data(),
                     GL_STATIC_DRAW);
        e.IndexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.IndexCount() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        e.IndexType = GL_UNSIGNED_INT;
    }
    e.Version = mesh.Version();
    ++uploads;
}

unsigned GlResourceCache::BindMesh(const Mesh& mesh) {
    // Creates an empty entry for an unknown id; its Vao of 0 is what sends it to Upload.
    MeshEntry& e = meshes[mesh.Id()];
    e.LastUsed = frame;
    // The version alone is not enough: an empty entry holds version 0, which could match the
    // mesh's.
    if (e.Vao && e.Version == mesh.Version()) {
        glBindVertexArray(e.Vao);
        return e.IndexType;
    }
    Upload(mesh, e);  // leaves the vertex array bound
    return e.IndexType;
}

void GlResourceCache::Upload(const Texture& t, TextureEntry& e) {
    if (!e.Name) glGenTextures(1, &e.Name);
    glBindTexture(GL_TEXTURE_2D, e.Name);
    // Rows are read without padding. With GL's default alignment of 4, an R8 texture 5 pixels wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.Format() == TextureFormat::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.Width(), t.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, t.Data().data());
        // Coverage textures read as white with the coverage in alpha, like an RGBA one would.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.Data().data());
    }
    const GLint filter = t.Linear() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Keeps linear filtering at a border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.Version = t.Version();
    ++uploads;
}

// Every path ends with unit 0 active, because callers and the uploads elsewhere bind without
// choosing a unit.
void GlResourceCache::BindTexture(const Texture* t, int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!t) {
        glBindTexture(GL_TEXTURE_2D, white);
        if (unit != 0) glActiveTexture(GL_TEXTURE0);
        return;
    }
    // Returns before LastUsed is stamped, so an old copy of the CPU pixels ages and is freed by
    // EndFrame while the drawn picture stands in for it.
    if (auto drawn = drawnTextures.find(t->Id()); drawn != drawnTextures.end()) {
        glBindTexture(GL_TEXTURE_2D, drawn->second);
        if (unit != 0) glActiveTexture(GL_TEXTURE0);
        return;
    }
    TextureEntry& e = textures[t->Id()];
    e.LastUsed = frame;
    if (e.Name && e.Version == t->Version()) {
        glBindTexture(GL_TEXTURE_2D, e.Name);
    } else {
        Upload(*t, e);  // leaves the texture bound
    }
    if (unit != 0) glActiveTexture(GL_TEXTURE0);
}

// Stores the name without taking ownership. The owner has to pass 0 before deleting its texture,
// or BindTexture would go on binding a dead name.
void GlResourceCache::SetDrawnTexture(uint64_t textureId, unsigned glTexture) {
    if (glTexture)
        drawnTextures[textureId] = glTexture;
    else
        drawnTextures.erase(textureId);
}

// Freed entries are simply uploaded again when next drawn. As sweeps run on multiples of 64, a
// copy can outlive the limit: last used in frame 10 with a limit of 600, it survives frame 576 and
// goes at 640.
void GlResourceCache::EndFrame(int maxIdleFrames) {
    ++frame;
    // A sweep every second or so is plenty; the maps are small.
    if (frame % 64 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();)
        if (frame - it->second.LastUsed > maxIdleFrames) {
            Delete(it->second);
            // erase returns the next entry; the erased iterator may not be advanced.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    for (auto it = textures.begin(); it != textures.end();)
        if (frame - it->second.LastUsed > maxIdleFrames) {
            glDeleteTextures(1, &it->second.Name);
            it = textures.erase(it);
        } else {
            ++it;
        }
}

}  // namespace hideout
