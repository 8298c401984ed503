/*
 * Stores key poses as one sorted curve per part and channel, plus a sorted list of events, and
 * answers what a curve's value is at a given time. Building goes through Key and Event, which keep
 * the order that sampling relies on. For playback, LocalTime folds a running time into the clip,
 * Segment picks the two keys and the fraction between them, and the Sample methods blend those
 * keys.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace hideout {

namespace {
// Keeps the length above zero, since looping takes a remainder by it and playback steps through
// passes of it.
constexpr float kMinLength = 1.f / 120.f;
}

AnimationClip::AnimationClip(std::string n, float len, bool lp)
    : name(std::move(n)), length(std::max(kMinLength, len)), loop(lp) {}

AnimationClip& AnimationClip::Key(const std::string& part, Channel channel, float time, const Vector3& value,
                                  Interpolation interp) {
    time = std::clamp(time, 0.f, length);
    int index = FindCurve(part, channel);
    if (index < 0) {
        curves.push_back({part, channel, interp, {}, {}});
        index = static_cast<int>(curves.size()) - 1;
    }
    ClipCurve& c = curves[static_cast<size_t>(index)];
    // Interpolation belongs to the whole curve: the latest Key call decides it for the earlier
    // keys as well.
    c.Interp = interp;
    auto at =
        std::lower_bound(c.Keys.begin(), c.Keys.end(), time, [](const Keyframe& k, float t) { return k.Time < t; });
    // Kept as an index because inserting into Keys invalidates the iterator, and Rotations needs
    // the same slot to stay parallel. With keys at 0, 0.5 and 1, a new key at 0.7 goes to slot 2
    // in both.
    const auto pos = static_cast<size_t>(at - c.Keys.begin());
    if (at != c.Keys.end() && at->Time == time) {
        at->Value = value;
        if (channel == Channel::Rotation) c.Rotations[pos] = math::Euler(value);
        return *this;
    }
    c.Keys.insert(at, Keyframe{time, value});
    if (channel == Channel::Rotation)
        c.Rotations.insert(c.Rotations.begin() + static_cast<std::ptrdiff_t>(pos), math::Euler(value));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string eventName, bool deliverOnInterrupt) {
    time = std::clamp(time, 0.f, length);
    // The upper bound lies behind events of equal time, which preserves the order they were added
    // in.
    auto at =
        std::upper_bound(events.begin(), events.end(), time, [](float t, const ClipEvent& e) { return t < e.Time; });
    events.insert(at, ClipEvent{time, std::move(eventName), deliverOnInterrupt});
    return *this;
}

int AnimationClip::FindCurve(const std::string& part, Channel channel) const {
    for (size_t i = 0; i < curves.size(); ++i)
        if (curves[i].Target == channel && curves[i].Part == part) return static_cast<int>(i);
    return -1;
}

float AnimationClip::LocalTime(float t) const {
    if (t <= 0) return 0.f;
    if (!loop) return std::min(t, length);
    // A 2 s loop at 5 s gives 1 s, and at exactly 2 s gives 0, so the end is shown as the start.
    return std::fmod(t, length);
}

// Needs at least one key; both callers return early on an empty curve.
void AnimationClip::Segment(const ClipCurve& c, float t, size_t& a, size_t& b, float& u) const {
    const size_t n = c.Keys.size();
    a = b = 0;
    u = 0;
    if (n == 1) return;
    const auto hi =
        std::upper_bound(c.Keys.begin(), c.Keys.end(), t, [](float x, const Keyframe& k) { return x < k.Time; });
    float t0, t1;
    if (hi == c.Keys.begin() || hi == c.Keys.end()) {
        // Before the first or after the last key: hold, or wrap round for a loop.
        if (!loop) {
            a = b = hi == c.Keys.begin() ? 0 : n - 1;
            return;
        }
        // The gap from the last key to the first runs across the clip's end. With length 1 and
        // keys at 0.2 and 0.8 it spans 0.8 to 1.2: time 0.9 gives u = 0.25, and time 0.1 is moved
        // to 1.1 and gives 0.75.
        a = n - 1;
        b = 0;
        t0 = c.Keys[a].Time;
        t1 = c.Keys[b].Time + length;
        if (t < t0) t += length;
    } else {
        b = static_cast<size_t>(hi - c.Keys.begin());
        a = b - 1;
        t0 = c.Keys[a].Time;
        t1 = c.Keys[b].Time;
    }
    const float span = t1 - t0;
    // A zero span arises when a loop has keys at both 0 and its length; u = 1 then selects the
    // first key.
    u = span > 0 ? std::clamp((t - t0) / span, 0.f, 1.f) : 1.f;
    if (c.Interp == Interpolation::Smooth) u = u * u * (3.f - 2.f * u);
    // Step holds the earlier key until the later one is reached.
    if (c.Interp == Interpolation::Step) u = u >= 1.f ? 1.f : 0.f;
}

Vector3 AnimationClip::SampleVector(const ClipCurve& c, float t) const {
    // A curve without keys yields the neutral value: factor 1 for scale, no offset otherwise.
    if (c.Keys.empty()) return c.Target == Channel::Scale ? Vector3{1.f} : Vector3{0.f};
    size_t a, b;
    float u;
    Segment(c, t, a, b, u);
    return math::Lerp(c.Keys[a].Value, c.Keys[b].Value, u);
}

Quaternion AnimationClip::SampleRotation(const ClipCurve& c, float t) const {
    if (c.Rotations.empty()) return math::Identity;
    size_t a, b;
    float u;
    Segment(c, t, a, b, u);
    // Blends the stored quaternions rather than the Euler keys, and normalises to keep rounding
    // from building up.
    return glm::normalize(glm::slerp(c.Rotations[a], c.Rotations[b], u));
}

}  // namespace hideout
