#pragma once
// hideout --tour 1..5: a walk-round of a Survival map instead of the game. The map is built and set
// up as a match sets it up for the first mode that plays on it (its drop-off kind, its items on
// every item point, the gates closed), with collectors on their ring in the start pen and the
// monsters on their points, all standing still. Views (Right / Left step through them):
//
//   overview       the whole map from above
//   pen            the home screen's camera on the start pen
//   follow         behind the player in the pen, as a match starts; walk it with the stick, WASD
//                  or the arrows, turn the camera with the right half or the right mouse button
//   drop-off k     each drop-off point of the kind in use, from close by
//
// Keys: 0 / O the overview; Space opens the gates (again: closes them); K the other drop-off kind;
// G gizmos on the point lists (collectors yellow, items blue, tutorial items white, monsters red).
// With --screenshot the tour runs headless and writes the overview after a few simulated seconds.
// The state tree's "tour" entry tells what is shown.
namespace hideout {

class World;

class SurvivalTour {
public:
    static constexpr double ScreenshotSeconds = 3.0;

    // Whether `map` is a Survival map (scenes 1 to 5).
    static bool Has(int map);
    static void Build(World& world, int map);
};

}  // namespace hideout
