#pragma once
// "TutorialUI": the strike hint of the Hunt tutorial, on the Top layer. Opened with [page] when a
// hider is within the seeker player's reach: the page shows (the game stands still, time scale 0)
// over a dimmed screen that takes every touch except over the HUD's attack button, where a hand
// bobs (on real time). Closing it (the player's strike does) lets the game run again and moves
// the stored tutorial step on by one (7 to 8 ends the Hunt tutorial).
//
// Element paths (TutorialUI/...): Page0 (tutorialStep[0], with its TutorialSpotlight) with Dim
// (takes the touches, holed), Shade (Below, Above, Left and Right of the button: the dark around
// it), Pointer (on the button, with Ring and Hand) and Hint.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ScreenSampleStage;
class TutorialSpotlightKesto;

class TutorialHuntControllerKesto : public BaseUIMenu {
public:
    std::vector<Handle<GameObject>> tutorialStep;

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Close() override;
    void LateUpdate() override;

    // The picture: the hint over a seeker's HUD.
    static void Sample(ScreenSampleStage& stage);

private:
    // The HUD's attack button, when the HUD is loaded.
    RectTransform* Target() const;
    void FollowTarget();

    std::vector<Handle<TutorialSpotlightKesto>> spotlights;
};

}  // namespace hideout
