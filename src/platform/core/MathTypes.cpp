/*
 * Builds, compares and blends rotations, angles and vectors, all in degrees and without stored
 * state. Rotations are composed from yaw, pitch and roll and read back through the rotation
 * matrix. The stepping functions lean on the others: RotateTowards measures with Angle, then
 * blends with SlerpUnclamped.
 */
#include "platform/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace hideout::math {

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees * Deg2Rad, Normalized(axis)); }

// The rightmost factor acts first, so roll precedes pitch and pitch precedes yaw; ToEuler depends
// on this order.
Quaternion Euler(const Vector3& d) { return AngleAxis(d.y, Up) * AngleAxis(d.x, Right) * AngleAxis(d.z, Forward); }

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative such as -1e-10 plus 360 rounds to exactly 360 in float, which would break
    // the half-open range.
    if (r >= 360.f) r -= 360.f;
    return r;
}

Vector3 ToEuler(const Quaternion& qIn) {
    // Decompose q = Ry * Rx * Rz. With the rotation matrix M of q:
    //   M[2][1] (row 1, column 2 in glm's column-major indexing) = -sin(x)
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // glm: m[col][row]. Forward column is m[2], up column is m[1], right column m[0].
    const float sx = -m[2][1];
    float x, y, z;
    // Within about 0.8 degrees of vertical, cos(x) is too small for the two atan2 calls to tell
    // yaw from roll.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: looking straight up or down; put all the turn in yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (SqrMagnitude(f) == 0) return Identity;
    Vector3 r = glm::cross(upIn, f);
    // An up parallel to forward leaves no right vector: for f = (0,1,0) the default up gives zero,
    // so Forward takes its place.
    if (SqrMagnitude(r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.99f ? Up : Forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 0.999999f) return 0.f;
    return 2.f * std::acos(std::min(d, 1.f)) * Rad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    const float den = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (den < 1e-15f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.f : 1.f;
    return unsignedAngle * sign;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion bb = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0) {
        bb = -b;
        cosTheta = -cosTheta;
    }
    // Near-equal rotations blend linearly because sin(theta) would approach zero. This branch also
    // catches products rounded above 1, which acos cannot take.
    if (cosTheta > 0.9995f) return glm::normalize(a + (bb - a) * t);
    const float theta = std::acos(cosTheta);
    return glm::normalize((std::sin((1 - t) * theta) * a + std::sin(t * theta) * bb) / std::sin(theta));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the top is capped, so a negative
    // limit turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters when maxDistance is negative: the first test fails and d / len would
    // divide by zero.
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

// From 350 to 10, Repeat360(-340) gives 20; from 10 to 350, 340 becomes -20. An exact half turn
// gives +180 either way.
float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    if (d > 180.f) d -= 360.f;
    return d;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3{0};
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sq = SqrMagnitude(normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length above the cutoff.
    return v - normal * (glm::dot(v, normal) / sq);
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

}  // namespace hideout::math
