/*
 * Turns the stick into a walk and keeps body, sound, arrow and boosters in step with it. The input
 * callback only stores the stick's vector; Update then moves, turns and, while boosted, leaves
 * afterimages, in that order, because Move sets the angle Rotate turns to. Two fields steer the
 * rest: isPlaying lets Update run at all, and curState makes Move change clip and footsteps on a
 * change between Idle and Run, not every frame. Setup must come first and clears what the last
 * match left; EndGame halts the walk and ContinueGame takes it up again.
 */
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"

#include <cmath>

#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/survival/ArrowControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/MagnetControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "services/SoundManager.h"

namespace hideout {

namespace {

constexpr float kRunAnimationSpeed = 1.2f;
// Afterimages of the speed booster: at most this often, and only after moving this far (m).
constexpr float kShadowEvery = 0.01f;
constexpr float kShadowMove = 0.02f;

// Gives 0 while there is no data manager, so the tutorial branches, which test for step 3, are
// passed over.
int TutorialStep() { return DynamicDataManagerZuro::Ins ? DynamicDataManagerZuro::Ins->TutorialStep() : 0; }

}  // namespace

void PlayerControllerSurvivalZuro::OnEnable() {
    // The callback outlives this call, so it holds a handle rather than this and does nothing once
    // the player is gone.
    UserInputZuro::UpdateMove = [self = Handle<PlayerControllerSurvivalZuro>(this)](Vector2 v) {
        if (PlayerControllerSurvivalZuro* p = self.Get()) p->UpdateMoveVector(v);
    };
}

void PlayerControllerSurvivalZuro::Setup(int slotId, const std::string& displayName, const Pose& spawnPos,
                                         const SkinDataZuro& usedSkin, const BoxDataZuro& usedBox) {
    if (GameObject* cam = winCam.Get()) cam->SetActive(false);
    StopFootsteps();
    // The gun depends on this hook: a shot sends its bullet on the body's "Attack" and is over on
    // "EndAttack". A body without it would leave isShooting set after the first shot, and later
    // shots would be ignored.
    if (CharacterModelControllerZuro* body = AttachBody(usedSkin))
        body->OnEvent = [self = Handle<PlayerControllerSurvivalZuro>(this)](const std::string& e) {
            if (PlayerControllerSurvivalZuro* p = self.Get()) p->OnBodyEvent(e);
        };
    isPlaying = true;
    isInvincible = false;
    // A stopped routine never reaches its own last line, so isInvincible is cleared by hand above.
    if (protection) StopCoroutine(protection);
    if (GameObject* r = rotateObject.Get()) r->transform.SetLocalRotation(math::Identity);
    CollectorControllerZuro::Setup(slotId, displayName, spawnPos, usedSkin, usedBox);
    if (hideout::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->Warp(spawnPos.Position);
        agent->SetVelocity(Vector3{0.f});
    }
    if (MagnetControllerZuro* magnet = extraCollectItemCollider.Get()) magnet->GetGameObject().SetActive(false);
    // No gun: the new body shows none, the zone hides.
    if (WeaponZoneControllerZuro* zone = weaponZone.Get()) zone->GetGameObject().SetActive(false);
    // Read before the counts are zeroed, so the event goes out only when bullets were left over
    // from the last match.
    const bool hadBullets = bulletNum > 0;
    curGun.reset();
    bulletStartPos = nullptr;
    bulletNum = totalBulletNum = 0;
    isShooting = false;
    if (hadBullets) OnBulletNumChange.Raise(0, 0);
    // Ends a speed booster of the last match; at exactly 1 Update also leaves out the afterimages.
    moveSpeedBoost = 1.f;
    moveSpeed = GameplayConstantZuro::CollectorNormalMoveSpeed * SpeedFactor;
    moveVect = Vector2{0.f};
    curMoveVect = Vector3{0.f};
}

void PlayerControllerSurvivalZuro::Update() {
    if (!isPlaying) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    Move(dt);
    Rotate(dt);
    if (moveSpeedBoost != 1.f) CreateShadow(dt);
}

void PlayerControllerSurvivalZuro::Move(float dt) {
    if (IsDead()) return;
    CharacterModelControllerZuro* body = modelController.Get();
    // Only Run is turned back to Idle, so other states keep their clip. The target angle stays,
    // and Rotate finishes a turn already begun after the stick is let go.
    if (glm::length(moveVect) == 0.f) {
        curMoveVect = Vector3{0.f};
        if (curState == AnimationState::Run) {
            StopFootsteps();
            curState = AnimationState::Idle;
            if (body) {
                body->ChangeAnimationSpeed(1.f);
                body->SetAnimation(0, AnimationState::Idle);
            }
        }
        return;
    }
    if (curState == AnimationState::Idle) {
        if (SoundManager* sound = SoundManager::Ins)
            moveSource =
                sound->PlaySFX(FootstepSounds[GetWorld().GetRandom().Range(0, 3)], true, &GetTransform(), true);
        curState = AnimationState::Run;
        if (body) {
            body->ChangeAnimationSpeed(kRunAnimationSpeed);
            body->SetAnimation(0, AnimationState::Run);
        }
    }
    Vector3 f = camFollowTarget ? camFollowTarget->transform.Forward() : math::Forward;
    f.y = 0.f;
    f = glm::length(f) > 0.00001f ? glm::normalize(f) : Vector3{0.f};
    // The stick's angle clockwise from straight up, in (-180, 180].
    const float unsignedAngle = math::Angle(Vector3{moveVect.x, moveVect.y, 0.f}, Vector3{0.f, 1.f, 0.f});
    // The measured angle has no side, so the sign of x supplies it: a stick at (-1, 0) measures 90
    // and becomes -90, a walk to the left, while (0, -1) stays 180, straight back towards the
    // camera.
    const float theta = moveVect.x < 0.f ? -unsignedAngle : unsignedAngle;
    Vector3 d = math::AngleAxis(theta, math::Up) * f;
    d = glm::length(d) > 0.00001f ? glm::normalize(d) : Vector3{0.f};
    // The direction has length 1, so how far the stick is pushed does not matter: a slight tilt
    // walks at full speed. With the booster that is 9.6 * 1.5 = 14.4 m/s, or 7.2 as a box.
    curMoveVect = d * moveSpeed * moveSpeedBoost;
    hideout::NavMeshAgent* agent = navMeshAgent.Get();
    // The agent keeps the walk on the navigation mesh. The plain translation is for when it is off
    // or has no mesh under it, and nothing here then holds the player to walkable ground.
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        agent->Move(curMoveVect * dt);
    else
        GetTransform().Translate(curMoveVect * dt);
    if (GameObject* r = rotateObject.Get()) {
        Vector3 facing = r->transform.Forward();
        facing.y = 0.f;
        // The angle from the walk to the facing, so taking it off the present yaw gives the walk's
        // yaw: facing 10 and walking towards 350 gives b = 20 and a target of -10. The target may
        // thus lie outside 0 to 360. Differences up to 2 degrees are left alone, so the body does
        // not twitch.
        const float b = math::SignedAngle(d, facing, math::Up);
        if (std::fabs(b) > 2.f) targetPlayerAngle = r->transform.LocalEulerAngles().y - b;
    }
}

void PlayerControllerSurvivalZuro::Rotate(float dt) {
    if (IsDead()) return;
    GameObject* r = rotateObject.Get();
    if (!r) return;
    const Vector3 euler = r->transform.LocalEulerAngles();
    const float y = euler.y;
    const float step = rotateSpeed * dt;
    // t is the target brought into 0 to 360, for comparing with the yaw read back; the unwrapped
    // target is still needed below to choose the way round.
    float t = targetPlayerAngle;
    if (t < 0.f)
        t += 360.f;
    else if (t > 360.f)
        t -= 360.f;
    if (t == y) return;
    float yaw;
    // From yaw 10 to target -10, t is 350. At 60 frames a second the step is 12, less than 340,
    // and as -10 is below 10 the yaw falls to -2, the short way. Read back as 358 it is 8 from t,
    // within a step, so it lands on the target without overshooting.
    if (step > std::fabs(t - y))
        yaw = targetPlayerAngle;
    else
        yaw = targetPlayerAngle >= y ? y + step : y - step;
    r->transform.SetLocalEulerAngles({euler.x, yaw, euler.z});
}

void PlayerControllerSurvivalZuro::CreateShadow(float dt) {
    timeWaitCreateShadow -= dt;
    if (timeWaitCreateShadow > 0.f) return;
    const Vector3 here = GetTransform().Position();
    // The timer is not restarted here, so the first frame that has moved far enough leaves an
    // afterimage at once, and a player standing still leaves none.
    if (math::Distance(here, lastPosCreateShadow) <= kShadowMove) return;
    timeWaitCreateShadow = kShadowEvery;
    if (IsBox()) {
        if (BoxModelControllerZuro* b = box.Get()) b->CreateShadow();
    } else if (CharacterModelControllerZuro* body = modelController.Get()) {
        body->CreateShadow();
    }
    lastPosCreateShadow = here;
}

void PlayerControllerSurvivalZuro::StopFootsteps() {
    if (AudioSource* source = moveSource.Get()) source->Stop();
    // With the handle dropped, a second call does nothing.
    moveSource = nullptr;
}

void PlayerControllerSurvivalZuro::StartGame() {
    if (ArrowControllerZuro* a = arrow.Get()) a->Setup(GetTransform());
}

void PlayerControllerSurvivalZuro::EndGame(bool isWin) {
    CollectorControllerZuro::EndGame(isWin);
    StopFootsteps();
    if (ArrowControllerZuro* a = arrow.Get()) a->TurnOff();
    // Update no longer runs from here on, so Move cannot end the walk itself; the footsteps and
    // the movement vector are ended here instead.
    isPlaying = false;
    curMoveVect = Vector3{0.f};
    CharacterModelControllerZuro* body = modelController.Get();
    if (isWin) {
        // Face the camera for the win pose.
        if (GameObject* r = rotateObject.Get()) {
            // The turn comes before the camera is placed, since the camera's spot is taken from
            // the new forward.
            r->transform.SetRotation(math::AngleAxis(180.f, math::Up) * r->transform.Rotation());
            // The win camera: in front of the face at eye height, looking at it.
            if (GameObject* cam = winCam.Get()) {
                // The camera stands 4 m ahead and 2.2 m up and looks at a point 1.7 m up, so it
                // tilts down by about 7 degrees.
                const Vector3 feet = GetTransform().Position();
                cam->transform.SetPosition(feet + r->transform.Forward() * 4.f + Vector3{0.f, 2.2f, 0.f});
                cam->transform.LookAt(feet + Vector3{0.f, 1.7f, 0.f});
                cam->SetActive(true);
            }
        }
        if (!IsDead()) {
            curState = AnimationState::Win;
            if (body) {
                // The run clip's faster rate would otherwise carry over into the win pose.
                body->ChangeAnimationSpeed(1.f);
                body->ExtraSetup(2, {});
                body->SetAnimation(0, AnimationState::Win);
            }
        }
    } else if (!IsDead()) {
        curState = AnimationState::Idle;
        if (body) {
            body->ChangeAnimationSpeed(1.f);
            body->SetAnimation(0, AnimationState::Idle);
        }
    }
}

void PlayerControllerSurvivalZuro::ContinueGame() {
    // Move starts the run clip and footsteps only from Idle, so the revived player must begin
    // there.
    curState = AnimationState::Idle;
    if (CharacterModelControllerZuro* body = modelController.Get()) body->OnRevival();
    // An earlier protection still waiting would clear the flag at its own end: revived again after
    // 2 s, the player would be exposed 1 s later instead of 3.
    if (protection) StopCoroutine(protection);
    protection = StartCoroutine(Protect());
    isPlaying = true;
    if (ArrowControllerZuro* a = arrow.Get()) a->Setup(GetTransform());
    // The last bullet is counted when the shot starts, but the gun comes off only at "EndAttack".
    // If the game stopped in between, the empty gun is taken off here.
    if (bulletNum <= 0 && curGun) TurnOffWeapon();
}

Routine PlayerControllerSurvivalZuro::Protect() {
    isInvincible = true;
    co_await WaitForSeconds(ProtectionSeconds);
    isInvincible = false;
}

void PlayerControllerSurvivalZuro::ChangeSpeed(bool normal) {
    // The booster's factor is kept apart in moveSpeedBoost, so changing form neither loses it nor
    // applies it twice.
    moveSpeed =
        (normal ? GameplayConstantZuro::CollectorNormalMoveSpeed : GameplayConstantZuro::CollectorBoxMoveSpeed) *
        SpeedFactor;
}

void PlayerControllerSurvivalZuro::CollectItem(PickUpItemControllerZuro& item) {
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(PlayerCollectSound);
    CollectorControllerZuro::CollectItem(item);
    if (TutorialStep() != 3) return;
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) {
        if (DropOffPosControllerZuro* drop = match->GetClosestDropOffPos(GetTransform().Position())) {
            const Vector3 p = drop->GetTransform().Position();
            match->ChangeTutorialHand(true, {p.x, HintHeight, p.z}, "Drop here");
        }
    }
    if (ArrowControllerZuro* a = arrow.Get()) a->SetOverrideDropOff(true);
}

void PlayerControllerSurvivalZuro::DropOffItem(DropOffPosControllerZuro& dropOff) {
    CollectorControllerZuro::DropOffItem(dropOff);
    if (TutorialStep() != 3) return;
    if (ArrowControllerZuro* a = arrow.Get()) a->SetOverrideDropOff(false);
    // Step 4 closes this branch and the one in CollectItem, so later items bring no hint.
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) progress->SetTutorialStep(4);
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins)
        match->ChangeTutorialHand(false, Vector3{0.f}, "");
}

void PlayerControllerSurvivalZuro::OnDie() {
    if (IsDead()) return;
    // Move returns at once for a dead player and would never stop the loop.
    StopFootsteps();
    CollectorControllerZuro::OnDie();
    if (CharacterModelControllerZuro* body = modelController.Get()) body->SetAnimation(0, AnimationState::Die);
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->CollectorDie(id, "", true);
}

void PlayerControllerSurvivalZuro::OnUseMagnetBooster() {
    MagnetControllerZuro* magnet = extraCollectItemCollider.Get();
    if (!magnet) return;
    magnet->GetGameObject().SetActive(true);
    magnet->Setup([self = Handle<PlayerControllerSurvivalZuro>(this)](Collider& other) {
        PlayerControllerSurvivalZuro* p = self.Get();
        // The magnet stays on after the player dies, so each touch checks for that again. Only
        // free items count: one on another collector's back or already delivered is left where it
        // is.
        if (!p || p->IsDead() || other.GetGameObject().Layer() != GameLayers::Item) return;
        if (auto* item = other.GetGameObject().GetComponent<PickUpItemControllerZuro>())
            if (item->State == PickUpItemState::NotPickedUp) p->TakeItem(*item);
    });
}

void PlayerControllerSurvivalZuro::OnUseSpeedBooster() {
    timeWaitCreateShadow = 0.f;
    moveSpeedBoost = SpeedBoost;
    // Distance is measured from where the booster was used, not from an afterimage of an earlier
    // boost.
    lastPosCreateShadow = GetTransform().Position();
}

bool PlayerControllerSurvivalZuro::CheckBotTargetableItem(const PickUpItemControllerZuro& item) const {
    const ArrowControllerZuro* a = arrow.Get();
    // No arrow and an arrow without a target both give -1, which leaves every item open to the
    // bots.
    const int64_t target = a ? a->GetTargetItemId() : -1;
    return target == -1 || target != item.GetInstanceID();
}

}  // namespace hideout
