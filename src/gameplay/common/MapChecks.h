#pragma once
// Helpers of the game modes' map checks (HuntMapValidator, SurvivalMapValidator): problem lines that
// name the map file and the field, points written alike, whether a point can be walked to, and the
// refusal of a map that cannot be played.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

class NavWorld;
class World;

// "(x.xx, y.yy, z.zz)".
std::string FormatPoint(const Vector3& p);

// Lines "<source>: <field>: <what>".
struct MapProblems {
    const std::string& source;
    std::vector<std::string> lines;
    void Add(const std::string& field, const std::string& what) {
        lines.push_back(source + ": " + field + ": " + what);
    }
};

enum class MapReach { OffMesh, Unreachable, Reachable };

// Whether `point` lies on the navigation mesh (within `tolerance`, and no farther than `beside` on
// the ground plan) and a complete path leads there from `from`.
MapReach WalkTo(NavWorld& nav, const Vector3& from, const Vector3& point, float tolerance,
                float beside = std::numeric_limits<float>::max());

// The map file's text through the world's resources (assets/maps/<mapName>.json); none with a
// problem (logged and appended to `errors`) when there is no such map.
std::optional<std::string> LoadMapText(World& world, const std::string& mapName, std::vector<std::string>* errors);

// Logs every problem and asks the program to stop with the bad-data exit code: "<what> cannot be
// played (N problems, the log names each)".
void RefuseMap(World& world, const std::string& what, const std::vector<std::string>& problems);

}  // namespace hideout
