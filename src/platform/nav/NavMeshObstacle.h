#pragma once
// A vertical cylinder that keeps agents out while it is enabled.
//
//  - Carving (the default): the cylinder, widened by the build's agent radius, is cut out of the
//    mesh through the tile cache; paths go round it and a door it fills is closed. The cut is in
//    place (tiles rebuilt) before anything reads the mesh again, within the same frame.
//  - Not carving: the cylinder stands in the crowd as a still member; agents steer round it and
//    bump into it, but paths ignore it.
//  - A moving obstacle re-carves when it has moved more than CarvingMoveThreshold. With
//    CarveOnlyStationary it stops carving while it moves and carves again once it has stayed
//    within the threshold for CarvingTimeToStationary seconds; a newly enabled one carves at once.
//  - While an agent on the same object is enabled, the obstacle does not carve.
// Radius and height scale with the object (the larger of the x and z scales for the radius).
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/nav/NavFreshOnCopy.h"

namespace hideout {

class NavWorld;

class NavMeshObstacle : public Component {
public:
    float Radius = 0.5f;  // metres
    float Height = 2.f;   // metres, centred on Center
    Vector3 Center{0};    // local offset of the cylinder's middle
    bool Carving = true;
    bool CarveOnlyStationary = true;
    float CarvingMoveThreshold = 0.1f;     // metres
    float CarvingTimeToStationary = 0.5f;  // seconds

    // True while the cylinder is cut out of the mesh (or queued to be).
    bool IsCarving() const { return state.V.ObstacleRef != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    struct State {
        unsigned int ObstacleRef = 0;
        int CrowdIndex = -1;
        Vector3 Anchor{0};     // where it was last carved or last seen moving
        Vector3 PinnedPos{0};  // a still crowd member's place
        float StillTime = 0.f;
        bool Moving = false;
    };

    bool WantsCarve() const;
    bool WantsCrowd() const;
    // Adds or removes the cut (or crowd member) to match what the obstacle should be now.
    void Refresh(NavWorld& nav);
    void Drop(NavWorld& nav);
    void Tick(NavWorld& nav, float dt);
    void Pin(NavWorld& nav);
    Vector3 CenterWorld() const;
    float ScaledRadius() const;
    float ScaledHeight() const;

    NavFreshOnCopy<State> state;
};

}  // namespace hideout
