/*
 * Plays the Hunt for the user by choosing a plan, then steering or pressing a button to carry it
 * out. Update clears everything while a match loads, lets go of the stick whenever the player
 * cannot act, and otherwise hands over to the hider's or the seeker's routine. Both routines share
 * the plan and the stick; the hider keeps a goal spot, the seeker a target object and the set of
 * objects it is done with. These last across frames, so a routine resumes where the previous frame
 * stopped.
 */
#include "gameplay/hunt/HuntAutoPlayer.h"

#include <algorithm>
#include <limits>

#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/GameLayers.h"
#include "platform/physics/Physics.h"

namespace hideout {

namespace {

constexpr float kGiveUpSeconds = 6.f;  // on one object that cannot be reached
constexpr float kStrikeSettle = 0.1f;  // seconds before a strike counts as begun
constexpr float kFanCos = -0.7071f;    // the fan reaches 135 degrees to either side

// Drops the height, so the reach and angle of a blow are judged on the ground plane.
Vector3 Flat(const Vector3& v) { return {v.x, 0.f, v.z}; }

}  // namespace

std::string_view HuntAutoPlayer::PlanName(Plan p) {
    switch (p) {
        case Plan::Idle:
            return "Idle";
        case Plan::GoHide:
            return "GoHide";
        case Plan::Hidden:
            return "Hidden";
        case Plan::Flee:
            return "Flee";
        case Plan::Search:
            return "Search";
        case Plan::Chase:
            return "Chase";
        case Plan::Strike:
            return "Strike";
    }
    return "?";
}

void HuntAutoPlayer::OnDisable() { Release(); }

void HuntAutoPlayer::Release() { stick.Release(GetWorld()); }

void HuntAutoPlayer::NewMatch() {
    plan = Plan::Idle;
    goal.reset();
    stick.Reset();
    target.Reset();
    struck.clear();
    strikeStarted = walkStarted = -1;
    // A huge distance makes the first reading count as coming nearer: a seeker first met at 3 m is
    // already closing in, with no earlier frame to compare.
    lastSeekerDistance = 1e9f;
}

bool HuntAutoPlayer::SteerTo(PlayerControllerHuntZuro& p, const Vector3& to, float radius) {
    stick.RepathSeconds = RepathSeconds;
    return stick.SteerTo(GetWorld(), p.camFollowTarget.Get(), p.GetTransform().Position(), to, radius,
                         BotMoveControllerZuro::WalkableMask);
}

// Casts a ray 1 m above both positions against the map's colliders only, so props and characters
// never block the view. Points that coincide return early, as the direction divides by their
// distance.
bool HuntAutoPlayer::Sees(const Vector3& from, const Vector3& to) const {
    const Vector3 a = from + Vector3{0.f, 1.f, 0.f}, b = to + Vector3{0.f, 1.f, 0.f};
    const float d = math::Distance(a, b);
    if (d < 1e-4f) return true;
    RaycastHit hit;
    return !Physics::Of(const_cast<HuntAutoPlayer*>(this)->GetWorld())
                .Raycast(a, (b - a) / d, d, LayerMask::Bit(GameLayers::MapCollider), hit);
}

// Scores the free spots outside avoidRoom and keeps the best; -1 is passed to leave no room out.
// With `away` set the result can be empty although spots are free, when they all lie in the
// avoided room or fail the seeker test.
std::optional<Vector3> HuntAutoPlayer::PickSpot(GameManagerHuntZuro& gm, const Vector3& from, const Vector3* away,
                                                int avoidRoom) {
    MapControllerHuntZuro* map = gm.CurMap();
    if (!map) return std::nullopt;
    Random& random = GetWorld().GetRandom();
    std::optional<Vector3> best;
    float bestScore = -std::numeric_limits<float>::max();
    for (const RoomControllerZuro* room : map->Rooms()) {
        if (room->RoomId() == avoidRoom) continue;
        for (int id : room->AvalablePos()) {
            if (id < 0 || id >= static_cast<int>(room->Spots().size())) continue;
            const Vector3 at = room->Spots()[static_cast<size_t>(id)].Position;
            float score = 0.f;
            if (away) {
                // Fleeing: away from the seeker, and never past it (nearer to us than to it).
                if (math::Distance(at, *away) < math::Distance(at, from) + 2.f) continue;
                // A spot 10 m from the seeker and 5 m from us passes the test above (10 is not
                // below 7) and scores 8 to 12. One 6 m from the seeker and 5 m from us is dropped.
                score = math::Distance(at, *away) - 0.4f * math::Distance(at, from) + random.Range(0.f, 4.f);
            } else {
                // Hiding: well away from where the seekers come in, the nearer spots a little more.
                float entry = std::numeric_limits<float>::max();
                for (const Vector3& start : map->StartSeekerPos) entry = std::min(entry, math::Distance(at, start));
                if (map->StartSeekerPos.empty()) entry = 0.f;
                // The random part weighs as much as the distance from the entry, so the choice
                // varies between matches. A spot 30 m from the entry (capped at 20) and 10 m from
                // us scores 9 to 19.
                score = random.Range(0.f, 10.f) + 0.5f * std::min(entry, 20.f) - 0.1f * math::Distance(at, from);
            }
            if (score > bestScore) {
                bestScore = score;
                best = at;
            }
        }
    }
    return best;
}

void HuntAutoPlayer::Update() {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    PlayerControllerHuntZuro* p = gm ? gm->Player() : nullptr;
    if (gm && gm->Phase() == HuntPhase::Loading) {
        Release();
        NewMatch();
        return;
    }
    const bool inPlay = gm && (gm->Phase() == HuntPhase::Countdown || gm->Phase() == HuntPhase::Playing);
    if (!p || !inPlay || !gm->IsRoleChosen() || p->IsDead() || !p->IsPlaying()) {
        Release();
        // Only leaving play resets the plan. A dead player keeps it, so one caught while Hidden
        // still has that plan on revival and the revived test in PlayHider can start a flight.
        if (!inPlay) plan = Plan::Idle;
        return;
    }
    if (gm->CurPlayerTeam() == TeamZuro::Hider)
        PlayHider(*gm, *p);
    else
        PlaySeeker(*gm, *p);
}

void HuntAutoPlayer::PlayHider(GameManagerHuntZuro& gm, PlayerControllerHuntZuro& p) {
    const Vector3 here = p.GetTransform().Position();
    // The nearest seeker, and whether it is coming for us.
    const SeekerBotControllerZuro* seeker = nullptr;
    float distance = std::numeric_limits<float>::max();
    for (const SeekerBotControllerZuro* s : gm.Seekers()) {
        const float d = math::Distance(here, s->GetTransform().Position());
        if (!s->IsDead() && s->IsPlaying() && d < distance) {
            distance = d;
            seeker = s;
        }
    }
    // Only the nearest living, playing seeker is asked whether it is after us.
    const bool chased = seeker && seeker->CurTargetType() == SeekerBotControllerZuro::TargetTypeZuro::MoveObject &&
                        seeker->CurTarget() == &p.GetGameObject();
    // Compares with the previous frame, so lastSeekerDistance must be updated after this. From 4
    // m, a step to 3.98 m counts as closing and one to 3.995 m does not, which filters out jitter.
    const bool closing = seeker && distance < FleeDistance && distance < lastSeekerDistance - 0.01f &&
                         Sees(seeker->GetTransform().Position(), here);
    lastSeekerDistance = seeker ? distance : 1e9f;
    // Just revived, unseen for a moment: the time to get away from where it was caught.
    const bool revived = p.IsProtected() && plan != Plan::Flee;
    const bool threat = gm.Phase() == HuntPhase::Playing && (chased || revived || (closing && FleeWhenClose));

    // Entered once per flight, since the plan is Flee afterwards. A seeker is required because its
    // position decides where to run; a revival with none active starts no flight.
    if (threat && plan != Plan::Flee && seeker) {
        // The same button puts the disguise on and takes it off, so each press in this method is
        // guarded by the current form.
        if (p.Form() == CollectorFormZuro::Box) gm.OnUserTransform();
        const Vector3 from = seeker->GetTransform().Position();
        goal = PickSpot(gm, here, &from, p.CurRoomId());
        plan = Plan::Flee;
    }
    switch (plan) {
        case Plan::Idle:
        case Plan::GoHide:
        case Plan::Flee: {
            // Also the fallback for a flight that found no spot away from the seeker: it takes a
            // free one from any room by the hiding score, and the plan stays Flee.
            if (!goal) goal = PickSpot(gm, here, nullptr, -1);
            if (plan == Plan::Idle) plan = Plan::GoHide;
            if (!goal) {
                Release();
                return;
            }
            if (!SteerTo(p, *goal, ArriveRadius)) return;
            if (plan == Plan::Flee && chased) {
                // Still seen: keep running.
                const Vector3 from = seeker->GetTransform().Position();
                goal = PickSpot(gm, here, &from, p.CurRoomId());
                return;
            }
            if (p.Form() == CollectorFormZuro::Normal) gm.OnUserTransform();
            plan = Plan::Hidden;
            return;
        }
        case Plan::Hidden:
            // The stick is let go and the form checked on every frame here, so a disguise lost
            // while hidden is asked for again.
            Release();
            if (p.Form() == CollectorFormZuro::Normal) gm.OnUserTransform();
            return;
        case Plan::Search:
        case Plan::Chase:
        case Plan::Strike:
            // A plan left from the seeker's side means nothing here; from Idle the next frame
            // starts a walk to a spot.
            plan = Plan::Idle;
            return;
    }
}

void HuntAutoPlayer::PlaySeeker(GameManagerHuntZuro& gm, PlayerControllerHuntZuro& p) {
    if (gm.Phase() != HuntPhase::Playing) {
        Release();
        plan = Plan::Idle;
        return;
    }
    const double now = GetWorld().GetTime().TimeD();
    const Vector3 here = p.GetTransform().Position();
    MapControllerHuntZuro* map = gm.CurMap();
    if (plan == Plan::Strike) {
        Release();
        // Both tests are needed: right after the button press IsAttacking could still read false,
        // which would end the plan before the blow.
        if (p.IsAttacking() || now - strikeStarted < kStrikeSettle) return;
        // What the blow reached cannot be a hider any more.
        const float reach = p.attackRange * PlayerControllerHuntZuro::HitReachFactor;
        const Vector3 facing = Flat(p.Facing());
        if (map)
            for (const RoomControllerZuro* room : map->Rooms())
                for (const Handle<GameObject>& h : room->GetObjectPos()) {
                    const GameObject* ob = h.Get();
                    if (!ob) continue;
                    const Vector3 to = Flat(ob->transform.Position() - here);
                    const float d = glm::length(to);
                    // An object straight to the side (dot 0) is inside the fan, one directly
                    // behind (dot -1) is not. An object at our own position has no direction to
                    // divide out and counts as hit.
                    if (d <= reach && (d < 1e-3f || glm::dot(to / d, facing) >= kFanCos))
                        struck.insert(ob->GetInstanceID());
                }
        // The target is noted even if the blow fell short of it, otherwise the search would pick
        // it again at once. A chase does not consult this set, so a hider seen again is still
        // chased.
        if (const GameObject* t = target.Get()) struck.insert(t->GetInstanceID());
        target.Reset();
        plan = Plan::Search;
    }
    // A hider giving itself away.
    const HiderBotControllerZuro* seen = nullptr;
    // Starts at the sight range, so one comparison both limits the range and finds the nearest. It
    // comes before Sees, which spares the ray for bots farther off.
    float seenAt = SightRange;
    for (const HiderBotControllerZuro* bot : gm.Hiders()) {
        if (bot->IsDead() || !bot->IsPlaying()) continue;
        // A still bot in disguise looks like a prop and must not be singled out; moving in
        // disguise, or standing in its own shape, gives it away.
        if (!bot->IsMoving() && bot->Form() == CollectorFormZuro::Box) continue;
        const float d = math::Distance(here, bot->GetTransform().Position());
        if (d < seenAt && Sees(here, bot->GetTransform().Position())) {
            seenAt = d;
            seen = bot;
        }
    }
    auto strike = [&] {
        Release();
        gm.OnUserAttack();
        plan = Plan::Strike;
        strikeStarted = now;
    };
    // Sight is judged anew each frame. Once the hider is lost, the plan is still Chase, which
    // makes the search below choose a fresh target and restart its clock.
    if (seen) {
        plan = Plan::Chase;
        target = &seen->GetGameObject();
        if (SteerTo(p, seen->GetTransform().Position(), StrikeDistance)) strike();
        return;
    }
    // Search: the nearest object not struck yet.
    GameObject* t = target.Get();
    // The target is kept while it stays valid, so the walk does not waver between two objects at
    // similar distances.
    if (!t || !t->ActiveInHierarchy() || struck.count(t->GetInstanceID()) || plan != Plan::Search) {
        t = nullptr;
        float best = std::numeric_limits<float>::max();
        if (map)
            for (const RoomControllerZuro* room : map->Rooms())
                for (const Handle<GameObject>& h : room->GetObjectPos()) {
                    GameObject* ob = h.Get();
                    if (!ob || struck.count(ob->GetInstanceID())) continue;
                    // Objects in the player's room are favoured: one 10 m away there counts as 6
                    // and beats one 7 m away in another room.
                    const float d =
                        math::Distance(here, ob->transform.Position()) * (room->RoomId() == p.CurRoomId() ? 0.6f : 1.f);
                    if (d < best) {
                        best = d;
                        t = ob;
                    }
                }
        target = t;
        plan = Plan::Search;
        walkStarted = now;
    }
    if (!t) {
        Release();
        return;
    }
    if (now - walkStarted > kGiveUpSeconds) {
        // It joins the struck set without a blow, so StruckCount includes it; the next frame looks
        // for another object.
        struck.insert(t->GetInstanceID());  // out of reach: forget it
        target.Reset();
        return;
    }
    if (SteerTo(p, t->transform.Position(), StrikeDistance)) strike();
}

}  // namespace hideout
