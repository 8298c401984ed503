#pragma once
// GPU copies of meshes and textures, keyed by their process-unique ids. A copy is made the first
// time something is drawn and refreshed when its version moves; copies not used for a while
// (destroyed meshes, props hidden for long) are freed, so no mesh needs to know about the GPU.
#include <cstdint>
#include <unordered_map>

namespace hideout {

class Mesh;
class Texture;

// Attribute locations shared with the scene shader.
namespace attrib {
inline constexpr unsigned Position = 0, Normal = 1, Color = 2, Uv = 3;
inline constexpr unsigned Model0 = 4, Tint = 8;  // Model0..Model0 + 3 hold the matrix columns
}  // namespace attrib

class GlResourceCache {
public:
    GlResourceCache() = default;
    // Deletes every GL object: the context must be current (or Abandon() called first).
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    bool Init();
    // Binds the mesh's vertex array, uploading the mesh if it is new or changed, and returns the
    // GL type of its indices (16 bits when its vertices allow, else 32). The instance attributes
    // are enabled with divisor 1; the caller points them into its instance buffer.
    unsigned BindMesh(const Mesh& mesh);
    // Binds the texture (white when null) on a texture unit (0 the base map, 1 the emission map).
    void BindTexture(const Texture* texture, int unit = 0);
    // From now on the texture of that id is drawn from `glTexture` (a picture a camera drew on the
    // GPU, owned by GlRenderTargets), not from its CPU pixels; 0 goes back to the CPU pixels.
    void SetDrawnTexture(uint64_t textureId, unsigned glTexture);
    // Frees copies that were not used during the last `maxIdleFrames` frames.
    void EndFrame(int maxIdleFrames = 600);
    // Forgets every GL name without deleting it (the context is already gone).
    void Abandon();

    int MeshCount() const { return static_cast<int>(meshes.size()); }
    int TextureCount() const { return static_cast<int>(textures.size()); }
    // Uploads since creation (a new copy or a refresh).
    int64_t Uploads() const { return uploads; }

private:
    struct MeshEntry {
        unsigned Vao = 0, Vbo = 0, Ebo = 0;
        unsigned IndexType = 0;
        uint64_t Version = 0;
        int64_t LastUsed = 0;
    };
    struct TextureEntry {
        unsigned Name = 0;
        uint64_t Version = 0;
        int64_t LastUsed = 0;
    };
    void Upload(const Mesh& mesh, MeshEntry& e);
    void Upload(const Texture& texture, TextureEntry& e);
    static void Delete(MeshEntry& e);

    std::unordered_map<uint64_t, MeshEntry> meshes;
    std::unordered_map<uint64_t, TextureEntry> textures;
    std::unordered_map<uint64_t, unsigned> drawnTextures;
    unsigned white = 0;
    int64_t frame = 0;
    int64_t uploads = 0;
};

}  // namespace hideout
