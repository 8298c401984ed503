// The services of a Hunt match, members of GameManagerHuntZuro: the two spawners, the spot
// service of the hider bots, the seeker bots' sight test and room choice, the pick-up items and
// their effect, the boosters, the camera distance preset and the HUD's buttons.
#include <algorithm>
#include <limits>

#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/ItemControllerZuro.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

namespace {

// Draws a random entry of canUseBotData, which holds row numbers of BotData, and erases it so that
// the same entry is not drawn twice. With {4, 7, 9} and j = 1 the bot gets the name in row 7 and
// {4, 9} remains. Once the list is empty, or without the data, the name is plain "Bot".
std::string TakeBotName(World& world, std::vector<int>& canUseBotData) {
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (canUseBotData.empty() || !data || !data->BotData) return "Bot";
    const int j = world.GetRandom().Range(0, static_cast<int>(canUseBotData.size()));
    const int row = canUseBotData[static_cast<size_t>(j)];
    canUseBotData.erase(canUseBotData.begin() + j);
    return data->BotData->Data[static_cast<size_t>(row)].BotName;
}

}  // namespace

// Tells whether the handle is held, not whether the sound is audible: a paused warning still
// counts.
bool GameManagerHuntZuro::IsWarningSoundHeld() const { return static_cast<bool>(warningSFX); }
MapControllerHuntZuro* GameManagerHuntZuro::CurMap() const { return curMap.Get(); }
MapControllerHuntZuro* GameManagerHuntZuro::Map() const { return curMap.Get(); }
PlayerControllerHuntZuro* GameManagerHuntZuro::Player() const { return player.Get(); }

// Builds a fresh list and skips handles whose object is gone, so callers can use the pointers
// without a null check and can loop even if a call changes the member list. The pointers are meant
// for use at once, not for keeping across a wait.
std::vector<HiderBotControllerZuro*> GameManagerHuntZuro::Hiders() const {
    std::vector<HiderBotControllerZuro*> out;
    for (const auto& h : hiders)
        if (h) out.push_back(h.Get());
    return out;
}

std::vector<SeekerBotControllerZuro*> GameManagerHuntZuro::Seekers() const {
    std::vector<SeekerBotControllerZuro*> out;
    for (const auto& s : seekers)
        if (s) out.push_back(s.Get());
    return out;
}

// --- spawning ----------------------------------------------------------------------------------------

Routine GameManagerHuntZuro::SpawnSeekers() {
    // Places one seeker per pass, with a random real-time gap between SpawnGapMin and SpawnGapMax,
    // so the bots appear to join one after another.
    co_await NextFrame{};
    numSeekers = 0;
    for (int i = 0; i < GameplayConstantZuro::BonusMapSeekerNum; ++i) {
        ++numSeekers;
        MapControllerHuntZuro* map = Map();
        PoolManagerZuro* pool = PoolManagerZuro::Ins;
        auto* bot = pool ? pool->GetPoolObject<SeekerBotControllerZuro>(SeekerBotPool) : nullptr;
        if (bot && map && !map->SpawnSeekerPos.empty()) {
            // The modulo reuses spawn points when there are more bots than points: with 2 points,
            // bots 0, 1 and 2 take points 0, 1 and 0.
            const Vector3 at = map->SpawnSeekerPos[static_cast<size_t>(i) % map->SpawnSeekerPos.size()];
            bot->Setup(SeekerBotSkinRow, at, map->GetStartRoom(), {TakeBotName(GetWorld(), canUseBotData), 3 * i + 50});
            // A bot that arrives after the role was chosen has to be told here; one that arrives
            // earlier is placed without a role.
            if (roleChosen) bot->SetupRole(curPlayerTeam);
            seekers.emplace_back(bot);
        }
        co_await WaitForSecondsRealtime(GetWorld().GetRandom().Range(SpawnGapMin, SpawnGapMax));
    }
    // An empty handle marks the routine as finished.
    seekerSpawner = {};
}

Routine GameManagerHuntZuro::SpawnHiders() {
    co_await NextFrame{};
    curNumHiders = 0;
    numHiders = 0;
    int shopSkins = 0;
    // Counts the skins marked for the shop; the number stays 0 when the skin data is not there.
    if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins; data && data->SkinData)
        shopSkins = static_cast<int>(std::count_if(data->SkinData->Data.begin(), data->SkinData->Data.end(),
                                                   [](const SkinDataZuro& s) { return s.IsInShop; }));
    Random& random = GetWorld().GetRandom();
    // Picks the pass on which the match becomes ready, from 1 to MaxPlayerSlot, since the upper
    // bound is exclusive. Until then c drops by one per pass, so with k = 3 passes 0, 1 and 2
    // lower it and MatchReady gets CountdownBase - 3. Later decrements have no effect, as c is not
    // read again.
    const int k = random.Range(1, MaxPlayerSlot + 1);
    int c = CountdownBase;
    for (int i = 0; i < GameplayConstantZuro::BonusMapHiderNum; ++i) {
        if (i == k)
            MatchReady(c);
        else
            --c;
        // Looked up again on each pass, because the routine sleeps between bots and the map or the
        // pool may have changed meanwhile.
        MapControllerHuntZuro* map = Map();
        PoolManagerZuro* pool = PoolManagerZuro::Ins;
        auto* bot = pool ? pool->GetPoolObject<HiderBotControllerZuro>(HiderBotPool) : nullptr;
        if (bot && map && !map->SpawnHiderPos.empty()) {
            // The max keeps the range from being empty: with 0 or 1 shop skins the draw is
            // Range(1, 2), which gives 1, and with 6 it gives 1 to 5. Row 0 is not handed to bots
            // here.
            const int skin = random.Range(1, std::max(2, shopSkins));
            const Vector3 at = map->SpawnHiderPos[static_cast<size_t>(i) % map->SpawnHiderPos.size()];
            // The second extra parameter becomes the agent's avoidance priority in
            // HiderBotControllerZuro::Setup. It runs 2, 5, 8 and so on, so no two hider bots share
            // a value.
            bot->Setup(skin, at, map->GetStartRoom(), {TakeBotName(GetWorld(), canUseBotData), 3 * i + 2});
            bot->OnStartPlay();
            if (roleChosen) bot->SetupRole(curPlayerTeam);
            hiders.emplace_back(bot);
            // Both counters rise only for a bot that was really placed, and the raise below shows
            // listeners the number growing one by one.
            ++numHiders;
            ++curNumHiders;
            OnHiderFound.Raise(curNumHiders, numSeekers);
        }
        co_await WaitForSecondsRealtime(random.Range(SpawnGapMin, SpawnGapMax));
    }
    hiderSpawner = {};
}

// --- spots, sight and rooms ------------------------------------------------------------------------

std::optional<BotHiderMoveData> GameManagerHuntZuro::GetRandomHiderPos() {
    MapControllerHuntZuro* map = Map();
    return map ? map->GetRandomHiderBotPos() : std::nullopt;
}

// Without a map no spot counts as available, which makes a walking bot ask for a new one.
bool GameManagerHuntZuro::CheckPosStillAvalable(const BotHiderMoveData& data) const {
    const MapControllerHuntZuro* map = Map();
    return map && map->CheckPosStillAvalable(data);
}

void GameManagerHuntZuro::SetPosAvalable(const BotHiderMoveData& data) {
    if (MapControllerHuntZuro* map = Map()) map->SetPosAvalable(data);
}

void GameManagerHuntZuro::OnHiderReachPos(const BotHiderMoveData& data) {
    if (MapControllerHuntZuro* map = Map()) map->OnHiderBotReachPos(data);
}

// Returns the nearest hider within seeRange that the seeker at pos can see, or null. Hider bots
// are compared first, then the player has to beat the best of them.
BaseObjectControllerZuro* GameManagerHuntZuro::GetCanSeeHider(const Vector3& pos, float seeRange) {
    const Physics& physics = Physics::Of(GetWorld());
    const Vector3 eye = pos + Vector3{0.f, 1.f, 0.f};
    // Seen with nothing in between, or with the first wall farther than the hider.
    auto visible = [&](const Vector3& at, float e) {
        const Vector3 to = at + Vector3{0.f, 1.f, 0.f} - eye;
        // Two points that coincide give a ray without direction, so such a hider simply counts as
        // seen.
        if (math::SqrMagnitude(to) < 1e-8f) return true;
        RaycastHit hit;
        if (!physics.Raycast(eye, to, 100.f, checkLayer, hit)) return true;
        // e is measured between the two ground positions, but both ends of the ray are raised by
        // the same 1 unit, so it equals the length of the ray and can be compared with the hit. A
        // hider at 4 with a hit at 6 is seen; with a hit at 3 it is not.
        return e <= hit.Distance;
    };
    BaseObjectControllerZuro* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (HiderBotControllerZuro* bot : Hiders()) {
        // A box that stands still passes for furniture and is skipped. A moving box, or a bot in
        // its normal form, can be seen.
        if (bot->IsDead() || (!bot->IsMoving() && bot->Form() == CollectorFormZuro::Box)) continue;
        const Vector3 at = bot->GetTransform().Position();
        const float e = math::Distance(pos, at);
        // The cheap distance test comes before the raycast, so rays are cast only for bots that
        // could become the new best. On a tie the earlier bot stays.
        if (e > seeRange || e >= bestDistance) continue;
        if (!visible(at, e)) continue;
        best = bot;
        bestDistance = e;
    }
    PlayerControllerHuntZuro* p = player.Get();
    // The same disguise rule as for the bots, written the other way round: the player is a
    // candidate when moving or undisguised. The role must be chosen, since curPlayerTeam alone
    // does not show that.
    if (p && roleChosen && curPlayerTeam == TeamZuro::Hider &&
        (p->IsMoving() || p->Form() == CollectorFormZuro::Normal) && p->CanBeTarget()) {
        const Vector3 at = p->GetTransform().Position();
        const float e = math::Distance(pos, at);
        if (e <= seeRange && e < bestDistance && visible(at, e)) return p;
    }
    return best;
}

// Picks the next room for a seeker bot to search. Without a map or a suitable room the result is a
// default BotSeekerMoveData, so callers must be ready for one without targets.
BotSeekerMoveData GameManagerHuntZuro::GetRandomRoomObjectAttack(int preRoomId) {
    BotSeekerMoveData data;
    MapControllerHuntZuro* map = Map();
    if (!map) return data;
    const PlayerControllerHuntZuro* p = player.Get();
    // -1 stands for "no player" when the map chooses the room.
    const int playerRoom = p ? p->CurRoomId() : -1;
    RoomControllerZuro* room = map->GetRandomTargetRoom(curPlayerTeam, preRoomId, playerRoom);
    if (!room) return data;
    data.RoomId = room->RoomId();
    data.RoomTargetObject = room->GetObjectPos();
    data.HavePlayer = playerRoom == room->RoomId();
    return data;
}

// Refreshes the caller's data in place and returns the same reference. If the room cannot be
// found, the target list is emptied and RoomId stays as it was.
BotSeekerMoveData& GameManagerHuntZuro::UpdateMoveData(BotSeekerMoveData& data) {
    const MapControllerHuntZuro* map = Map();
    RoomControllerZuro* room = map ? map->GetRoom(data.RoomId) : nullptr;
    if (!room) {
        data.RoomTargetObject.clear();
        return data;
    }
    data.RoomTargetObject = room->GetObjectPos();
    const PlayerControllerHuntZuro* p = player.Get();
    data.HavePlayer = p && p->CurRoomId() == room->RoomId();
    return data;
}

// --- items ----------------------------------------------------------------------------------------------

void GameManagerHuntZuro::SpawnItem() {
    Log::Info("SpawnItem");
    MapControllerHuntZuro* map = Map();
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    if (map && pool && !map->ItemSpawnPos.empty())
        if (auto* item = pool->GetPoolObject<ItemControllerZuro>(ItemPool)) {
            // The upper bound is exclusive, so i is a valid index, and the check above guarantees
            // at least one spawn point.
            const int i = GetWorld().GetRandom().Range(0, static_cast<int>(map->ItemSpawnPos.size()));
            item->GetTransform().SetPosition(map->ItemSpawnPos[static_cast<size_t>(i)] +
                                             Vector3{0.f, ItemDropHeight, 0.f});
            item->Setup(curPlayerTeam);
        }
    // Scheduled even when nothing was dropped, so a missing map or an empty pool skips one item
    // and does not end the chain.
    ScheduleItems();
}

void GameManagerHuntZuro::OnHiderGetItem() {
    // A second pick-up replaces the running timer. Without this stop the first timer would switch
    // the effect off early: pick-ups at 0 and 4 seconds must end at 4 + ItemSeconds, not at
    // ItemSeconds.
    if (useItemCountDown) StopCoroutine(useItemCountDown);
    for (SeekerBotControllerZuro* bot : Seekers()) bot->TurnOnOffItem(true);
    itemEffectOn = true;
    SetFog(true);
    useItemCountDown = StartCoroutine(ItemEffect());
}

Routine GameManagerHuntZuro::ItemEffect() {
    co_await WaitForSeconds(ItemSeconds);
    // The list is read after the wait, so seekers that joined during the effect are switched off
    // as well.
    for (SeekerBotControllerZuro* bot : Seekers()) bot->TurnOnOffItem(false);
    itemEffectOn = false;
    SetFog(false);
    // Cleared so that the next pick-up does not try to stop a routine that has already finished.
    useItemCountDown = {};
}

// --- boosters and the camera -------------------------------------------------------------------------

void GameManagerHuntZuro::UseShowHiderBooster() {
    // Also ends the repetition set up below: a repeated call that fires after the match is over
    // stops here.
    if (CurState() == GameStateZuro::End) return;
    const PlayerControllerHuntZuro* p = player.Get();
    // Without a player the distances are measured from the world origin, so a bot is still found.
    const Vector3 from = p ? p->GetTransform().Position() : Vector3{0.f};
    HiderBotControllerZuro* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (HiderBotControllerZuro* bot : Hiders()) {
        if (!bot->CanBoosterShow()) continue;
        const float d = math::Distance(from, bot->GetTransform().Position());
        if (d < best) {
            best = d;
            nearest = bot;
        }
    }
    if (nearest) nearest->BoosterShow();
    // While the tutorial stands at the hunt step, the booster calls itself again after
    // ShowHiderAgain and picks the nearest hider anew each time.
    if (const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
        progress && progress->TutorialStep() == HuntTutorialStep)
        Invoke(ShowHiderCall, ShowHiderAgain, [this] { UseShowHiderBooster(); });
}

void GameManagerHuntZuro::OnUseSpeedBooster() {
    if (PlayerControllerHuntZuro* p = player.Get()) p->OnUseSpeedBooster();
}

void GameManagerHuntZuro::ChangeCamView() {
    // Presses during a running zoom are ignored, so two tweens never pull at the field of view
    // together. The flag falls in the tween's completion.
    if (isCameraSizeMoving) return;
    DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    Camera* cam = virtualCam.Get();
    if (!progress || !cam || cameraSize.empty()) return;
    progress->SetCurCameraSizeId(progress->CurCameraSizeId() + 1);
    // The id is read back after the set and then clamped to the presets: with 3 sizes an id of 3
    // would give index 2.
    const int id = std::clamp(progress->CurCameraSizeId(), 0, static_cast<int>(cameraSize.size()) - 1);
    isCameraSizeMoving = true;
    // The tween's callbacks hold a handle and not the raw pointer, so they do nothing harmful if
    // the camera is destroyed during the zoom.
    Handle<Camera> target(cam);
    cameraTween = TweenManager::Of(GetWorld())
                      .To([target] { return target ? target->FieldOfView : 0.f; },
                          [target](float fov) {
                              if (target) target->FieldOfView = fov;
                          },
                          static_cast<float>(cameraSize[static_cast<size_t>(id)]), CameraPresetSeconds)
                      .SetEase(Ease::Linear)
                      .SetTarget(*this)
                      .OnComplete([this] { isCameraSizeMoving = false; });
}

// --- the HUD's buttons -------------------------------------------------------------------------------

void GameManagerHuntZuro::OnUserAttack() {
    // Every button handler here waits for roleChosen. Attack is for seekers and transforming for
    // hiders who are playing, while jumping and comments are open to both roles.
    PlayerControllerHuntZuro* p = player.Get();
    if (p && roleChosen && curPlayerTeam == TeamZuro::Seeker) p->Attack();
}

void GameManagerHuntZuro::OnUserTransform() {
    PlayerControllerHuntZuro* p = player.Get();
    if (p && roleChosen && curPlayerTeam == TeamZuro::Hider && p->IsPlaying()) p->Transform();
}

void GameManagerHuntZuro::OnUserJump() {
    if (PlayerControllerHuntZuro* p = player.Get(); p && roleChosen) p->Jump();
}

void GameManagerHuntZuro::OnUserComment(const std::string& text) {
    if (PlayerControllerHuntZuro* p = player.Get(); p && roleChosen) p->ShowCommentText(text);
}

}  // namespace hideout
