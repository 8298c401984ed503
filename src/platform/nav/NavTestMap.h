#pragma once
// A small map built in code: the navigation tests' fixture, and a sandbox for trying agents.
//
//   z
//   6 +-----------------------+-----------------------+        +------+
//     |                       |              ######## |        |      |
//     |           |           |              #ledge # |        | booth|  closed on all sides:
//   0 | [b]       |           D door          ###L#### |        |  B   |  reachable from nowhere
//     |           | free wall |        E       L       |        |      |
//     |  W        |  X        |    [b]       [b]       |        +------+
//  -6 +-----------+-----------+-----------------------+
//    -12         -6           0                       12      14    18   x
//
// Floor at y = 0; walls 0.3 thick and 4.5 high; the door (x = 0) is 3 wide; the free wall at
// x = -6 runs from the south wall to z = 2; the ledge is a 1.5-high platform in the north-east
// corner whose top is reached only by the off-mesh link L (floor to top, both ways); [b] are box
// props (obstacles).
#include "platform/core/MathTypes.h"
#include "platform/nav/NavGeometry.h"

namespace hideout {

class NavTestMap {
public:
    static NavGeometry Geometry();

    static Vector3 WestSpot() { return {-9.f, 0.f, -3.f}; }        // W: west of the free wall
    static Vector3 EastOfFreeWall() { return {-3.f, 0.f, -3.f}; }  // X: same room, across the free wall
    static Vector3 DoorCenter() { return {0.f, 0.f, 0.f}; }
    static Vector3 EastSpot() { return {5.f, 0.f, 0.f}; }  // E: the east room, open floor
    static Vector3 LedgeTop() { return {9.f, 1.5f, 4.5f}; }
    static Vector3 LinkStart() { return {8.f, 0.f, 1.2f}; }
    static Vector3 LinkEnd() { return {8.f, 1.5f, 3.6f}; }
    static Vector3 BoothCenter() { return {16.f, 0.f, 0.f}; }
    static float FreeWallX() { return -6.f; }
    static float FreeWallEndZ() { return 2.f; }
    static float DividingWallX() { return 0.f; }
    static float DoorHalfWidth() { return 1.5f; }
    static float LedgeHeight() { return 1.5f; }
    static float LedgeFrontZ() { return 2.5f; }
    // Inside walls of the house (x, z).
    static Vector3 HouseMin() { return {-12.f, 0.f, -6.f}; }
    static Vector3 HouseMax() { return {12.f, 0.f, 6.f}; }
};

}  // namespace hideout
