#pragma once
// A procedural animation: key poses of a model's named parts plus events at set times.
//
// Each curve drives one channel of one part (see Rig.h for the part names):
//   Position  an offset in metres added to the part's rest position
//   Rotation  Euler degrees (x pitch, y yaw, z roll, applied Z, X, Y) on top of the rest rotation
//   Scale     a factor per axis on the rest scale
// so one clip fits bodies of different proportions. Keys are interpolated Linear, Smooth (eased
// in and out at every key, like a pendulum) or Step. Rotations between keys take the short way,
// so a full turn needs keys less than 180 degrees apart. A looping clip wraps from its last key
// back to its first, so the closing key may be left out.
//
// Events fire once each time playback passes their time (once per loop). An event marked
// DeliverOnInterrupt ("EndAttack") is delivered anyway when the state playing the clip is left
// before reaching it, so whoever waits for it is never left waiting.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace hideout {

enum class Channel { Position, Rotation, Scale };
enum class Interpolation { Linear, Smooth, Step };

struct Keyframe {
    float Time = 0;
    Vector3 Value{0.f};
};

struct ClipCurve {
    std::string Part;
    Channel Target = Channel::Rotation;
    Interpolation Interp = Interpolation::Smooth;
    std::vector<Keyframe> Keys;         // sorted by time
    std::vector<Quaternion> Rotations;  // Rotation curves: the keys as quaternions
};

struct ClipEvent {
    float Time = 0;
    std::string Name;
    bool DeliverOnInterrupt = false;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float lengthSeconds, bool loop);
    static std::shared_ptr<AnimationClip> Create(std::string name, float lengthSeconds, bool loop) {
        return std::make_shared<AnimationClip>(std::move(name), lengthSeconds, loop);
    }

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool Loop() const { return loop; }

    // Adds a key (times are clamped to [0, Length]); a key at the same time replaces the old one.
    AnimationClip& Key(const std::string& part, Channel channel, float time, const Vector3& value,
                       Interpolation interp = Interpolation::Smooth);
    AnimationClip& Rotate(const std::string& part, float time, const Vector3& eulerDegrees,
                          Interpolation interp = Interpolation::Smooth) {
        return Key(part, Channel::Rotation, time, eulerDegrees, interp);
    }
    AnimationClip& Move(const std::string& part, float time, const Vector3& offset,
                        Interpolation interp = Interpolation::Smooth) {
        return Key(part, Channel::Position, time, offset, interp);
    }
    AnimationClip& Scale(const std::string& part, float time, const Vector3& factor,
                         Interpolation interp = Interpolation::Smooth) {
        return Key(part, Channel::Scale, time, factor, interp);
    }
    // Kept sorted by time; several events may share a time (they fire in the order added).
    AnimationClip& Event(float time, std::string eventName, bool deliverOnInterrupt = false);

    const std::vector<ClipCurve>& Curves() const { return curves; }
    const std::vector<ClipEvent>& Events() const { return events; }
    // Index of the curve for that part and channel, or -1.
    int FindCurve(const std::string& part, Channel channel) const;

    // Playback time (seconds since the start, loops included) to the time inside the clip.
    float LocalTime(float playbackSeconds) const;
    // Curve values at a time inside the clip.
    Vector3 SampleVector(const ClipCurve& curve, float localTime) const;
    Quaternion SampleRotation(const ClipCurve& curve, float localTime) const;

private:
    // The two keys around `t` and the eased fraction between them (wrapping for loops).
    void Segment(const ClipCurve& c, float t, size_t& a, size_t& b, float& u) const;

    std::string name;
    float length;
    bool loop;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;
};

}  // namespace hideout
