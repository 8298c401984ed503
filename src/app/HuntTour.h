#pragma once
// hideout --tour 6: a walk-round of the Hunt house instead of the game. The house is built as a
// match builds it (scene 6, the object pool, every room placing its props on random spots), shown
// from the map's overview camera with each room's name over it, two seekers waiting in their
// booth and the hiders gathered in the hall. Keys:
//
//   Right / Left   the next / previous room, seen from close by
//   1 to 9         that room (in the map's order); 0 or O the overview
//   S              rings on the spots (green: free, grey: under a prop)
//   G              the gizmos of the point lists (hider and seeker spawns, seeker starts, items)
//   Space          drop a pick-up item on a random item point
//   R              a new set of props (the match's set-up again)
//
// With --screenshot the tour runs headless and writes the overview after a few simulated seconds.
// The state tree's "tour" entry tells what is shown (room, props, free spots).
namespace hideout {

class World;

class HuntTour {
public:
    // Simulated seconds of a --tour --screenshot run without --seconds.
    static constexpr double ScreenshotSeconds = 3.0;

    // Whether `map` has a tour (the Hunt house, scene 6).
    static bool Has(int map);
    // Builds the tour scene into the world: pools, the house, the camera and the tour's helper.
    static void Build(World& world, int map);
};

}  // namespace hideout
