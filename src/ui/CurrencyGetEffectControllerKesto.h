#pragma once
// The flying-currency effect: coin or gem icons fly one after another from a start element to an
// end element (usually the bar), and the counter changes when the last one lands. Screens add the
// coins or gems to the progress store without announcing them (UpdateCoinNum, UpdateGemNum), then
// call PlayEffect: the bar keeps the old count during the flight.
//
// Icon i appears at the centre of the start element and leaves at i x 0.15 s: it flies to the
// centre of the end element (taken when the effect starts) in 0.3 s, grows to 1.1 in 0.05 s and back to
// 1 in 0.05 s, all linear, and on landing plays sound effect 30 (flat). When the last icon has
// landed the store announces the count of `type` again (coins or gems), the icons hide and
// onComplete runs. Five icons take 4 x 0.15 + 0.4 = 1.0 s. The effect runs on game time. Playing
// it again stops the running one first (whose onComplete then does not run).
//
// Template kind "CurrencyGetEffect": {"currency": "Coin" | "Gem", "start": path, "end": path,
// "icons": a number of icons to make (images of the currency's sprite, "iconSize" units square,
// default 72) or a list of paths of icon elements}. Put it on a stretched element drawn last, so
// the icons fly over everything.
#include <functional>
#include <vector>

#include "data/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;

class CurrencyGetEffectControllerKesto : public BaseUIComp {
public:
    static constexpr float FlightSeconds = 0.3f;
    static constexpr float PopSeconds = 0.05f;
    static constexpr float PopScale = 1.1f;
    static constexpr float IconInterval = 0.15f;
    // With the player's reduced motion: shorter flights, closer together.
    static constexpr float ReducedFlightSeconds = 0.15f;
    static constexpr float ReducedIconInterval = 0.05f;
    static constexpr int LandSfx = 30;

    CurrencyZuro type = CurrencyZuro::Coin;
    std::vector<Handle<RectTransform>> currencyIcon;
    Handle<RectTransform> startTarget;
    Handle<RectTransform> endTarget;
    // The running effect (inactive when none runs).
    SequenceHandle effectTween;

    void PlayEffect(std::function<void()> onComplete = {});
    bool IsPlaying() const { return effectTween.IsActive(); }
    // Seconds the whole effect takes with the icons it has (and the motion setting now).
    float Duration() const;

    void OnEnable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    void HideIcons();
    float Flight() const;
    float Interval() const;
};

}  // namespace hideout
