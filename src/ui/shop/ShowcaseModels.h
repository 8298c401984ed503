#pragma once
// Models dressed for showing off, not for playing: the shop's turning stage and the item icons.
// Each is taken from the pool by its row's PoolObjectId, put under `parent` at its local origin,
// dressed from the row, scaled as Survival and the shop scale it (the skin's Scale, BoxScale) and
// turned to face -Z (local Euler (0, 180, 0)), so a camera on the parent's -Z side sees its front.
// Give it back with TurnOffObject. None when the pool is not there yet (no error line: callers
// try again) or the row's pool holds something else (an error line from the pool).
#include <memory>

#include "data/CatalogueRecords.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class Camera;
struct CameraLighting;
class GameObject;
class PoolableObjectControllerZuro;
class ScreenSampleStage;
class Transform;
class World;

class ShowcaseModels {
public:
    // Whether the pool that row's model comes from is built.
    static bool Ready(int poolId);
    static PoolableObjectControllerZuro* TakeSkin(World& world, const SkinDataZuro& skin, Transform& parent);
    static PoolableObjectControllerZuro* TakeBox(World& world, const BoxDataZuro& box, Transform& parent);
    // The showcase's own light: a warm key light from above the camera's left shoulder, soft
    // ambient and sky light, no fog (the stage and the icons look alike over any map).
    static std::shared_ptr<CameraLighting> Lighting();
    // A showcase camera on `eye`: a narrow view that sees no farther than 30 units, on a clear
    // ground of `ground`'s colour (whatever is under the picture shows through), in that light.
    static Camera* AddCamera(GameObject& eye, const Color& ground);
    // Settles a character into its idle pose at once (before any Animation phase has run).
    static void Pose(PoolableObjectControllerZuro& model);
    // The box in world space round every part of the model that is drawn (false when none is).
    static bool DrawnBounds(const GameObject& root, Vector3& min, Vector3& max);
    // For the pictures of the screens: the game's pools (StandardPools) unless the stage has
    // some, run until they are all built.
    static void SamplePools(ScreenSampleStage& stage);
};

}  // namespace hideout
