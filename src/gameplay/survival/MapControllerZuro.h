#pragma once
// The map of a Survival match (scenes 1 to 5): its authored points (where the player, the bots, the
// items and the monsters start), the gates of the start pen, and its two sets of drop-off points,
// towers and racks; a mode uses one kind and the other is switched off for the match. Built by
// SurvivalMapLoader from assets/maps/<scene>.json.
//
//   map->SetupGame(mode.DropOffType, mode.ItemCollectPoolId);  // gates closed, the kind's points set up
//   map->StartGame();                                         // the gates open (0.3 s)
//
// When it first becomes active (and the catalogues are loaded) it checks itself against every
// mode row that plays on its scene (SurvivalMapValidator::CheckModes; a map that cannot serve one
// stops the program with the bad-data exit code) and then registers as the match controller's
// current map (GameManagerSurvivorZuro::SetMap).
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/survival/DropOffShape.h"
#include "gameplay/survival/GateDataZuro.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class DropOffPosControllerZuro;
class World;

class MapControllerZuro : public Component {
public:
    // The map of the running world: the latest to wake, cleared when it is destroyed.
    static inline MapControllerZuro* Ins = nullptr;
    static constexpr float GateOpenSeconds = 0.3f;
    static constexpr int OpenGateSound = 4;

    MapControllerZuro() = default;
    MapControllerZuro(const MapControllerZuro& other) = default;

    Pose PlayerPos;
    std::vector<Pose> SpawnCollectorPos;
    std::vector<Pose> SpawnItemPos;
    std::vector<Pose> TutorialSpawnItemPos;
    std::vector<Pose> SpawnMonsterPos;
    // The drop-off points in use this match (set by SetupGame to the tower or the rack list).
    std::vector<Handle<DropOffPosControllerZuro>> DropOffPos;
    std::vector<GateDataZuro> gateDatas;
    std::vector<Handle<DropOffPosControllerZuro>> towerDropOffPos;
    std::vector<Handle<DropOffPosControllerZuro>> rackDropOffPos;

    // What the loader gives it: the scene it was loaded as and its file (for messages).
    void Configure(int sceneId, std::string mapName, std::string source);
    int SceneId() const { return sceneId; }
    const std::string& MapName() const { return mapName; }
    const std::string& Source() const { return source; }

    // Every gate shown and closed (its running animation stopped); the points of `dropOffType`
    // set up with items of pool `collectItemId` and made the match's DropOffPos, the other kind off.
    void SetupGame(DropOffType dropOffType, int collectItemId);
    // The gates open over GateOpenSeconds (linear), with the gate sound; those marked IsTurnOff
    // are hidden once open.
    void StartGame();
    // The match's drop-off points that still exist, in list order.
    std::vector<DropOffPosControllerZuro*> DropOffPoints() const;
    // Whether every gate has finished opening (false while one is still closed or moving).
    bool AreGatesOpen() const;

    bool IsRegistered() const { return registered; }
    // Raised once per map when it has registered (for tools that have no match controller).
    static Event<MapControllerZuro*>& Registered(World& world);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine Register();

    std::vector<TweenHandle> gateTweens;
    int sceneId = 0;
    std::string mapName;
    std::string source;
    bool registered = false;
    bool gatesOpen = false;
};

}  // namespace hideout
