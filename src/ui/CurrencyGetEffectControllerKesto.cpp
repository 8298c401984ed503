/*
 * Flies a set of icons between two elements and makes the store announce its count at the end.
 * PlayEffect builds one short sequence per icon, a flight and two scale steps, and inserts them at
 * staggered times into a master sequence kept in effectTween. The master's completion announces
 * the currency, hides the icons and calls the caller back, in that order. The icons come from the
 * template, either as existing elements or made on the spot, and are reused by every run.
 */
#include "ui/CurrencyGetEffectControllerKesto.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPreferences.h"
#include "services/SoundManager.h"

namespace hideout {

void CurrencyGetEffectControllerKesto::OnEnable() { HideIcons(); }

void CurrencyGetEffectControllerKesto::HideIcons() {
    for (const auto& icon : currencyIcon)
        if (RectTransform* rt = icon.Get()) rt->GetGameObject().SetActive(false);
}

// Read when an effect is built, so a change of the motion setting during a run takes effect with
// the next one.
float CurrencyGetEffectControllerKesto::Flight() const {
    return UIPreferences::ReducedMotionOf(GetWorld()) ? ReducedFlightSeconds : FlightSeconds;
}

float CurrencyGetEffectControllerKesto::Interval() const {
    return UIPreferences::ReducedMotionOf(GetWorld()) ? ReducedIconInterval : IconInterval;
}

// With reduced motion five icons take 4 x 0.05 + 0.15 + 0.1 = 0.45 s. The empty case must return
// first, because size() - 1 would wrap round to a huge number.
float CurrencyGetEffectControllerKesto::Duration() const {
    if (currencyIcon.empty()) return 0.f;
    return static_cast<float>(currencyIcon.size() - 1) * Interval() + Flight() + 2 * PopSeconds;
}

// The old run is stopped first, since two runs would move the same icons. A missing end element is
// logged and replaced by the start point: the icons then pop on the spot, and the announcement and
// callback still follow.
void CurrencyGetEffectControllerKesto::PlayEffect(std::function<void()> onComplete) {
    effectTween.Kill();
    TweenManager& tweens = TweenManager::Of(GetWorld());
    SequenceHandle master = tweens.CreateSequence();
    // Centres, not pivots: a template's anchor presets put pivots on edges.
    const Vector2 from = startTarget ? startTarget->WorldRect().Center() : Vector2{0};
    const Vector2 to = endTarget ? endTarget->WorldRect().Center() : from;
    if (!startTarget || !endTarget)
        Log::Error(GetGameObject().Name() + ": the currency effect needs its start and end elements");
    for (size_t i = 0; i < currencyIcon.size(); ++i) {
        RectTransform* icon = currencyIcon[i].Get();
        if (!icon) continue;
        icon->GetGameObject().SetActive(true);
        // A run stopped in the middle of a pop can leave the icon larger than 1.
        icon->GetTransform().SetLocalScale(Vector3{1});
        // Must come before `end` is computed, which adds the way to the target to the
        // AnchoredPosition this sets. Taking the difference of two local points cancels the
        // parent's own offset: from 100 to 400 with an anchored position of 20 ends at 320.
        icon->SetWorldPosition(from);
        // The landing point in the icon's own parent units, from where it starts.
        const UIFrame parent = icon->ParentFrame();
        const Vector2 end = icon->AnchoredPosition + parent.ToLocal(to) - parent.ToLocal(from);
        // The tween holds a handle, not the pointer, so an icon destroyed in flight is passed
        // over.
        Handle<RectTransform> handle(icon);
        SequenceHandle flight = tweens.CreateSequence();
        flight
            .Append(tweens
                        .To([handle] { return handle ? handle->AnchoredPosition : Vector2{0}; },
                            [handle](Vector2 p) {
                                if (handle) handle->AnchoredPosition = p;
                            },
                            end, Flight())
                        .SetEase(Ease::Linear)
                        .SetTarget(*icon))
            .Append(tweens.Scale(icon->GetTransform(), PopScale, PopSeconds).SetEase(Ease::Linear))
            .Append(tweens.Scale(icon->GetTransform(), 1.f, PopSeconds).SetEase(Ease::Linear))
            .OnComplete([] {
                Log::Info("PlaySFX");
                if (SoundManager::Ins) SoundManager::Ins->PlaySFX(LandSfx);
            });
        // The slot follows the index, so a skipped icon leaves its gap. At normal speed icon 2
        // starts at 0.3 s and its sound comes at 0.7 s, after both scale steps.
        master.Insert(static_cast<float>(i) * Interval(), flight);
    }
    // Copied so that changing `type` during the flight does not change which count is announced.
    const CurrencyZuro currency = type;
    master.SetTarget(*this).OnComplete([this, currency, done = std::move(onComplete)] {
        if (auto* store = DynamicDataManagerZuro::Ins) {
            if (currency == CurrencyZuro::Gem) store->UpdateGemText();
            if (currency == CurrencyZuro::Coin) store->UpdateCoinText();
        }
        // Hidden before the callback, so that icons shown by a callback that plays the effect
        // again stay visible.
        HideIcons();
        if (done) done();
    });
    effectTween = master;
}

void CurrencyGetEffectControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("CurrencyGetEffect", {"currency", "start", "end", "icons", "iconSize"}, [](UIComponentSpec& spec) {
        auto* effect = spec.Add<CurrencyGetEffectControllerKesto>();
        // The choice is cast straight to the enum, so the order of the names must match
        // CurrencyZuro. It has to be read before the icons are made, because their sprite depends
        // on it.
        if (auto c = spec.Choice("currency", {"Coin", "Gem"})) effect->type = static_cast<CurrencyZuro>(*c);
        effect->startTarget = spec.ComponentAt<RectTransform>("start");
        effect->endTarget = spec.ComponentAt<RectTransform>("end");
        if (!spec.Has("start") || !spec.Has("end")) spec.Error("needs the paths of its 'start' and 'end' elements");
        if (spec.IsList("icons")) {
            // An element without a RectTransform gives an empty handle, which the loops over the
            // icons skip.
            for (GameObject* go : spec.ElementsAt("icons"))
                effect->currencyIcon.emplace_back(go->GetComponent<RectTransform>());
            return;
        }
        if (auto count = spec.Number("icons")) {
            // Icons made here: images of the currency, above everything else of the element.
            const float size = std::max(1.f, spec.Number("iconSize").value_or(72.f));
            const char* sprite = effect->type == CurrencyZuro::Gem ? "gem" : "coin";
            const int n = std::clamp(static_cast<int>(*count), 0, 20);
            World& world = spec.GetWorld();
            for (int i = 0; i < n; ++i) {
                GameObject* go = world.CreateGameObject("Icon" + std::to_string(i + 1), &spec.Element().transform);
                auto* rt = go->AddComponent<RectTransform>();
                rt->SetSize({size, size});
                auto* image = go->AddComponent<UIImage>();
                image->SetSprite(SpriteAtlas::Of(world).Get(sprite));
                image->PreserveAspect = true;
                image->RaycastTarget = false;
                effect->currencyIcon.emplace_back(rt);
            }
        }
    });
}

}  // namespace hideout
