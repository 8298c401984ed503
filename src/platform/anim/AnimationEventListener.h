#pragma once
// Implemented by a component that wants the clip events of the Animator on its own object (the
// character model forwards them to its controller). Mix it into the component:
//
//   class CharacterModel : public Component, public AnimationEventListener {
//       void OnAnimationEvent(const std::string& name) override;
//   };
//
// Every listener on the animator's object gets every event, enabled or not, so an end event
// delivered while the object is being switched off still arrives.
#include <string>

namespace hideout {

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

}  // namespace hideout
