#pragma once
// The chat bubble over a Hunt character (the player and every bot): a text on a dark bubble,
// turned to the camera. Show(text) cancels a pending hide, sets the text, grows the bubble from 0
// to full size over GrowSeconds (out-back), keeps it StaySeconds, then shrinks it to 0 over
// ShrinkSeconds (in-back). While it is at size 0 its object is inactive, so a silent crowd costs
// nothing to draw.
//
//   bubble->Show("Hello guys!");
//   bubble->HideNow();     // size 0 at once (a new match)
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class WorldText;

class HuntChatBubble : public Component {
public:
    static constexpr float GrowSeconds = 0.5f, StaySeconds = 2.f, ShrinkSeconds = 0.5f;
    static constexpr const char* HideCall = "HideText";

    HuntChatBubble() = default;
    HuntChatBubble(const HuntChatBubble& other) : Component(other), commentText(other.commentText) {}

    // The bubble's text (a child of the bubble's object).
    Handle<WorldText> commentText;

    void Show(const std::string& text);
    void HideNow();
    bool IsShown() const;
    const std::string& Text() const;

private:
    TweenHandle textTween;
};

}  // namespace hideout
