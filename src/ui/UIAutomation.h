#pragma once
// What scripts see of the screens. The app wires these into the automation driver and the state
// tree:
//
//     hooks.Tap = [&world](const std::string& path) { return UIAutomation::Tap(world, path); };
//     UIAutomation::RegisterState(world);
//
// Tap("SettingUI/Card/CloseButton") finds the loaded screen by its UIID, then the element by its
// names below the screen's root; paths whose first name is not a screen are looked up among the
// canvases' own objects ("UIGallery/Safe/..."). It answers NotFound, Hidden (not shown: inactive,
// faded out by a group, zero size, clipped away, or covered by another element), NotInteractable
// (takes no touches, nothing reacts to taps, or a disabled button) or Ok. On Ok the element is
// pressed at the next frame's Input phase, as a finger would press it: its click handlers run
// before that frame's Update.
//
// The "ui" state:
//   screens   the shown screens, bottom to top: ["HomeUI", "SettingUI"]
//   layers    the opened lists per layer, in order (hidden screens stay until CloseUI):
//             {"Menu": ["HomeUI"], "Popup": ["SettingUI", "SettingUI"], "Top": []}
//   texts     the shown, non-empty texts of the shown screens by path: {"HomeUI/CoinBar/Value": "300"}
//             (an input field's text under its own path)
//   buttons   the shown buttons of the shown screens by path, true when interactable
//   focus     the path of the input field being edited, or null
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationHooks.h"

namespace hideout {
class GameObject;
}

namespace hideout {

class World;

class UIAutomation {
public:
    static TapResult Tap(World& world, const std::string& path);
    // Replaces the text of the input field at `path` with `text` as typed (control characters
    // dropped, the field's character limit applied), at once. Fails like Tap when the field is
    // missing, hidden or takes no typing.
    static TapResult Type(World& world, const std::string& path, const std::string& text);
    // The element at a path as Tap finds it; null with the reason in `failure`.
    static GameObject* Find(World& world, const std::string& path, TapResult& failure);
    static nlohmann::ordered_json State(World& world);
    // Registers State as "ui" in the world's state tree (and takes it out again).
    static void RegisterState(World& world);
    static void UnregisterState(World& world);
};

}  // namespace hideout
