/*
 * Runs a list of part renderers as if they were one: each operation walks the list and passes over
 * parts whose renderer no longer exists. With no live part left, both IsVisible and CanBake give
 * false.
 */
#include "gameplay/models/SkinnedBodyRenderer.h"

namespace hideout {

// The current shared material is recorded as the part's default, so parts must be added before a
// skin is applied. Any negative slot is stored as FixedSlot, so -3 becomes -1.
void SkinnedBodyRenderer::AddPart(MeshRenderer& renderer, int slot) {
    parts.push_back({Handle<MeshRenderer>(&renderer), slot < 0 ? FixedSlot : slot, renderer.SharedMaterial()});
}

std::vector<MeshRenderer*> SkinnedBodyRenderer::Renderers() const {
    std::vector<MeshRenderer*> out;
    out.reserve(parts.size());
    for (const Part& p : parts)
        if (p.Renderer) out.push_back(p.Renderer.Get());
    return out;
}

void SkinnedBodyRenderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    for (const Part& p : parts) {
        if (!p.Renderer) continue;
        // The range tests come before the indexing. With two materials, slots 0 and 1 can take
        // from the skin, while slot 2, slot -1 or a null entry falls back to the default.
        const bool fromSkin = p.Slot >= 0 && p.Slot < static_cast<int>(materials.size()) && materials[p.Slot];
        p.Renderer->SetSharedMaterial(fromSkin ? materials[static_cast<size_t>(p.Slot)] : p.Default);
    }
}

void SkinnedBodyRenderer::SetVisible(bool on) {
    for (const Part& p : parts)
        if (p.Renderer) p.Renderer->SetEnabled(on);
}

bool SkinnedBodyRenderer::IsVisible() const {
    for (const Part& p : parts)
        if (p.Renderer && p.Renderer->Enabled()) return true;
    return false;
}

bool SkinnedBodyRenderer::CanBake() const {
    for (const Part& p : parts)
        if (p.Renderer && p.Renderer->GetMesh()) return true;
    return false;
}

}  // namespace hideout
