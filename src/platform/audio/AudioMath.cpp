/*
 * Turns a source's place and level into the whole numbers SDL_mixer takes. Spatialize combines the
 * roll-off with the pan angle, and DistanceByte and ChannelVolume convert gains to a byte and a
 * volume step. The functions keep no state, so they can be called in any order.
 */
#include "platform/audio/AudioMath.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace hideout {

float AudioMath::DbToGain(float db) {
    if (!(db > AudioMixer::SilentDb)) return 0.f;  // also NaN
    return std::pow(10.f, db / 20.f);
}

float AudioMath::LinearRolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.f;
    // Tested after the minimum, so an inverted or empty range has already given 1 inside it, and
    // the division below never sees a zero span.
    if (maxDistance <= minDistance || distance >= maxDistance) return 0.f;
    return (maxDistance - distance) / (maxDistance - minDistance);
}

int AudioMath::PanAngle(const Vector3& listenerPosition, const Quaternion& listenerRotation, const Vector3& source) {
    const Vector3 local = glm::inverse(listenerRotation) * (source - listenerPosition);
    // Below a millimetre on the plane the direction is noise.
    if (local.x * local.x + local.z * local.z < 1e-6f) return 0;
    const float degrees = std::atan2(local.x, local.z) * math::Rad2Deg;
    const int angle = static_cast<int>(std::lround(math::Repeat360(degrees)));
    // Rounding can lift 359.6 to 360, which has to wrap to 0.
    return angle % 360;
}

int AudioMath::BlendAngle(int angle, float blend) {
    blend = std::clamp(blend, 0.f, 1.f);
    if (blend >= 1.f) return angle;
    const float a = static_cast<float>(angle) * math::Deg2Rad;
    // Blends direction vectors, not degrees: 90 at blend 0.25 gives side 0.25 and ahead 0.75, so
    // 18. At 180 and blend 0.5 the two cancel out, and the check below settles on ahead.
    const float side = blend * std::sin(a);
    const float ahead = (1.f - blend) + blend * std::cos(a);
    if (std::abs(side) < 1e-6f && std::abs(ahead) < 1e-6f) return 0;
    const int blended = static_cast<int>(std::lround(math::Repeat360(std::atan2(side, ahead) * math::Rad2Deg)));
    return blended % 360;
}

uint8_t AudioMath::DistanceByte(float attenuation) {
    const float a = std::clamp(attenuation, 0.f, 1.f);
    return static_cast<uint8_t>(std::lround((1.f - a) * 255.f));
}

int AudioMath::ChannelVolume(float gain) {
    const float g = std::clamp(gain, 0.f, 1.f);
    return static_cast<int>(std::lround(g * 128.f));
}

SpatialMix AudioMath::Spatialize(float blend, float minDistance, float maxDistance, const Vector3& source,
                                 const Vector3& listenerPosition, const Quaternion& listenerRotation) {
    blend = std::clamp(blend, 0.f, 1.f);
    if (blend <= 0.f) return {};
    const float rolloff = LinearRolloff(math::Distance(source, listenerPosition), minDistance, maxDistance);
    SpatialMix m;
    // A roll-off of 0.5 at blend 0.5 gives 0.75.
    m.Attenuation = 1.f + (rolloff - 1.f) * blend;
    m.Angle = BlendAngle(PanAngle(listenerPosition, listenerRotation, source), blend);
    return m;
}

}  // namespace hideout
