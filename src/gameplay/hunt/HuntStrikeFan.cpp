/*
 * Finds what a seeker's strike reaches and applies the blow. Scan adds the objects to a list owned
 * by the caller, and Land later hits them and empties it. Time may pass between the two while the
 * strike clip runs, so the list holds handles and Land skips objects that are gone.
 */
#include "gameplay/hunt/HuntStrikeFan.h"

#include <algorithm>

#include "gameplay/hunt/BaseObjectControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"

namespace hideout {

Vector3 HuntStrikeFan::RayDirection(const Vector3& forward, int i) {
    if (i == 0) return forward;
    // Pairs the rays by step: i = 1 and 2 give step 1, so +15 and -15 degrees, and i = 17 and 18
    // give step 9, so +135 and -135.
    const int step = (i + 1) / 2;
    const float degrees = StepDegrees * static_cast<float>(step) * (i % 2 == 1 ? 1.f : -1.f);
    return math::AngleAxis(degrees, math::Up) * forward;
}

bool HuntStrikeFan::Contains(const Found& found, const BaseObjectControllerZuro* ob) {
    return std::any_of(found.begin(), found.end(), [ob](const auto& h) { return h.Get() == ob; });
}

namespace {
// isBot tells the kind even when the answer is false, as for a dead bot. Props and a player on the
// seekers' side are not living hiders.
bool IsLivingHider(const BaseObjectControllerZuro* ob, bool& isBot) {
    isBot = false;
    if (const auto* bot = dynamic_cast<const HiderBotControllerZuro*>(ob)) {
        isBot = true;
        return bot->CanBeTarget() && bot->IsPlaying();
    }
    if (const auto* player = dynamic_cast<const PlayerControllerHuntZuro*>(ob))
        return player->CurTeam() == TeamZuro::Hider && player->CanBeTarget();
    return false;
}
}  // namespace

bool HuntStrikeFan::Swing(PlayerModelControllerZuro* model) {
    if (!model) return false;
    model->ExtraSetup(3, {});
    return true;
}

HuntStrikeFan::Blow HuntStrikeFan::Land(Found& found, bool byPlayer) {
    Blow blow;
    // OnHit may end the match and return objects to the pool: work on a copy.
    const Found targets = std::move(found);
    found.clear();
    for (const Handle<BaseObjectControllerZuro>& h : targets) {
        BaseObjectControllerZuro* ob = h.Get();
        if (!ob) continue;
        bool isBot = false;
        // Must be read before OnHit, which can change the answer.
        const bool living = IsLivingHider(ob, isBot);
        if (living && isBot) blow.LivingHiderBotHit = true;
        ob->OnHit();
        // OnHit may have released the object, so the handle is tested again before it is used.
        if (!living || !h) continue;
        bool stillBot = false;
        // A catch is a hider who was living before the hit and is not after it; a protected player
        // still counts as living and earns no credit.
        if (!IsLivingHider(h.Get(), stillBot)) {
            ++blow.Caught;
            if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->CreditFind(byPlayer);
        }
    }
    return blow;
}

void HuntStrikeFan::Scan(World& world, const Vector3& feet, const Vector3& forward, float reach, Found& found) {
    Vector3 flat{forward.x, 0.f, forward.z};
    // A forward pointing almost straight up or down has no usable heading once flattened, so
    // nothing is added.
    if (math::SqrMagnitude(flat) < 1e-8f) return;
    flat = math::Normalized(flat);
    const Vector3 origin = feet + Vector3{0.f, EyeHeight, 0.f};
    const int mask = LayerMask::Bit(GameLayers::Collector);
    Physics& physics = Physics::Of(world);
    for (int i = 0; i < RayCount; ++i) {
        // The ray passes through everything on its way and the mask holds Collector alone, so one
        // object does not shield another behind it, nor does a wall on another layer.
        physics.RaycastAll(origin, RayDirection(flat, i), reach, mask, hits);
        for (const RaycastHit& hit : hits) {
            const Collider* c = hit.Collider.Get();
            if (!c) continue;
            GameObject& go = c->GetGameObject();
            auto* ob = go.GetComponent<BaseObjectControllerZuro>();
            // Looks one level up, for a collider placed on a direct child of the controller's
            // object.
            if (!ob)
                if (Transform* parent = go.transform.Parent())
                    ob = parent->GetGameObject().GetComponent<BaseObjectControllerZuro>();
            // Neighbouring rays often meet the same object, and a second entry would make Land hit
            // it twice.
            if (ob && !Contains(found, ob)) found.emplace_back(ob);
        }
    }
}

}  // namespace hideout
