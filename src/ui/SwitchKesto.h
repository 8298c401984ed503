#pragma once
// Shows an on/off state on a button in three ways at once, so it never rests on colour alone:
// the button's colour (OnColor or OffColor), a word ("On" / "Off") and a mark (a tick when on, a
// cross when off, or nothing when off if OffMark is empty). Put it on a Button element; the
// screen's controller flips its state and calls Show. Also used for one-of-several choices
// (the text sizes): no word, a tick on the chosen one only.
//
// Template kind "Switch": {"state": path of the text ("State"; "" for none), "mark": path of the
// image ("Mark"), "onText": "On", "offText": "Off", "offMark": "close" (a sprite name, "" hides
// the mark when off)}.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;

class SwitchKesto : public BaseUIComp {
public:
    static constexpr Color OnColor = Color::Hex(0x43A047);
    static constexpr Color OffColor = Color::Hex(0x8A93A6);

    Handle<UIText> stateText;
    Handle<UIImage> mark;
    std::string onText = "On";
    std::string offText = "Off";
    std::string onMark = "check";
    std::string offMark = "close";

    void Show(bool on);
    bool IsOn() const { return isOn; }

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    bool isOn = false;
};

}  // namespace hideout
