/*
 * Turns the current state of a Survival match into one ordered JSON object. The match-wide figures
 * are written first, then the player, then one array holding both collector bots and monsters,
 * then the drop-off points. The match is read through a const reference and nothing is kept
 * between calls, so each result describes the moment of its call. A mode, map or player that is
 * not there becomes null instead of a missing key, so readers can rely on the same top-level keys
 * every time.
 */
#include "gameplay/survival/SurvivalMatchState.h"

#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"

namespace hideout {

namespace {

OrderedJson Position(const Vector3& p) { return OrderedJson::array({p.x, p.y, p.z}); }

}  // namespace

OrderedJson SurvivalMatchState::ToJson(const GameManagerSurvivorZuro& m) {
    OrderedJson j;
    // Either pointer may be null, so each use below tests it first. The ternaries wrap both
    // branches in OrderedJson because a string and a null value have no common type of their own.
    const ModeDataZuro* mode = m.CurMode();
    const MapControllerZuro* map = m.CurMap();
    j["mode"] = mode ? OrderedJson(mode->ModeName) : OrderedJson();
    j["modeId"] = m.CurModeId();
    j["mapId"] = m.CurMapId();
    j["map"] = map ? OrderedJson(map->MapName()) : OrderedJson();
    j["phase"] = std::string(EnumName(m.Phase()));
    j["state"] = std::string(EnumName(m.CurState()));
    j["loadDone"] = m.IsLoadDone;
    // Without a map the && stops early and this reads false, not null.
    j["gatesOpen"] = map && map->AreGatesOpen();
    j["secondsLeft"] = m.GameplayTime();
    j["countdownLeft"] = m.CountdownLeft();
    // Counts the items still lying free. A handle that no longer resolves, or an item in a state
    // other than NotPickedUp, is passed over: of 10 handles with 2 gone and 3 in another state, 5
    // are counted.
    int free = 0;
    for (const auto& h : m.PickupItems())
        if (const PickUpItemControllerZuro* item = h.Get(); item && item->State == PickUpItemState::NotPickedUp) ++free;
    j["itemsDelivered"] = m.NumItemCollected();
    j["itemsNeeded"] = m.NumItemToCollect();
    j["itemsFree"] = free;
    j["collectorsAlive"] = m.NumCollecter();
    j["collectorsTotal"] = m.NumPlayerSpawn();
    // The length of the handle list, taken without resolving the handles; the loop further down
    // leaves out those that resolve to null.
    j["monsters"] = m.SeekerBots().size();
    // A phase that is neither Won nor Lost gives "none" as the result.
    const bool won = m.Phase() == SurvivalPhase::Won, lost = m.Phase() == SurvivalPhase::Lost;
    j["result"] = won ? "won" : lost ? "lost" : "none";
    // Null unless the match is lost. Once it is, any cause other than LoseCaught is reported as
    // "timeUp", so a new cause needs its own branch here.
    j["loseCause"] = !lost                                                  ? OrderedJson()
                     : m.LoseCause() == GameManagerSurvivorZuro::LoseCaught ? OrderedJson("caught")
                                                                            : OrderedJson("timeUp");
    j["revivals"] = m.Revivals();
    j["extraTimes"] = m.ExtraTimes();

    // The handle must resolve and the object must be active. SurvivalPrefabs::BuildPlayer returns
    // the player inactive, so this entry stays null until something activates it.
    if (const PlayerControllerSurvivalZuro* p = m.player.Get(); p && p->GetGameObject().ActiveInHierarchy()) {
        // The gun is null while none is held, and canShoot is false while there is no weapon zone.
        j["player"] = {{"position", Position(p->GetTransform().Position())},
                       {"form", std::string(EnumName(p->Form()))},
                       {"alive", !p->IsDead()},
                       {"state", std::string(EnumName(p->CurState()))},
                       {"protected", p->IsInvincible()},
                       {"itemsCarried", p->NumHoldItems()},
                       {"gun", p->CurGun() ? OrderedJson(p->CurGun()->GunName) : OrderedJson()},
                       {"bullets", p->BulletNum()},
                       {"bulletsTotal", p->TotalBulletNum()},
                       {"canShoot", p->weaponZone && p->weaponZone->CanShoot()}};
    } else {
        j["player"] = OrderedJson();
    }
    OrderedJson bots = OrderedJson::array();
    for (const auto& h : m.Collectors()) {
        // A dynamic_cast of null gives null, so the one test below drops both dead handles and
        // collectors that are not bots.
        const auto* bot = dynamic_cast<const BotCollectorControllerZuro*>(h.Get());
        if (!bot) continue;
        bots.push_back({{"name", bot->Name()},
                        {"kind", "collector"},
                        {"alive", !bot->IsDead()},
                        {"position", Position(bot->GetTransform().Position())},
                        {"intent", std::string(EnumName(bot->Intent()))},
                        {"form", std::string(EnumName(bot->Form()))},
                        {"itemsCarried", bot->NumHoldItems()},
                        {"stuckSeconds", bot->Progress().StuckSeconds()},
                        {"longestStuckSeconds", bot->Progress().LongestStuckSeconds()}});
    }
    for (const auto& h : m.SeekerBots()) {
        const BotSeekerControllerZuro* monster = h.Get();
        if (!monster) continue;
        // Monsters carry the same keys as collectors so a reader can walk one array; alive, form
        // and itemsCarried are constants here, and catches is the one extra key.
        bots.push_back({{"name", "Monster"},
                        {"kind", "monster"},
                        {"alive", true},
                        {"position", Position(monster->GetTransform().Position())},
                        {"intent", std::string(EnumName(monster->Intent()))},
                        {"form", "Normal"},
                        {"itemsCarried", 0},
                        {"stuckSeconds", monster->Progress().StuckSeconds()},
                        {"longestStuckSeconds", monster->Progress().LongestStuckSeconds()},
                        {"catches", monster->Catches()}});
    }
    j["bots"] = std::move(bots);
    // Stays an empty array, not null, when there is no map.
    OrderedJson drops = OrderedJson::array();
    if (map)
        for (const DropOffPosControllerZuro* d : map->DropOffPoints())
            drops.push_back({{"name", d->DisplayName()},
                             {"kind", std::string(EnumName(d->Kind()))},
                             {"delivered", d->NumCollectedItem()}});
    j["dropOffs"] = std::move(drops);
    return j;
}

}  // namespace hideout
