#pragma once
// The shop's stage: the selected skin or box, taken from the pool and dressed, standing on a
// pedestal that turns; a camera of its own draws it into a texture that the stage's picture shows
// inside the shop's panel (on the null backend the texture keeps its placeholder).
//
// The stage stands far below the world (StagePosition), out of every map camera's sight; its
// camera sees no farther than the pedestal's surroundings and lights it with its own light, so the
// demo looks the same over any map. The texture follows the picture's size on the screen.
//
// Turning: the turntable eases towards targetAngle every frame (unclamped interpolation with
// factor rotateSpeed x the time scale, once the two differ by thresold degrees or more); a finger
// drag on rotateImage turns the target by -rotateSpeed degrees a pixel moved to the right, and
// while no finger is on it the target turns on by itself at idleSpinSpeed degrees a second.
//
// Template kind "ShopDemo" on the stage element: {"picture": image path ("Picture"),
// "rotateImage": touch surface path ("Touch"), "rotateSpeed": 0.4, "thresold": 0.5,
// "idleSpinSpeed": 24}.
#include <memory>
#include <optional>
#include <string>

#include "data/CatalogueRecords.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class BoxModelControllerZuro;
class Camera;
class GameObject;
class PlayerModelControllerZuro;
class PoolableObjectControllerZuro;
class RenderTexture;
class ShopRotateInputKesto;
class Transform;
class UIComponentTypes;
class UIImage;

class ShopDemoControllerKesto : public BaseUIComp {
public:
    static inline const Vector3 StagePosition{0.f, -10000.f, 0.f};
    static constexpr float PedestalRadius = 1.9f;

    Handle<PlayerModelControllerZuro> playerModel;
    Handle<BoxModelControllerZuro> boxModel;
    Handle<ShopRotateInputKesto> rotateImage;
    Handle<UIImage> picture;
    float rotateSpeed = 0.4f;
    float thresold = 0.5f;  // degrees
    float idleSpinSpeed = 24.f;
    Vector3 targetAngle{0.f};

    void SetDemo(const SkinDataZuro& skin);
    void SetDemo(const BoxDataZuro& box);
    void OnChangeRotationInput(Vector2 v);

    // The name of the row shown (empty before the first SetDemo), and whether its model stands on
    // the stage yet (it waits for its pool).
    const std::string& ShownName() const { return shownName; }
    bool IsModelShown() const;
    // The turntable's yaw now, degrees in [0, 360).
    float StageYaw() const;
    const std::shared_ptr<RenderTexture>& Texture() const { return target; }
    Camera* StageCamera() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    void BuildStage();
    void ReturnModels();
    void TakeModel();
    void FollowPictureSize();
    void Turn();
    void StartTurn(float yaw);
    void Frame();

    Handle<GameObject> rotateObject;  // where rotateImage is, until it is bound
    Handle<GameObject> stage;
    Handle<GameObject> turntable;
    Handle<Camera> camera;
    std::shared_ptr<RenderTexture> target;
    std::optional<SkinDataZuro> wantedSkin;
    std::optional<BoxDataZuro> wantedBox;
    std::string shownName;
    bool subscribed = false;
};

}  // namespace hideout
