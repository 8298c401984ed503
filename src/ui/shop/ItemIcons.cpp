/*
 * Photographs catalogue models to make icon sprites. Ensure registers a sprite for each named row
 * the atlas lacks, backed by a render target, and queues the row in pending. TakePictures works
 * through that queue, borrowing a pooled model, framing it and drawing it once with the studio
 * camera. It runs from Ensure, from a render-phase hook and when the renderer changes, and
 * whatever cannot be drawn yet stays queued. A backend that drew nothing is remembered, so it is
 * not tried again each frame.
 */
#include "ui/shop/ItemIcons.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/shop/ShowcaseModels.h"

namespace hideout {

ItemIcons::ItemIcons(World& w) : world(w) {
    RenderSystem& render = world.Service<RenderSystem>();
    // Before the frame is drawn (and after the screens have drawn into the 2D layer).
    hook = world.AddPhaseHook(
        Phase::Render, [this] { TakePictures(PerFrame); }, RenderSystem::HookOrder - 10);
    rendererChanged = render.OnRendererChanged.Add([this] {
        refusedBy = nullptr;
        TakePictures(static_cast<int>(pending.size()));  // a backend lent for one frame: all of them now
    });
}

// Both callbacks capture this, so they have to be removed before the object goes. The render
// system is looked up with FindService because it may already be missing here.
ItemIcons::~ItemIcons() {
    world.RemovePhaseHook(hook);
    if (auto* render = world.FindService<RenderSystem>()) render->OnRendererChanged.Remove(rendererChanged);
}

bool ItemIcons::Ensure() {
    if (registered) return true;
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (!data || !data->IsDataLoaded) return false;
    SpriteAtlas& atlas = SpriteAtlas::Of(world);
    // Registers one row if its name is new to the atlas, so of two rows sharing a name the first
    // one queued supplies the picture. The sprite and the queued item share one texture, which is
    // how a later drawing changes the icon without touching the atlas again.
    auto add = [&](bool box, int row, const std::string& name) {
        if (name.empty() || atlas.Has(name)) return;
        Item item{box, row, RenderTexture::Create(IconSize, IconSize)};
        auto sprite = std::make_shared<Sprite>();
        sprite->Name = name;
        sprite->Tex = item.Target->ColorTexture();
        sprite->PixelSize = Vector2{static_cast<float>(IconSize)};
        atlas.Add(std::move(sprite));
        pending.push_back(std::move(item));
    };
    for (size_t i = 0; i < data->SkinData->Data.size(); ++i)
        add(false, static_cast<int>(i), data->SkinData->Data[i].ShopIcon.Name);
    for (size_t i = 0; i < data->BoxData->Data.size(); ++i)
        add(true, static_cast<int>(i), data->BoxData->Data[i].ShopIcon.Name);
    registered = true;
    TakePictures(PerFrame);
    return true;
}

void ItemIcons::BuildStudio() {
    GameObject* root = world.CreateGameObject("IconStudio");
    world.DontDestroyOnLoad(root);
    root->transform.SetPosition(StudioPosition);
    studio = root;
    turntable = world.CreateGameObject("Turntable", &root->transform);
    GameObject* eye = world.CreateGameObject("IconCamera", &root->transform);
    eye->transform.SetLocalPosition({0.f, 1.6f, -7.4f});
    eye->transform.LookAt(StudioPosition + Vector3{0.f, 1.3f, 0.f});
    Camera* cam = ShowcaseModels::AddCamera(*eye, Color{0.5f, 0.55f, 0.65f});  // the tile shows through
    // Only ever drawn on demand, never every frame.
    cam->SetEnabled(false);
    camera = cam;
}

void ItemIcons::Frame(const PoolableObjectControllerZuro& model) {
    Vector3 min{0.f}, max{0.f};
    if (!ShowcaseModels::DrawnBounds(model.GetGameObject(), min, max)) return;
    // The whole model with a small margin, seen slightly from above.
    const Vector3 centre = (min + max) * 0.5f;
    const Vector3 size = max - min;
    const float span = std::max({size.y, size.x, size.z}) * 1.08f;
    // Half the span over the tangent of half the field of view is the distance at which the span
    // fills the height; half the depth is added because the front face stands nearer. A model 1
    // wide, 2 high and 1 deep has a span of 2.16, and at a 60 degree field of view the distance is
    // about 1.87 + 0.5 = 2.37.
    const float distance = span * 0.5f / std::tan(camera->FieldOfView * 0.5f * math::Deg2Rad) + size.z * 0.5f;
    Transform& eye = camera->GetTransform();
    eye.SetPosition(centre + Vector3{0.f, span * 0.18f, -distance});
    eye.LookAt(centre);
}

void ItemIcons::TakePictures(int budget) {
    if (pending.empty()) return;
    RenderSystem& render = world.Service<RenderSystem>();
    if (&render.Renderer() == refusedBy) return;
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (!data || !data->IsDataLoaded) return;
    if (!studio) BuildStudio();
    const auto start = std::chrono::steady_clock::now();
    const int before = taken;
    std::vector<Item> left;
    for (size_t i = 0; i < pending.size(); ++i) {
        Item& item = pending[i];
        if (budget <= 0) {
            left.push_back(std::move(item));
            continue;
        }
        const int pool = item.Box ? data->BoxData->Data[static_cast<size_t>(item.Row)].PoolObjectId
                                  : data->SkinData->Data[static_cast<size_t>(item.Row)].PoolObjectId;
        PoolableObjectControllerZuro* model =
            !ShowcaseModels::Ready(pool) ? nullptr
            : item.Box ? ShowcaseModels::TakeBox(world, data->BoxData->Data[static_cast<size_t>(item.Row)],
                                                 turntable->transform)
                       : ShowcaseModels::TakeSkin(world, data->SkinData->Data[static_cast<size_t>(item.Row)],
                                                  turntable->transform);
        // With no model to be had yet, the item waits for a later call and costs no budget, so the
        // rows behind it still get their turn.
        if (!model) {
            left.push_back(std::move(item));
            continue;
        }
        --budget;
        // A three-quarter view: the front and one side.
        turntable->transform.SetLocalEulerAngles({0.f, item.Box ? -32.f : -24.f, 0.f});
        ShowcaseModels::Pose(*model);
        Frame(*model);
        camera->TargetTexture = item.Target;
        const bool drew = render.RenderCameraNow(*camera, true);
        // Given back whether or not the drawing worked, and before the next model is placed on the
        // same turntable.
        model->TurnOffObject();
        if (!drew) {
            // This item and those behind it return to the queue, and this backend is left alone
            // until OnRendererChanged clears refusedBy.
            refusedBy = &render.Renderer();
            for (size_t j = i; j < pending.size(); ++j) left.push_back(std::move(pending[j]));
            break;
        }
        ++taken;
    }
    // Otherwise the camera would hold on to the last icon's texture as its target.
    camera->TargetTexture.reset();
    // The unfinished items keep their order: with 20 ready rows and a budget of 8, 12 remain.
    pending = std::move(left);
    if (taken > before)
        Log::Info(
            "Item icons: {} taken in {} ms, {} to go", taken - before,
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count(),
            pending.size());
}

}  // namespace hideout
