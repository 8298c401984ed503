#include "gameplay/survival/SurvivalAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/survival/ArrowControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {

constexpr float kComingBy = 0.02f;   // metres nearer a frame: coming at us
constexpr int kFleeDirections = 16;  // candidates round the player
constexpr float kIgnoreSeconds = 12.f;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

std::string_view SurvivalAutoPlayer::PlanName(Plan p) {
    switch (p) {
        case Plan::Idle:
            return "Idle";
        case Plan::Fetch:
            return "Fetch";
        case Plan::Deliver:
            return "Deliver";
        case Plan::Hide:
            return "Hide";
        case Plan::Flee:
            return "Flee";
    }
    return "?";
}

void SurvivalAutoPlayer::OnDisable() { stick.Release(GetWorld()); }

void SurvivalAutoPlayer::NewMatch() {
    plan = Plan::Idle;
    stick.Reset();
    lastDistance.clear();
    ignoredItems.clear();
    fleePlannedAt = -1;
    goalBest = 1e9f;
    lastSteerAt = -1;
    usedMagnet = usedSpeed = false;
}

bool SurvivalAutoPlayer::SteerTo(PlayerControllerSurvivalZuro& p, const Vector3& to) {
    return stick.SteerTo(GetWorld(), p.camFollowTarget.Get(), p.GetTransform().Position(), to, ArriveRadius,
                         BotMoveControllerZuro::WalkableMask);
}

void SurvivalAutoPlayer::SetForm(PlayerControllerSurvivalZuro& p, bool box) {
    if (p.IsBox() != box) p.Transform();  // the HUD's box button
}

SurvivalAutoPlayer::Threat SurvivalAutoPlayer::LookAround(GameManagerSurvivorZuro& gm, const Vector3& here) {
    Threat worst;
    for (const auto& h : gm.SeekerBots()) {
        const BotSeekerControllerZuro* m = h.Get();
        if (!m || !m->IsPlaying()) continue;
        const float d = Flat(here, m->GetTransform().Position());
        const auto it = lastDistance.find(m);
        const bool coming = it != lastDistance.end() && d < it->second - kComingBy;
        lastDistance[m] = d;
        // A stunned monster stands: no threat while it does.
        if (m->IsStun()) continue;
        if (d < worst.Distance) worst = {m, d, coming};
    }
    return worst;
}

void SurvivalAutoPlayer::Update() {
    GameManagerSurvivorZuro* gm = GameManagerSurvivorZuro::Ins;
    PlayerControllerSurvivalZuro* p = gm ? gm->player.Get() : nullptr;
    if (gm && gm->Phase() == SurvivalPhase::Loading) {
        stick.Release(GetWorld());
        NewMatch();
        return;
    }
    if (!p || !gm || gm->Phase() != SurvivalPhase::Playing || p->IsDead() || !p->IsPlaying()) {
        stick.Release(GetWorld());
        if (!gm || gm->Phase() != SurvivalPhase::Playing) plan = Plan::Idle;
        return;
    }
    if (UseBoosters && !usedMagnet) {
        usedMagnet = true;
        p->OnUseMagnetBooster();
    }
    const Vector3 here = p->GetTransform().Position();
    const Threat t = LookAround(*gm, here);
    const double now = GetWorld().GetTime().TimeD();
    // Short of time, caution would lose the match: it no longer hides, and runs only from a
    // monster right at it.
    const bool hurry = InAHurry(*gm, *p, here);
    const bool danger = t.Monster && (hurry ? t.Distance < PanicDistance && t.Coming
                                            : t.Distance < DangerDistance && (t.Coming || t.Distance < FleeDistance));
    if (danger && UseBoosters && !usedSpeed) {
        usedSpeed = true;
        p->OnUseSpeedBooster();
    }

    // Running or hiding from a monster first; otherwise collecting.
    if (plan == Plan::Flee) {
        if (!t.Monster || t.Distance > SafeDistance || (!t.Coming && t.Distance > DangerDistance) ||
            (hurry && !danger)) {
            plan = Plan::Idle;
        } else if (!hurry && t.Distance > FleeDistance + 3.f && !p->CurHoldItems().size() && t.Coming) {
            plan = Plan::Hide;  // out of its fast reach, nothing to lure it: hide
            hideSince = now;
        } else {
            Flee(*gm, *p, here);
            return;
        }
    }
    if (plan == Plan::Hide && hurry) plan = Plan::Idle;
    if (plan == Plan::Hide) {
        if (t.Monster && t.Distance < PanicDistance && t.Coming) {
            plan = Plan::Flee;
            fleePlannedAt = -1;
            Flee(*gm, *p, here);
            return;
        }
        if (t.Monster && t.Distance < SafeDistance && (t.Coming || now - hideSince < 1.0)) {
            stick.Release(GetWorld());
            SetForm(*p, true);
            return;
        }
        plan = Plan::Idle;
    }
    if (danger) {
        // A monster still outside its fast reach loses a box that stands still; a close one is
        // outrun. A stack on the back draws monsters to it: run rather than hide with one.
        if (!hurry && t.Distance > FleeDistance && p->CurHoldItems().empty()) {
            plan = Plan::Hide;
            hideSince = now;
            stick.Release(GetWorld());
            SetForm(*p, true);
            return;
        }
        plan = Plan::Flee;
        fleePlannedAt = -1;
        Flee(*gm, *p, here);
        return;
    }
    SetForm(*p, false);
    Fetch(*gm, *p, here);
}

void SurvivalAutoPlayer::Fetch(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p, const Vector3& here) {
    const double now = GetWorld().GetTime().TimeD();
    // The item the arrow leads to, unless it proved out of reach; then the nearest other one.
    const ArrowControllerZuro* arrow = p.arrow.Get();
    const PickUpItemControllerZuro* item = arrow ? arrow->TargetItem() : nullptr;
    auto ignored = [&](const PickUpItemControllerZuro* i) {
        const auto it = ignoredItems.find(i->GetInstanceID());
        return it != ignoredItems.end() && it->second > now;
    };
    if (item && ignored(item)) {
        const PickUpItemControllerZuro* arrowItem = item;
        item = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& h : gm.PickupItems()) {
            const PickUpItemControllerZuro* i = h.Get();
            if (!i || i->State != PickUpItemState::NotPickedUp || ignored(i)) continue;
            const float d = Flat(here, i->GetTransform().Position());
            if (d < best) {
                best = d;
                item = i;
            }
        }
        // Every free item given up: better to try the arrow's again than to stand about.
        if (!item) {
            ignoredItems.clear();
            item = arrowItem;
        }
    }
    const float toItem = item ? Flat(here, item->GetTransform().Position()) : std::numeric_limits<float>::max();
    Vector3 to;
    if (WantsToDeliver(gm, p, here, toItem)) {
        const DropOffPosControllerZuro* drop = gm.GetClosestDropOffPos(here);
        if (!drop) return;
        plan = Plan::Deliver;
        to = drop->WayIn();
    } else if (item) {
        plan = Plan::Fetch;
        to = item->GetTransform().Position();
    } else {
        plan = Plan::Idle;
        stick.Release(GetWorld());
        return;
    }
    // Getting no nearer (an item on a ledge, a point behind a crowd): given up for a while. Only
    // the time spent walking to it counts: a goal taken up again after hiding or fleeing (or
    // after being given up) starts afresh.
    const float d = Flat(here, to);
    if (Flat(to, goal) > 0.5f || now - lastSteerAt > 0.5) {
        goal = to;
        goalBest = d;
        goalSince = now;
    } else if (d < goalBest - 0.5f) {
        goalBest = d;
        goalSince = now;
    } else if (now - goalSince > GiveUpSeconds) {
        if (plan == Plan::Fetch && item) ignoredItems[item->GetInstanceID()] = now + kIgnoreSeconds;
        goalSince = now;
        goalBest = d;
        if (plan == Plan::Deliver) stick.Reset();
    }
    lastSteerAt = now;
    SteerTo(p, to);
}

bool SurvivalAutoPlayer::InAHurry(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p,
                                  const Vector3& here) const {
    const DropOffPosControllerZuro* drop = gm.GetClosestDropOffPos(here);
    if (!drop) return false;
    // The errand left: to the arrow's item (unless what it carries wins the match), then on to a
    // drop-off point, walked at its speed with detours.
    const ArrowControllerZuro* arrow = p.arrow.Get();
    const PickUpItemControllerZuro* item = arrow ? arrow->TargetItem() : nullptr;
    float walk = Flat(here, drop->WayIn());
    if (item && gm.NumItemCollected() + p.NumHoldItems() < gm.NumItemToCollect()) {
        const Vector3 at = item->GetTransform().Position();
        const DropOffPosControllerZuro* next = gm.GetClosestDropOffPos(at);
        walk = Flat(here, at) + (next ? Flat(at, next->WayIn()) : 0.f);
    }
    const float seconds = walk * PathFactor / std::max(p.MoveSpeed(), 1.f);
    return static_cast<float>(gm.GameplayTime()) < seconds + HurryMarginSeconds;
}

bool SurvivalAutoPlayer::WantsToDeliver(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p,
                                        const Vector3& here, float toItem) const {
    const int carried = p.NumHoldItems();
    if (carried == 0) return false;
    if (carried >= CarryBeforeDelivering || toItem == std::numeric_limits<float>::max()) return true;
    if (gm.NumItemCollected() + carried >= gm.NumItemToCollect()) return true;
    const DropOffPosControllerZuro* drop = gm.GetClosestDropOffPos(here);
    if (!drop) return false;
    const float toDrop = Flat(here, drop->WayIn());
    if (toDrop < toItem) return true;
    // The clock: time to walk there with some to spare.
    return static_cast<float>(gm.GameplayTime()) < toDrop / p.MoveSpeed() * 1.5f + 6.f;
}

void SurvivalAutoPlayer::Flee(GameManagerSurvivorZuro& gm, PlayerControllerSurvivalZuro& p, const Vector3& here) {
    SetForm(p, false);
    const double now = GetWorld().GetTime().TimeD();
    if (fleePlannedAt < 0 || now - fleePlannedAt > ReplanFleeSeconds || Flat(here, fleeGoal) < 1.5f) {
        fleeGoal = FleePoint(gm, here);
        fleePlannedAt = now;
    }
    SteerTo(p, fleeGoal);
}

Vector3 SurvivalAutoPlayer::FleePoint(GameManagerSurvivorZuro& gm, const Vector3& here) {
    NavWorld& nav = NavWorld::Of(GetWorld());
    Vector3 best = here;
    float bestScore = -std::numeric_limits<float>::max();
    for (int k = 0; k < kFleeDirections; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(kFleeDirections);
        Vector3 to = here + Vector3{std::sin(a), 0.f, std::cos(a)} * FleeReach;
        NavMeshHit hit;
        if (nav.Raycast(here, to, BotMoveControllerZuro::WalkableMask, hit)) to = hit.Position;
        const float run = Flat(here, to);
        if (run < 2.f) continue;  // a wall right there
        // Away from every monster near, the nearest counting most; a longer run a little better.
        float score = 0.2f * run;
        for (const auto& h : gm.SeekerBots()) {
            const BotSeekerControllerZuro* m = h.Get();
            if (!m || !m->IsPlaying()) continue;
            const Vector3 at = m->GetTransform().Position();
            const float now = Flat(here, at);
            if (now > SafeDistance * 1.5f) continue;
            const float then = Flat(to, at);
            score += (then - now) * (SafeDistance * 1.5f - now);
            // Never past it: the point must be farther from it than from us.
            if (then < run) score -= 1000.f;
        }
        if (score > bestScore) {
            bestScore = score;
            best = to;
        }
    }
    return best;
}

}  // namespace hideout
