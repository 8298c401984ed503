#pragma once
// The pictures of skins and boxes that the shop's tiles, the roll's strip and the prize screens
// show under the rows' ShopIcon names ("icon_skin_mint_bean", "icon_box_gift_box"). Each is taken
// from the model itself: the row's model is taken from the pool, dressed, posed, drawn once into a
// 192 x 192 texture by a camera of its own (RenderSystem::RenderCameraNow with read-back) and given
// back, so an icon always looks like what the player gets.
//
// Ensure() puts one sprite per row into the world's sprite atlas at once (a name the atlas already
// has keeps its own picture); its pixels are the render texture's placeholder until a backend that
// draws is in place and the row's pool is built. Pictures are then taken before each frame is
// drawn, PerFrame at a time, or all at once when a backend that draws arrives (RenderSystem::OnRendererChanged: a
// screenshot lends one for a single frame). On the null backend they stay placeholders.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace hideout {

class Camera;
class GameObject;
class IRenderer;
class PoolableObjectControllerZuro;
class RenderTexture;
class Transform;

class ItemIcons : public WorldService {
public:
    static constexpr int IconSize = 192;
    // Pictures taken in one frame at most, so the first opening of the shop does not stall;
    // all at once when a backend is lent for a single frame.
    static constexpr int PerFrame = 8;
    // Where the icons are taken: far below the world, away from the shop's stage too.
    static inline const Vector3 StudioPosition{0.f, -10000.f, 400.f};

    explicit ItemIcons(World& world);
    ~ItemIcons() override;
    static ItemIcons& Of(World& world) { return world.Service<ItemIcons>(); }

    // Registers the icons of every skin and box row (once the catalogues are loaded; false until
    // then) and takes what it can now.
    bool Ensure();
    // Icons registered and not taken yet.
    int Pending() const { return static_cast<int>(pending.size()); }
    int Taken() const { return taken; }

private:
    struct Item {
        bool Box = false;
        int Row = 0;
        std::shared_ptr<RenderTexture> Target;
    };
    void TakePictures(int budget);
    void BuildStudio();
    // Puts the camera where the whole model fills the picture.
    void Frame(const PoolableObjectControllerZuro& model);

    World& world;
    std::vector<Item> pending;
    bool registered = false;
    int taken = 0;
    // The backend that drew nothing last time: not asked again until the backend changes.
    const IRenderer* refusedBy = nullptr;
    Handle<GameObject> studio;
    Handle<GameObject> turntable;
    Handle<Camera> camera;
    int hook = 0;
    EventToken rendererChanged;
};

}  // namespace hideout
