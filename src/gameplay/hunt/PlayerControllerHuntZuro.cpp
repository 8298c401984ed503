/*
 * Turns the player's input into the walking, jumping, disguising, striking and dying of one
 * character of the Hunt. Setup readies body and model and must come before SetupRole, which
 * adjusts the model it attached. On the ground the nav agent moves the body; Jump hands it to the
 * CharacterController and EndJump hands it back, so the two do not pull at it together. Update
 * lets Move choose a heading, then Rotate turns the model towards it. Strikes run through model
 * events: Attack starts the swing, and OnModelEvent lands the blow and frees the next one.
 */
#include "gameplay/hunt/PlayerControllerHuntZuro.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/common/UserInputZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/HuntChatBubble.h"
#include "gameplay/hunt/HuntScreens.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "services/SoundManager.h"

namespace hideout {

namespace {

// A missing slot or a destroyed effect is skipped, so a character may carry fewer effects than the
// code asks for.
void PlayEffect(const std::vector<Handle<ParticleSystem>>& effects, size_t i) {
    if (i < effects.size())
        if (ParticleSystem* fx = effects[i].Get()) fx->Play();
}

bool InTutorial() {
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    return progress && progress->TutorialStep() == PlayerControllerHuntZuro::TutorialStep;
}

}  // namespace

// References that are already set win; only empty ones are looked up on this object.
void PlayerControllerHuntZuro::Awake() {
    if (!navMeshAgent) navMeshAgent = GetComponent<hideout::NavMeshAgent>();
    if (!navObstacle) navObstacle = GetComponent<hideout::NavMeshObstacle>();
    if (!charController) charController = GetComponent<hideout::CharacterController>();
}

void PlayerControllerHuntZuro::OnEnable() {
    ShowWinCam(false);
    // The callback is static and can outlive this component, so it holds a handle and does nothing
    // once the player is destroyed.
    UserInputZuro::UpdateMove = [self = Handle<PlayerControllerHuntZuro>(this)](Vector2 v) {
        if (PlayerControllerHuntZuro* p = self.Get()) p->moveVect = v;
    };
}

void PlayerControllerHuntZuro::OnDisable() {
    // Otherwise the last push of the stick would walk the character on when it is enabled again.
    moveVect = Vector2{0.f};
    StopFootsteps();
}

// A recycled model still exists, so a live handle is not enough: the pool may have taken it back
// or lent it to someone else. Only a model in use and parented under this character's model root
// counts as its own.
PlayerModelControllerZuro* PlayerControllerHuntZuro::Model() const {
    PlayerModelControllerZuro* model = animModelController.Get();
    if (!model || model->IsFree() || model->GetTransform().Parent() != &ModelParent()->transform) return nullptr;
    return model;
}

Vector3 PlayerControllerHuntZuro::Facing() const { return ModelParent()->transform.Forward(); }

void PlayerControllerHuntZuro::ShowWinCam(bool on) {
    if (GameObject* cam = winCam.Get()) cam->SetActive(on);
}

// The state is remembered even without a model, because Move decides from it when to start and
// stop running.
void PlayerControllerHuntZuro::SetState(AnimationState state) {
    curState = state;
    if (PlayerModelControllerZuro* model = Model()) model->SetAnimation(0, state);
}

void PlayerControllerHuntZuro::StopFootsteps() {
    if (AudioSource* source = moveSource.Get()) source->Stop();
    moveSource.Reset();
}

void PlayerControllerHuntZuro::Setup(int modelId, const Vector3& spawnPos, RoomControllerZuro* startRoom,
                                     const ObjectSetupParams& extraParm) {
    // The pool's RecycleAll has already taken the previous match's models back.
    animModelController.Reset();
    objectModelController.Reset();
    curObjectId = -1;
    if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins; data && data->SkinData) {
        const SkinDataZuro& skin = data->GetSeekerSkinData(modelId);
        PoolManagerZuro* pool = PoolManagerZuro::Ins;
        if (auto* model = pool ? pool->GetPoolObject<PlayerModelControllerZuro>(skin.PoolObjectId) : nullptr) {
            ModelDresser::Dress(*model, skin, MaterialTable::Of(GetWorld()));
            animModelController = model;
        }
    }
    form = CollectorFormZuro::Normal;
    EnterStartRoom(startRoom);
    // Leaving the old room comes before joining the new one, so a restart in the same room does
    // not list the player twice.
    if (RoomControllerZuro* old = curInRoom.Get()) old->RemoveObject(this);
    curInRoom = startRoom;
    if (startRoom) startRoom->AddObject(this);

    // The controller and the obstacle go off before the agent comes on, so the body starts with
    // the agent as its one mover.
    if (CharacterController* cc = charController.Get()) cc->SetEnabled(false);
    if (hideout::NavMeshObstacle* obstacle = navObstacle.Get()) obstacle->SetEnabled(false);
    if (hideout::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->UpdateRotation = false;  // the model turns, not the body
        agent->SetEnabled(true);
    }
    agentBackFrame = -1;
    // Comes after the agent is enabled, so that the teleport can use Warp.
    TeleportToStartPos(spawnPos);

    // Reads the handle directly, since Model() would still refuse a model that is not parented
    // yet.
    if (PlayerModelControllerZuro* model = animModelController.Get()) {
        hideout::Transform& t = model->GetTransform();
        t.SetParent(&ModelParent()->transform, false);
        t.SetLocalPosition(Vector3{0.f});
        t.SetLocalRotation(math::Identity);
        // The pooled model can outlive this player, so its event handler holds a handle and not
        // `this`.
        Handle<PlayerControllerHuntZuro> self(this);
        model->OnEvent = [self](const std::string& name) {
            if (self) self->OnModelEvent(name);
        };
        model->TurnOnOffRender(true);
    }

    isDead = false;
    curState = AnimationState::Idle;
    isMoving = false;
    StopFootsteps();
    // The name is the first extra parameter if that is a string; anything else leaves the label
    // empty.
    const std::string* name = extraParm.empty() ? nullptr : std::get_if<std::string>(&extraParm[0]);
    displayName = name ? *name : std::string();
    if (WorldText* label = playerName.Get()) label->SetText(displayName);
    if (HuntChatBubble* bubble = textBox.Get()) bubble->HideNow();
    attackObject.clear();
    isAttack = false;
    // A protection timer left from the last match would otherwise fire in this one and change the
    // new model.
    CancelInvoke(ProtectionCall);
    OnStartPlay();
    canBeAttack = true;
    moveSpeedBoost = 1.f;
    isJumping = false;
    isOnGroud = true;
    gravity = 0.f;
    curMoveVect = Vector3{0.f};
    ShowWinCam(false);
}

void PlayerControllerHuntZuro::SetupRole(TeamZuro team) {
    curTeam = team;
    hideout::NavMeshAgent* agent = navMeshAgent.Get();
    if (team == TeamZuro::Hider) {
        GetGameObject().SetLayer(HiderLayer);
        moveSpeed = GameplayConstantZuro::BonusMapHiderSpeed;
        if (agent) agent->AvoidancePriority = HiderPriority;
    } else {
        GetGameObject().SetLayer(SeekerLayer);
        moveSpeed = GameplayConstantZuro::BonusMapSeekerSpeed;
        if (agent) agent->AvoidancePriority = SeekerPriority;
        if (PlayerModelControllerZuro* model = Model()) model->ExtraSetup(4, {});
    }
}

// curObjectId may keep the last disguise after it is dropped, so the current form decides whether
// it counts.
int PlayerControllerHuntZuro::CurObjectId() const {
    return curTeam == TeamZuro::Seeker || form == CollectorFormZuro::Normal ? -1 : curObjectId;
}

void PlayerControllerHuntZuro::Update() {
    // Runs before the playing and dead checks, so a character caught or stopped in mid-air still
    // comes down.
    if (isJumping) JumpStep();
    if (!isPlaying || isDead) return;
    // Completes the switch begun in MoveCommand. It precedes Move, so the agent can walk in the
    // same frame it comes back.
    if (agentBackFrame >= 0 && GetWorld().GetTime().FrameCount() >= agentBackFrame) {
        agentBackFrame = -1;
        if (hideout::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(true);
    }
    Move();
    Rotate();
    CheckRoom();
    if (moveSpeedBoost > 1.f) Afterimages();
    TutorialCheck();
}

void PlayerControllerHuntZuro::Move() {
    if (glm::dot(moveVect, moveVect) <= 0.f) {
        if (!isJumping) curMoveVect = Vector3{0.f};  // a jump keeps the speed it started with
        if (curState == AnimationState::Run) {
            StopFootsteps();
            SetState(AnimationState::Idle);
            isMoving = false;
        }
        return;
    }
    if (curState == AnimationState::Idle) {
        // The integer Range excludes its upper bound; the + 1 lets FootstepLast be drawn too.
        const int sfx = GetWorld().GetRandom().Range(FootstepFirst, FootstepLast + 1);
        if (SoundManager* sound = SoundManager::Ins) moveSource = sound->PlaySFX(sfx, true, &GetTransform(), true);
        SetState(AnimationState::Run);
        isMoving = true;
    }
    Vector3 f{0.f, 0.f, 1.f};
    if (const GameObject* cam = camFollowTarget.Get()) f = cam->transform.Forward();
    f.y = 0.f;
    // A camera looking straight down has no direction on the ground; normalizing that zero vector
    // would give NaN.
    f = glm::length(f) <= 0.00001f ? Vector3{0.f} : glm::normalize(f);
    // The signed angle from the stick's up to the stick, counter-clockwise positive; turning the
    // camera's forward by minus that (clockwise positive) walks a push to the right to the right.
    const float a = std::atan2(-moveVect.x, moveVect.y) * math::Rad2Deg;
    // For a push to the right, (1, 0), a is -90, so the camera's forward turns by +90 and +z
    // becomes +x. The result is a unit vector, so a half-pushed stick walks at full speed.
    const Vector3 d = math::Normalized(math::AngleAxis(-a, math::Up) * f);
    MoveCommand(d * moveSpeed * moveSpeedBoost);
    // The angle runs from the heading to the facing, hence the minus: facing yaw 0 and heading for
    // yaw 90 gives s = -90 and a target of 90. Small differences keep the old target, which stops
    // the model from trembling.
    const float s = math::SignedAngle(d, Facing(), math::Up);
    if (std::abs(s) > TurnThreshold) targetPlayerAngle = ModelParent()->transform.EulerAngles().y - s;
}

void PlayerControllerHuntZuro::MoveCommand(const Vector3& v) {
    // Steering in the air is ignored; JumpStep goes on using the speed from take-off.
    if (isJumping) return;
    curMoveVect = v;
    hideout::NavMeshAgent* agent = navMeshAgent.Get();
    hideout::NavMeshObstacle* obstacle = navObstacle.Get();
    // At near-zero speed the body stops being an agent and becomes an obstacle that others must
    // path around.
    if (glm::dot(v, v) < 1e-10f) {
        if (agent) agent->SetEnabled(false);
        if (obstacle) obstacle->SetEnabled(true);
        return;
    }
    if (!agent) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    // The way back takes two frames: if frame 100 switches the obstacle off, Update enables the
    // agent in frame 101. The body does not move in the first of them.
    if (!agent->Enabled()) {
        if (obstacle) obstacle->SetEnabled(false);
        agentBackFrame = GetWorld().GetTime().FrameCount() + 1;
        return;
    }
    if (agent->IsOnNavMesh()) agent->Move(v * dt);
}

void PlayerControllerHuntZuro::Rotate() {
    hideout::Transform& model = ModelParent()->transform;
    const float h = model.EulerAngles().y;
    float t = targetPlayerAngle;
    if (t < 0.f) t += 360.f;
    if (t > 360.f) t -= 360.f;
    if (t == h) return;
    const float step = rotateSpeed * GetWorld().GetTime().DeltaTime();
    float next;
    // The wrapped angle measures what is left, but the unwrapped target picks the direction. From
    // 350 towards 370 the wrapped target is 10 and the gap 340, so there is no snap; the model
    // turns up through 360 and snaps once it is within a step of 10. Comparing with 10 instead
    // would send it the long way round.
    if (step > std::abs(t - h))
        next = targetPlayerAngle;
    else
        next = h > targetPlayerAngle ? h - step : h + step;
    model.SetRotation(math::Euler(0.f, next, 0.f));
}

void PlayerControllerHuntZuro::Afterimages() {
    timeWaitCreateShadow -= GetWorld().GetTime().DeltaTime();
    const Vector3 here = GetTransform().Position();
    // Both the time and the distance must be reached, so a boosted character that stands still
    // does not pile up images on one spot.
    if (timeWaitCreateShadow > 0.f || math::Distance(here, lastPosCreateShadow) <= ShadowMinMove) return;
    timeWaitCreateShadow = ShadowEvery;
    if (form == CollectorFormZuro::Box) {
        if (BoxModelControllerZuro* prop = ObjectModel()) prop->CreateShadow();
    } else if (PlayerModelControllerZuro* model = Model()) {
        model->CreateShadow();
    }
    lastPosCreateShadow = here;
}

void PlayerControllerHuntZuro::TutorialCheck() {
    if (curTeam != TeamZuro::Seeker || !InTutorial()) return;
    // Uses the same reach as LandBlow, so the hint opens when a strike would find a hider bot. The
    // shared list may be overwritten here because LandBlow scans afresh.
    fan.Scan(GetWorld(), GetTransform().Position(), Facing(), attackRange * HitReachFactor, attackObject);
    const bool hiderInReach = std::any_of(attackObject.begin(), attackObject.end(), [](const auto& h) {
        return dynamic_cast<const HiderBotControllerZuro*>(h.Get()) != nullptr;
    });
    // Once: the hint pauses the game, and this check runs every frame.
    if (hiderInReach && !HuntScreens::IsShown(GetWorld(), UIConfigKesto::Tutorial))
        HuntScreens::Open(GetWorld(), UIConfigKesto::Tutorial, UIParams{0});
}

void PlayerControllerHuntZuro::Jump() {
    if (isJumping || !isPlaying || isDead) return;
    isJumping = true;
    jumpStart = GetWorld().GetTime().TimeD();
    if (CharacterController* cc = charController.Get()) cc->SetEnabled(true);
    // Despite its name, `gravity` is the vertical speed, positive upwards; gravityScale is what it
    // loses per second.
    gravity = jumpForce;
    if (hideout::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetEnabled(false);
    if (hideout::NavMeshObstacle* obstacle = navObstacle.Get()) obstacle->SetEnabled(false);
    // Drops a pending return of the agent, which would otherwise switch it on in mid-air.
    agentBackFrame = -1;
    isOnGroud = false;
}

void PlayerControllerHuntZuro::JumpStep() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (dt <= 0.f) return;
    CharacterController* cc = charController.Get();
    // Without a controller there is no flight: the jump ends as soon as TryLand finds mesh close
    // enough.
    if (!cc) {
        TryLand();
        return;
    }
    // The fall speed is capped at three times the take-off speed. With a jumpForce of 5 and a
    // gravityScale of 10, for example, the rise would last 0.5 s and the fall stop gaining speed
    // at 15.
    gravity = std::max(gravity - gravityScale * dt, -jumpForce * 3.f);
    cc->Move({curMoveVect.x * dt, gravity * dt, curMoveVect.z * dt});
    // Move can report a hit to OnControllerColliderHit, which may already have ended the jump and
    // disabled the controller.
    if (!isJumping) return;  // landed during the move
    if (gravity <= 0.f && cc->IsGrounded()) TryLand();
    if (isJumping && GetWorld().GetTime().TimeD() - jumpStart > MaxAirSeconds) {
        // Nothing to stand on for too long: the nearest walkable point, wherever it is.
        NavMeshHit hit;
        // If even this radius holds no walkable point, the fall goes on and the search is repeated
        // in the next frame.
        if (NavWorld::Of(GetWorld())
                .SamplePosition(GetTransform().Position(), FallGiveUpRadius, BotMoveControllerZuro::WalkableMask, hit))
            EndJump(hit.Position);
    }
}

void PlayerControllerHuntZuro::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // Contacts on the way up do not count, nor do faces steeper than about 72 degrees (normal y
    // below 0.3), so brushing a wall does not end the jump.
    if (isDead || isOnGroud || !isJumping || gravity > 0.f || hit.Normal.y < 0.3f) return;
    TryLand();
}

bool PlayerControllerHuntZuro::TryLand() {
    NavWorld& nav = NavWorld::Of(GetWorld());
    const Vector3 feet = GetTransform().Position();
    NavMeshHit hit;
    // The sample may lie off to the side or below, so the height is checked apart and more
    // strictly, at half the reach; without that, feet on a low prop would snap down through it.
    if (nav.SamplePosition(feet, LandingReach, BotMoveControllerZuro::WalkableMask, hit) &&
        std::abs(feet.y - hit.Position.y) <= LandingReach * 0.5f) {
        EndJump(hit.Position);
        return true;
    }
    // Down on something with no mesh (a table top, a prop): slide towards walkable ground and
    // keep falling until the feet are on the mesh.
    if (nav.SamplePosition(feet, FallSearchRadius, BotMoveControllerZuro::WalkableMask, hit) ||
        nav.SamplePosition(feet, FallGiveUpRadius, BotMoveControllerZuro::WalkableMask, hit)) {
        Vector3 toward{hit.Position.x - feet.x, 0.f, hit.Position.z - feet.z};
        curMoveVect = math::SqrMagnitude(toward) > 1e-6f ? math::Normalized(toward) * FallDriftSpeed : Vector3{0.f};
    }
    return false;
}

void PlayerControllerHuntZuro::EndJump(const Vector3& meshPoint) {
    // The controller goes off before the body is set on the mesh, and the agent comes on after
    // that, so it starts from a point where it can stand.
    if (CharacterController* cc = charController.Get()) cc->SetEnabled(false);
    isJumping = false;
    isOnGroud = true;
    gravity = 0.f;
    GetTransform().SetPosition(meshPoint);
    if (hideout::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(true);
        agent->Warp(meshPoint);
    }
}

void PlayerControllerHuntZuro::TeleportToStartPos(const Vector3& position) {
    hideout::NavMeshAgent* agent = navMeshAgent.Get();
    // Warp moves the agent together with the body; when it is unusable or refuses, the transform
    // is set directly.
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() && agent->Warp(position)) return;
    GetTransform().SetPosition(position);
}

void PlayerControllerHuntZuro::Transform() {
    if (isDead) return;
    PlayEffect(effect, 0);
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(DisguiseSound, true, &GetTransform());
    // The form follows what SwapDisguise reports and not what was asked for.
    form = SwapDisguise(form == CollectorFormZuro::Box, Model()) ? CollectorFormZuro::Box : CollectorFormZuro::Normal;
}

void PlayerControllerHuntZuro::Attack() {
    // The strike is the seeker's: a hider's button does not exist (and a key does nothing).
    if (isAttack || !isPlaying || isDead || curTeam != TeamZuro::Seeker) return;
    if (InTutorial()) HuntScreens::Close(GetWorld(), UIConfigKesto::Tutorial);
    // Set before the swing starts, because OnModelEvent drops an "Attack" event while it is false.
    // It stays set until "EndAttack", so pressing again cannot restart the swing.
    isAttack = true;
    if (!HuntStrikeFan::Swing(Model())) {
        LandBlow();  // no clip to wait for
        isAttack = false;
    }
}

void PlayerControllerHuntZuro::OnModelEvent(const std::string& eventName) {
    if (eventName == "Attack") {
        // The check drops an event that arrives late, such as one from a swing that Setup has
        // cancelled.
        if (isAttack) LandBlow();
    } else if (eventName == "EndAttack") {
        isAttack = false;
    }
}

void PlayerControllerHuntZuro::LandBlow() {
    // Scans when the blow lands and not when the button is pressed, so targets that moved away
    // during the swing are missed.
    fan.Scan(GetWorld(), GetTransform().Position(), Facing(), attackRange * HitReachFactor, attackObject);
    const HuntStrikeFan::Blow blow = HuntStrikeFan::Land(attackObject, true);
    SoundManager* sound = SoundManager::Ins;
    if (blow.LivingHiderBotHit && sound) sound->PlaySFX(CaughtSound);
    PlayEffect(effect, 1);
    if (sound)
        sound->PlaySFX(GetWorld().GetRandom().Range(0, 2) == 0 ? StrikeSoundA : StrikeSoundB, true, &GetTransform());
}

void PlayerControllerHuntZuro::OnHit() {
    if (!isDead && canBeAttack) Die();
}

void PlayerControllerHuntZuro::Die() {
    // The disguise must come off before isDead is set, since Transform() does nothing for a dead
    // character.
    if (form == CollectorFormZuro::Box) Transform();
    curState = AnimationState::Die;
    isDead = true;
    if (PlayerModelControllerZuro* model = Model()) model->SetAnimation(0, AnimationState::Die);
    if (RoomControllerZuro* room = curInRoom.Get()) room->RemoveObject(this);
    curInRoom.Reset();
    StopFootsteps();
    isMoving = false;
    // The match is told last, when the player already reads as dead and has left the room's list.
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->OnPlayerCaught();
}

void PlayerControllerHuntZuro::EndGame(bool isWin) {
    // A caught player keeps the death pose and gets no win camera, whatever the result.
    if (isDead) return;
    isPlaying = false;
    if (form == CollectorFormZuro::Box) Transform();
    StopFootsteps();
    isMoving = false;
    ShowWinCam(isWin);
    SetState(isWin ? AnimationState::Win : AnimationState::Idle);
}

void PlayerControllerHuntZuro::ContinueGame() {
    // A living player skips the revival and just resumes, for instance after EndGame stopped play.
    if (isDead) {
        curState = AnimationState::Idle;
        if (PlayerModelControllerZuro* model = Model()) model->OnRevival();
    }
    isPlaying = true;
    isDead = false;
    ShowWinCam(false);
    if (curTeam != TeamZuro::Hider) return;
    PlayerModelControllerZuro* model = Model();
    if (model) {
        model->TurnOnOffRender(true);
        model->ExtraSetup(5, {1});
    }
    // Only a hider gets here. OnHit is ignored until the timer ends; the model is looked up again
    // then because it may have changed meanwhile.
    canBeAttack = false;
    Invoke(ProtectionCall, ProtectionSeconds, [this] {
        canBeAttack = true;
        if (PlayerModelControllerZuro* m = Model()) m->ExtraSetup(5, {0});
    });
}

void PlayerControllerHuntZuro::ShowCommentText(const std::string& text) {
    if (HuntChatBubble* bubble = textBox.Get()) bubble->Show(text);
}

void PlayerControllerHuntZuro::OnUseSpeedBooster() {
    // The timer starts spent, so the first afterimage waits only until the player has moved
    // ShadowMinMove from here.
    timeWaitCreateShadow = 0.f;
    moveSpeedBoost = SpeedBoost;
    lastPosCreateShadow = GetTransform().Position();
}

// True tells the item to count itself as taken. The match hears of it first, and without a match
// manager the item is still used up.
bool PlayerControllerHuntZuro::CollectItem() {
    if (curTeam == TeamZuro::Seeker || isDead) return false;
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->OnHiderGetItem();
    return true;
}

}  // namespace hideout
