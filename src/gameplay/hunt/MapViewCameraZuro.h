#pragma once
// The overview camera of the Hunt house (`mapViewCam`): it looks at LookAt along its authored line
// of sight and stands as far back as the window's shape needs to show the whole ground plan
// between BoundsMin and BoundsMax (walls up to WallHeight included), so the house fits a
// portrait phone and a landscape window alike.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class MapViewCameraZuro : public Component {
public:
    MapViewCameraZuro() = default;
    MapViewCameraZuro(const MapViewCameraZuro& other) = default;

    Vector3 LookAt{0.f};
    Vector3 Direction{0.f, 0.8f, -0.6f};  // from LookAt towards the camera, unit
    Vector2 BoundsMin{0.f};
    Vector2 BoundsMax{0.f};
    float WallHeight = 4.5f;
    float Margin = 1.06f;  // a little air round the house

    // The distance from LookAt that fits the bounds for a view of `aspect` (width / height) and a
    // vertical field of view in degrees.
    float FitDistance(float aspect, float fieldOfView) const;
    // Places the camera for the current screen.
    void Place();

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};

}  // namespace hideout
