#pragma once
// The numbers between a source and SDL_mixer: decibels to gains, distance roll-off, and the
// direction of a source around the listener.
//
// SDL_mixer's Mix_SetPosition takes an angle (0 = straight ahead, clockwise in degrees, so 90 is
// to the right and 270 to the left, the same sense as our yaw) and a distance byte (0 = at the
// listener, 255 = as far as it goes); it scales the channel by (255 - distance) / 255, so the
// byte is our roll-off gain turned upside down.
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace hideout {

// What the spatial part of a source does to its channel.
struct SpatialMix {
    // Roll-off gain, 0..1 (1 for a flat source).
    float Attenuation = 1.f;
    // Degrees clockwise from the listener's forward, 0..359 (0 for a flat source).
    int Angle = 0;

    bool operator==(const SpatialMix&) const = default;
};

class AudioMath {
public:
    // 10^(dB / 20); exactly 0 at -80 dB or below.
    static float DbToGain(float db);
    // Full level inside `minDistance`, falling in a straight line to 0 at `maxDistance` and beyond
    // (metres). A maximum at or inside the minimum gives a hard edge at the minimum.
    static float LinearRolloff(float distance, float minDistance, float maxDistance);
    // Direction of `source` seen from the listener, on the horizontal plane of the listener's own
    // axes: 0 ahead, 90 right, 180 behind, 270 left. A source straight above or at the listener
    // is ahead (0).
    static int PanAngle(const Vector3& listenerPosition, const Quaternion& listenerRotation, const Vector3& source);
    // The angle pulled towards ahead by a partial spatial blend (blend 0 = ahead, 1 = `angle`).
    static int BlendAngle(int angle, float blend);
    // Mix_SetPosition's distance byte for a roll-off gain: 0 for 1, 255 for 0.
    static uint8_t DistanceByte(float attenuation);
    // Mix_Volume's 0..128 for a gain (clamped to full level).
    static int ChannelVolume(float gain);

    // The whole spatial step. `blend` is 0 (flat: full level, ahead) to 1 (fully 3D: roll-off and
    // direction); in between, the level and the angle move in proportion.
    static SpatialMix Spatialize(float blend, float minDistance, float maxDistance, const Vector3& source,
                                 const Vector3& listenerPosition, const Quaternion& listenerRotation);
};

}  // namespace hideout
