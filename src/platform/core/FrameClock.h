#pragma once
// The frame clock: game time (scaled; a time scale of 0 pauses it), unscaled "real" time and the
// frame count. Headless runs advance both times by the same fixed step, so real-time waits are
// simulated and seeded runs repeat exactly. A long window frame is clamped to MaximumDeltaTime
// for everything that reads the clock (routines, tweens, agents, physics).
#include <algorithm>
#include <cstdint>

namespace hideout {

class FrameClock {
public:
    // The engine's fixed physics step, for code that asks for it (seconds).
    static constexpr float FixedDeltaTime = 0.02f;
    // Longest step a single frame may take (seconds).
    static constexpr float MaximumDeltaTime = 0.1f;

    float DeltaTime() const { return static_cast<float>(deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime); }
    double DeltaTimeD() const { return deltaTime; }
    double UnscaledDeltaTimeD() const { return unscaledDeltaTime; }
    float Time() const { return static_cast<float>(time); }
    double TimeD() const { return time; }
    float UnscaledTime() const { return static_cast<float>(unscaledTime); }
    double UnscaledTimeD() const { return unscaledTime; }
    int64_t FrameCount() const { return frameCount; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float s) { timeScale = std::max(0.f, s); }

    // Starts a new frame that lasted `realSeconds` (clamped to [0, MaximumDeltaTime]).
    void BeginFrame(double realSeconds) {
        const double dt = std::clamp(realSeconds, 0.0, static_cast<double>(MaximumDeltaTime));
        ++frameCount;
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        unscaledTime += dt;
        time += deltaTime;
    }

private:
    double deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0;
    int64_t frameCount = 0;
    float timeScale = 1.f;
};

}  // namespace hideout
