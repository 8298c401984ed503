#pragma once
// A static model: the Survival box forms, the Hunt disguise props and the shop's box preview.
// One template (pool 9) serves every box and prop: Setup gives it the row's mesh and material.
#include <memory>
#include <vector>

#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hideout {

class BoxModelControllerZuro : public PoolableObjectControllerZuro {
public:
    BoxModelControllerZuro() = default;
    BoxModelControllerZuro(const BoxModelControllerZuro& other) = default;

    // The renderer and the mesh holder (one MeshRenderer here holds both).
    void SetParts(MeshRenderer* renderer, MeshRenderer* meshHolder);
    MeshRenderer* Render() const { return render.Get(); }
    MeshRenderer* MeshFilter() const { return meshFilter.Get(); }

    // The row's mesh and materials (the first one is drawn: box meshes are one merged mesh),
    // local scale BoxScale (6.5) on all axes; the renderer is left off until TurnOnOff(true).
    // Hunt props are then scaled to BonusMapObjectScale by their owner.
    void Setup(std::shared_ptr<Mesh> mesh, const std::vector<std::shared_ptr<Material>>& mats);
    void TurnOnOff(bool isOn);
    // An afterimage of the box: its own mesh, placed where the box is (pool 27).
    void CreateShadow();

private:
    Handle<MeshRenderer> render;
    Handle<MeshRenderer> meshFilter;
};

}  // namespace hideout
