#pragma once
// The body of a character or monster model: the renderers of its body parts (one per rig part
// that shows), with the material slot each takes from a skin. It plays the part of a single
// skinned renderer with a list of materials: dressing sets the slots, hiding switches every part,
// and its current pose can be baked into one mesh (afterimages).
//
// Slot 0 is the skin's main colour, slot 1 its second colour (visor, trim, belly); parts in
// FixedSlot (eyes, soles, screens) keep the template's own material. A part whose slot the
// skin's list lacks gets its template material back too.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

class Mesh;
class MeshBaker;

class SkinnedBodyRenderer : public Component {
public:
    static constexpr int FixedSlot = -1;

    struct Part {
        Handle<MeshRenderer> Renderer;
        int Slot = FixedSlot;
        // The template's material, given back when the skin has nothing for the slot.
        std::shared_ptr<Material> Default;
    };

    // Template building: adds a part renderer (usually below this object).
    void AddPart(MeshRenderer& renderer, int slot);
    const std::vector<Part>& Parts() const { return parts; }
    // Live part renderers, in part order.
    std::vector<MeshRenderer*> Renderers() const;

    // The skin's materials by slot (see above). Drops every part's own material copy.
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Every part back to its template material.
    void RestoreDefaults() { SetSharedMaterials({}); }

    // Switches every part renderer.
    void SetVisible(bool on);
    // True when some part renderer is enabled.
    bool IsVisible() const;

    // Something to bake: at least one live part with a mesh.
    bool CanBake() const;

private:
    std::vector<Part> parts;
};

}  // namespace hideout
