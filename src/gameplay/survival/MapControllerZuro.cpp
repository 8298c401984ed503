/*
 * Carries a Survival map from waking to open gates. Once started, it waits for the catalogues,
 * checks its point counts against the modes and only then announces itself, first through a
 * per-world event and then to the match controller. SetupGame closes the gates and picks which
 * drop-off list is live; StartGame then animates the gates open. The gate tweens and the gatesOpen
 * flag are shared by these two and by AreGatesOpen, so a new set-up has to clear both.
 */
#include "gameplay/survival/MapControllerZuro.h"

#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/SurvivalMapValidator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "services/SoundManager.h"

namespace hideout {

namespace {
// Held as a world service so that each world has its own event and listeners in one do not hear
// maps of another.
struct SurvivalMapEvents : WorldService {
    explicit SurvivalMapEvents(World&) {}
    Event<MapControllerZuro*> Registered;
};
}  // namespace

Event<MapControllerZuro*>& MapControllerZuro::Registered(World& world) {
    return world.Service<SurvivalMapEvents>().Registered;
}

void MapControllerZuro::Configure(int scene, std::string name, std::string file) {
    sceneId = scene;
    mapName = std::move(name);
    source = std::move(file);
}

// The latest map wins: a map loaded again while the previous one is still being unloaded must
// not be destroyed as a duplicate.
void MapControllerZuro::Awake() { Ins = this; }

void MapControllerZuro::OnDestroy() { ReleaseInstance(Ins, this); }

void MapControllerZuro::Start() { StartCoroutine(Register()); }

// Ends in one of two ways: the map is announced, or a failed check asks the program to quit and
// the map stays unregistered.
Routine MapControllerZuro::Register() {
    // The mode rows can only be checked against loaded catalogues; a world without a data manager
    // (a test of the map alone) has none to check against.
    if (StaticDataManagerZuro::Ins) {
        // Also stops waiting if the data manager disappears, which is why the pointer is fetched
        // and tested again afterwards.
        co_await WaitUntil([] { return !StaticDataManagerZuro::Ins || StaticDataManagerZuro::Ins->IsDataLoaded; });
        if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins) {
            SurvivalMapCounts counts;
            counts.Collectors = static_cast<int>(SpawnCollectorPos.size());
            counts.Items = static_cast<int>(SpawnItemPos.size());
            counts.TutorialItems = static_cast<int>(TutorialSpawnItemPos.size());
            counts.Monsters = static_cast<int>(SpawnMonsterPos.size());
            counts.Towers = static_cast<int>(towerDropOffPos.size());
            counts.Racks = static_cast<int>(rackDropOffPos.size());
            counts.SlotsPerPoint = DropOffShape::SlotCount;
            const PoolManagerZuro* pool = PoolManagerZuro::Ins;
            // Tells the validator whether a pool id has a prefab. Without a pool every id passes,
            // as there is nothing to check against; with one, an id outside the table fails. With
            // 10 entries, id 10 is rejected before it can index past the end, while id 9 passes
            // only if its prefab is set.
            auto hasTemplate = [pool](int id) {
                if (!pool || id < 0 || id >= static_cast<int>(pool->PoolObjectPrefabs().size())) return !pool;
                return static_cast<bool>(pool->PoolObjectPrefabs()[static_cast<size_t>(id)].Prefab);
            };
            const std::vector<std::string> problems =
                SurvivalMapValidator::CheckModes(counts, sceneId, source, data->All(), hasTemplate);
            if (!problems.empty()) {
                // Each problem is logged before quitting, so a map with several faults can be
                // corrected in one go.
                for (const std::string& p : problems) Log::Error(p);
                GetWorld().Service<Application>().RequestQuit(
                    StaticDataManagerZuro::BadDataExitCode, "the Survival map " + source + " cannot serve its modes (" +
                                                                std::to_string(problems.size()) +
                                                                " problems, the log names each)");
                co_return;
            }
        }
    }
    // Set before the event is raised, so a listener that asks IsRegistered already gets true.
    registered = true;
    Log::Info("Survival map ready: scene " + std::to_string(sceneId) + " '" + mapName + "'");
    Registered(GetWorld()).Raise(this);
    if (GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins) match->SetMap(this);
}

void MapControllerZuro::SetupGame(DropOffType dropOffType, int collectItemId) {
    // Tweens from an earlier opening must stop first, or they would go on moving the gates away
    // from the closed pose written below.
    for (TweenHandle& t : gateTweens) t.Kill();
    gateTweens.clear();
    gatesOpen = false;
    for (const GateDataZuro& gate : gateDatas) {
        GameObject* go = gate.GateObject.Get();
        if (!go) continue;
        // A gate marked IsTurnOff was hidden at the end of its last opening, so it has to be shown
        // again.
        go->SetActive(true);
        if (gate.OpenType == GateOpenTypeZuro::Rotate)
            go->transform.SetLocalEulerAngles(gate.StartRotate);
        else
            go->transform.SetLocalPosition(gate.StartPos);
    }
    // Any type other than Tower is treated as racks.
    const bool rack = dropOffType != DropOffType::Tower;
    for (const auto& h : towerDropOffPos)
        if (DropOffPosControllerZuro* d = h.Get()) rack ? d->TurnOff() : d->Setup(collectItemId);
    for (const auto& h : rackDropOffPos)
        if (DropOffPosControllerZuro* d = h.Get()) rack ? d->Setup(collectItemId) : d->TurnOff();
    // Copies the handles; the tower and rack lists stay intact for the next set-up.
    DropOffPos = rack ? rackDropOffPos : towerDropOffPos;
}

// Expects SetupGame to have put the gates in their closed pose, since each tween is given only its
// end pose.
void MapControllerZuro::StartGame() {
    Log::Info("PlayOpenGateSFX");
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(OpenGateSound);
    TweenManager& tweens = TweenManager::Of(GetWorld());
    for (TweenHandle& t : gateTweens) t.Kill();
    gateTweens.clear();
    for (const GateDataZuro& gate : gateDatas) {
        GameObject* go = gate.GateObject.Get();
        if (!go) continue;
        TweenHandle t = gate.OpenType == GateOpenTypeZuro::Rotate
                            ? tweens.LocalRotate(go->transform, gate.EndRotate, GateOpenSeconds, RotateMode::Fast)
                            : tweens.LocalMove(go->transform, gate.EndPos, GateOpenSeconds);
        // The callback runs after this loop has ended, so it captures a handle and a flag by
        // value. The handle is tested there in case the gate has been destroyed meanwhile.
        const Handle<GameObject> object(go);
        const bool hide = gate.IsTurnOff;
        t.SetEase(Ease::Linear).SetTarget(*go).OnComplete([object, hide] {
            if (hide && object) object->SetActive(false);
        });
        gateTweens.push_back(t);
    }
    // Means that opening has begun, not that it is finished; AreGatesOpen combines it with the
    // tweens.
    gatesOpen = true;
}

// Before StartGame there may be no tweens at all, so the flag is needed to tell closed gates from
// opened ones. A map without gates counts as open as soon as StartGame has run.
bool MapControllerZuro::AreGatesOpen() const {
    if (!gatesOpen) return false;
    for (const TweenHandle& t : gateTweens)
        if (t.IsActive()) return false;
    return true;
}

std::vector<DropOffPosControllerZuro*> MapControllerZuro::DropOffPoints() const {
    std::vector<DropOffPosControllerZuro*> out;
    for (const auto& h : DropOffPos)
        if (DropOffPosControllerZuro* d = h.Get()) out.push_back(d);
    return out;
}

}  // namespace hideout
