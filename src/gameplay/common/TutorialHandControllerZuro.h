#pragma once
// The bobbing hand of a tutorial hint on the HUD: while enabled it moves the hand's rectangle
// between two anchored positions over `time` seconds, linear, back and forth for ever, on real
// time (it moves while the game is paused), and hides the hand after 5 to 7 seconds of game time
// (so a paused game keeps it up until play goes on). Disabling stops both.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class RectTransform;

class TutorialHandControllerZuro : public Component {
public:
    static constexpr const char* HideCall = "HideHand";
    static constexpr float MinShowSeconds = 5.f;
    static constexpr float MaxShowSeconds = 7.f;

    TutorialHandControllerZuro() = default;
    TutorialHandControllerZuro(const TutorialHandControllerZuro& other) : Component(other) {
        target = other.target;
        startPos = other.startPos;
        endPos = other.endPos;
        time = other.time;
        timeScaleIndependent = other.timeScaleIndependent;
    }

    Handle<RectTransform> target;
    Vector2 startPos{0.f};
    Vector2 endPos{0.f, 40.f};
    float time = 0.6f;
    bool timeScaleIndependent = true;  // kept for the editor; the hand always moves on real time

    void OnEnable() override;
    void OnDisable() override;

private:
    TweenHandle moveTween;
};

}  // namespace hideout
