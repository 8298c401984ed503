#pragma once
// The game's widgets and effects as template components: every kind a screen template can name
// in an element's "components" list (docs/ui.md lists their keys). The screen manager registers
// them in its world when it wakes.
namespace hideout {

class World;

class UIWidgetKinds {
public:
    // CoinBar, GemBar, ButtonScale, CurrencyGetEffect, PopupEffect, DelayShowEffect,
    // LoopScaleEffect, MoveEffect, RotateAnim, RotateEffect, ScaleEffect, SafeArea, RewardMeter,
    // Confetti.
    static void RegisterAll(World& world);
};

}  // namespace hideout
