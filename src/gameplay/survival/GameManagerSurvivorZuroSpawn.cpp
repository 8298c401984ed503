// The match controller's spawning: the items spread over the map, the collectors placed one by one
// round the player's slot, the monsters 5 s after the start. The map is checked against its mode
// rows when it loads (SurvivalMapValidator), so the point lists suffice; should one fall short
// anyway, spawning stops there with an error line and never draws from an empty set.
#include <cmath>
#include <numeric>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

namespace {

// Draws one entry of `free` uniformly and removes it.
int DrawFrom(std::vector<int>& free, Random& random) {
    // Needs a non-empty list, so callers test for empty first. The upper bound must be exclusive,
    // as the drawn number is used directly as an index: with three entries k is 0, 1 or 2.
    const int k = random.Range(0, static_cast<int>(free.size()));
    const int value = free[static_cast<size_t>(k)];
    // Removing the entry is what keeps a point or name from being used twice: from {0, 1, 2},
    // drawing k = 1 returns 1 and leaves {0, 2}, so the next k = 1 returns 2. That is why the
    // value is returned and not k.
    free.erase(free.begin() + k);
    return value;
}

// The numbers 0 to n - 1 in order, the starting pool for DrawFrom; n = 0 gives an empty list,
// which callers treat as nothing left to draw.
std::vector<int> Indices(size_t n) {
    std::vector<int> out(n);
    std::iota(out.begin(), out.end(), 0);
    return out;
}

}  // namespace

// Places the tutorial points first when asked, then fills up to the mode's NumItemCollect from
// randomly drawn map points, each used at most once. Without a map, a pool or a mode it does
// nothing.
void GameManagerSurvivorZuro::SpawnItem(bool isTutorial) {
    MapControllerZuro* map = curMap.Get();
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    if (!map || !pool || !curMode) return;
    const int needed = curMode->NumItemCollect;
    int placed = 0;
    // Returns false only when the pool has no item to give. Both loops then leave the function at
    // once, so the message about too few points is not written for what is a pool problem.
    auto place = [&](const Pose& point) {
        auto* item = pool->GetPoolObject<PickUpItemControllerZuro>(curMode->ItemCollectPoolId);
        if (!item) return false;  // the pool has written why
        item->Setup();
        // Upright at its point: a reused item may have lain turned on a slot last match.
        item->GetTransform().SetPositionAndRotation(point.Position, point.Rotation);
        pickupItems.emplace_back(item);
        ++placed;
        return true;
    };
    if (isTutorial)
        for (const Pose& point : map->TutorialSpawnItemPos) {
            if (!place(point)) return;
            ChangeTutorialHand(true, {point.Position.x, HintHeight, point.Position.z}, "Collect this");
        }
    std::vector<int> free = Indices(map->SpawnItemPos.size());
    Random& random = GetWorld().GetRandom();
    // Tutorial items count towards the total: with 10 needed and 3 placed by the tutorial, 7 more
    // are drawn here.
    while (placed < needed && !free.empty())
        if (!place(map->SpawnItemPos[static_cast<size_t>(DrawFrom(free, random))])) return;
    if (placed < needed)
        Log::Error(map->Source() + ": points.SpawnItemPos: only " + std::to_string(placed) + " items placed, '" +
                   curMode->ModeName + "' needs " + std::to_string(needed));
}

// Runs as a coroutine across many frames: it settles the number of collectors, announces it, then
// fills one slot per pass with a short wait after each. The player takes one slot and bots take
// the others.
Routine GameManagerSurvivorZuro::SpawnPlayer() {
    // The callback is tested again inside the wait, so clearing it while waiting ends the wait
    // instead of calling an empty function.
    if (IsHudInited) co_await WaitUntil([this] { return !IsHudInited || IsHudInited(); });
    // A copy, so the values announced below come from the mode as it stood here.
    const ModeDataZuro mode = *curMode;
    numPlayerSpawn = mode.NumCollector;
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins; progress && progress->IsDataLoaded) {
        // Moving the step on from 2 to 3 makes the reduced count apply to one match only; the next
        // one finds step 3 and keeps the full number.
        if (progress->TutorialStep() == 2) {
            progress->SetTutorialStep(3);
            numPlayerSpawn -= TutorialFewerCollectors;
        }
    }
    // The tutorial reduction could bring the count to zero or below, and the slot clamp and the
    // ring angle both need at least one collector.
    numPlayerSpawn = std::max(1, numPlayerSpawn);
    numCollecter = numPlayerSpawn;
    // Raised before anyone is placed, so listeners know the final count when the first collector
    // appears.
    OnGameLoaded.Raise(mode, numPlayerSpawn);

    Random& random = GetWorld().GetRandom();
    // The clamp keeps the slot valid in small matches: with one collector both of its bounds are
    // 0, so the player takes slot 0 and the loop still reaches PlayerPlaced.
    const int slot = std::clamp(random.Range(PlayerSlotMin, numPlayerSpawn - 2), 0, numPlayerSpawn - 1);
    const StaticDataManagerZuro& data = *StaticDataManagerZuro::Ins;
    std::vector<const SkinDataZuro*> skins;
    for (const SkinDataZuro& s : data.SkinData->Data)
        if (s.IsInShop) skins.push_back(&s);
    // Keeps the skin draw below from running on an empty list when no skin is in the shop; it
    // relies on the catalogue having at least one row.
    if (skins.empty()) skins.push_back(&data.SkinData->Data.front());
    const auto& boxes = data.BoxData->Data;
    std::vector<int> freeNames = Indices(data.BotData->Data.size());
    // Drops by one for each bot turn before the player's: with slot 3 the player is handed
    // CountdownBase - 3. The drop happens even when the pool yields no bot.
    int countdown = CountdownBase;
    bool pointsShort = false;

    for (int i = 0; i < numPlayerSpawn; ++i) {
        if (i == slot) {
            PlayerPlaced(slot, countdown);
        } else {
            --countdown;
            // Map and pool are looked up again on each pass, because the wait at the end of the
            // loop gives either one time to go away.
            MapControllerZuro* map = curMap.Get();
            PoolManagerZuro* pool = PoolManagerZuro::Ins;
            auto* bot = pool ? pool->GetPoolObject<BotCollectorControllerZuro>(BotCollectorPool) : nullptr;
            if (bot && map) {
                // Names are drawn without repeats; once they run out, the slot number keeps the
                // fallback names distinct.
                const std::string name =
                    freeNames.empty() ? "Bot " + std::to_string(i)
                                      : data.BotData->Data[static_cast<size_t>(DrawFrom(freeNames, random))].BotName;
                Pose spawn;
                if (i < static_cast<int>(map->SpawnCollectorPos.size())) {
                    spawn = map->SpawnCollectorPos[static_cast<size_t>(i)];
                } else {
                    // A ring round the player's start, so a short list still places everyone.
                    if (!pointsShort)
                        Log::Error(map->Source() +
                                   ": points.SpawnCollectorPos: " + std::to_string(map->SpawnCollectorPos.size()) +
                                   " points, the match has " + std::to_string(numPlayerSpawn) + " collectors");
                    // Limits the error to one line per match, however many bots land on the ring.
                    pointsShort = true;
                    // Slots are spread evenly by angle: with 8 collectors, slot 2 gets a quarter
                    // turn, so sin is 1, cos is 0 and the bot stands 4.5 along x from the player's
                    // start.
                    const float a = static_cast<float>(i) * 2.f * 3.14159265f / static_cast<float>(numPlayerSpawn);
                    spawn.Position = map->PlayerPos.Position + Vector3{std::sin(a) * 4.5f, 0.f, std::cos(a) * 4.5f};
                }
                // Skins and boxes are drawn with repeats, unlike names, so two bots may look
                // alike.
                const SkinDataZuro& skin = *skins[static_cast<size_t>(random.Range(0, static_cast<int>(skins.size())))];
                const BoxDataZuro& box = boxes[static_cast<size_t>(random.Range(0, static_cast<int>(boxes.size())))];
                bot->Setup(i, name, spawn, skin, box);
                collectors.emplace_back(bot);
            }
        }
        co_await WaitForSecondsRealtime(random.Range(SpawnWaitMin, SpawnWaitMax));
    }
}

// Starts one coroutine per monster without waiting for it, so they all appear together. With 2
// points and 3 monsters, the first two still appear and the third draw ends in the error line.
void GameManagerSurvivorZuro::SpawnSeekers() {
    MapControllerZuro* map = curMap.Get();
    if (!map || !curMode) return;
    std::vector<int> free = Indices(map->SpawnMonsterPos.size());
    Random& random = GetWorld().GetRandom();
    for (int k = 0; k < curMode->NumSeeker; ++k) {
        if (free.empty()) {
            Log::Error(map->Source() + ": points.SpawnMonsterPos: " + std::to_string(map->SpawnMonsterPos.size()) +
                       " points, '" + curMode->ModeName + "' has " + std::to_string(curMode->NumSeeker) + " monsters");
            return;
        }
        StartCoroutine(SpawnSeeker(map->SpawnMonsterPos[static_cast<size_t>(DrawFrom(free, random))]));
    }
}

// Shows the effect, waits, places the monster, waits again and then lets it hunt. The point is
// taken by value because the coroutine is suspended long after the caller's loop has moved on.
Routine GameManagerSurvivorZuro::SpawnSeeker(Pose point) {
    if (PoolManagerZuro* pool = PoolManagerZuro::Ins)
        if (PoolableObjectControllerZuro* fx = pool->GetPoolObject(MonsterSpawnEffectPool))
            fx->GetTransform().SetPosition(point.Position);
    co_await WaitForSeconds(MonsterAppearSeconds);
    // Looked up again because the pool and the mode may have gone during the wait.
    PoolManagerZuro* pool = PoolManagerZuro::Ins;
    auto* monster = pool ? pool->GetPoolObject<BotSeekerControllerZuro>(MonsterPool) : nullptr;
    if (!monster || !curMode) co_return;
    monster->Setup(point, curMode->RandomMonsterIds);
    seekerBots.emplace_back(monster);
    co_await WaitForSeconds(MonsterAppearSeconds);
    // A match decided while the monster appeared has ended: it roams but does not hunt.
    if (CurState() == GameStateZuro::Playing) monster->StartGame();
}

}  // namespace hideout
