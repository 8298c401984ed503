#pragma once
// Maths vocabulary of the game. World coordinates are left-handed: X right, Y up, Z forward.
// A positive rotation about Y (yaw) turns clockwise seen from above: forward (0,0,1) turns to
// right (1,0,0) at +90 degrees. Euler angles are degrees, applied Z, then X, then Y (roll, pitch,
// yaw); a positive pitch looks down. The renderer converts to OpenGL's convention at its boundary.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hideout {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB with full alpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Right{1, 0, 0};
inline const Vector3 Up{0, 1, 0};
// glm quaternions are built (w, x, y, z).
inline const Quaternion Identity{1.f, 0.f, 0.f, 0.f};

// Rotation from Euler degrees (x = pitch, y = yaw, z = roll), applied Z, X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler degrees of a rotation, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
// Rotation of `degrees` about `axis` (positive = clockwise looking along the axis).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close as possible to `up`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3{0, 1, 0});
// Angle in degrees between two rotations (0 when they are nearly the same).
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two vectors, in [0, 180].
float Angle(const Vector3& a, const Vector3& b);
// Signed angle from `from` to `to` about `axis`, in [-180, 180].
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Spherical interpolation without clamping t.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Wraps an angle to [0, 360).
float Repeat360(float degrees);
// Shortest signed difference from a to b in degrees, in [-180, 180].
float DeltaAngle(float a, float b);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
// Unit vector, or zero for a vector too short to normalise.
Vector3 Normalized(const Vector3& v);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
bool Approximately(float a, float b);

}  // namespace math
}  // namespace hideout
