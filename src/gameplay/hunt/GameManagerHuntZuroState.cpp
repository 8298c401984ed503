// The state tree's "match" entry of a Hunt match (docs/automation.md lists its fields).
#include "data/DynamicDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

namespace hideout {

namespace {

// Three plain numbers in braces become a JSON array, so a point reads as [x, y, z] and not as an
// object.
nlohmann::ordered_json Point(const Vector3& p) { return {p.x, p.y, p.z}; }

// Builds the fields that hiders and seekers share; ToState adds those of each kind to the returned
// object.
nlohmann::ordered_json Bot(const BaseBotControllerZuro& bot, const char* kind) {
    nlohmann::ordered_json j;
    j["name"] = bot.BotName();
    j["kind"] = kind;
    j["alive"] = !bot.IsDead();
    j["position"] = Point(bot.GetTransform().Position());
    j["intent"] = std::string(EnumName(bot.Intent()));
    j["moving"] = bot.IsMoving();
    j["room"] = bot.CurRoomId();
    // A bot without an agent has no "agent" key at all, so readers must test for it.
    if (NavMeshAgent* agent = bot.GetComponent<NavMeshAgent>()) {
        nlohmann::ordered_json a;
        a["on"] = agent->IsActiveAndEnabled();
        a["onMesh"] = agent->IsOnNavMesh();
        a["hasPath"] = agent->HasPath();
        // The distance is asked for only on the mesh and reported as 0 otherwise. A 0 therefore
        // means arrival only when "onMesh" is true.
        a["remaining"] = agent->IsOnNavMesh() ? agent->RemainingDistance() : 0.f;
        a["destination"] = Point(agent->Destination());
        a["speed"] = glm::length(agent->Velocity());
        j["agent"] = std::move(a);
    }
    j["stuckSeconds"] = bot.StuckSeconds();
    j["longestStuckSeconds"] = bot.LongestStuckSeconds();
    return j;
}

}  // namespace

// Takes a snapshot without changing the match. The ordered JSON type keeps the keys in the order
// they are written here.
nlohmann::ordered_json GameManagerHuntZuro::ToState() const {
    nlohmann::ordered_json j;
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    j["mode"] = progress ? std::string(EnumName(progress->CurGameMode)) : std::string("Hunt");
    j["huntOn"] = modeOn;
    // The same value goes out under two keys, "state" and "CurState"; a change to one has to be
    // made to the other.
    j["state"] = std::string(EnumName(CurState()));
    j["CurState"] = std::string(EnumName(CurState()));
    j["phase"] = std::string(EnumName(phase));
    // curPlayerTeam holds some team even before the choice, so "none" is written until roleChosen
    // is set.
    j["role"] = roleChosen ? std::string(EnumName(curPlayerTeam)) : std::string("none");
    j["special"] = IsSpecialCharacter;
    j["secondsLeft"] = gameplayTime;
    j["countdownLeft"] = countdownLeft;
    j["hidersInPlay"] = curNumHiders;
    j["hiders"] = numHiders;
    j["seekers"] = numSeekers;
    j["result"] = std::string(EnumName(result));
    // -1 means no loss, as after a win or a second chance; OnLose sets 0 for caught, and AddTime
    // accepts only 1, time out.
    j["loseCause"] = loseCause;
    j["revivals"] = revivals;
    j["extraTimes"] = extraTimes;
    j["foundByPlayer"] = foundByPlayer;
    j["foundByBots"] = foundByBots;
    j["isLoadDone"] = IsLoadDone;
    j["itemEffect"] = itemEffectOn;
    // The "player" key is left out entirely when there is no player.
    if (const PlayerControllerHuntZuro* p = player.Get()) {
        nlohmann::ordered_json pj;
        pj["position"] = Point(p->GetTransform().Position());
        pj["form"] = std::string(EnumName(p->Form()));
        pj["alive"] = !p->IsDead();
        pj["playing"] = p->IsPlaying();
        pj["moving"] = p->IsMoving();
        pj["jumping"] = p->IsJumping();
        pj["protected"] = p->IsProtected();
        pj["room"] = p->CurRoomId();
        pj["speed"] = p->MoveSpeed();
        j["player"] = std::move(pj);
    }
    nlohmann::ordered_json bots = nlohmann::ordered_json::array();
    // Hiders() skips bots whose object is gone, so the array can be shorter than the "hiders"
    // count, which is kept apart.
    for (const HiderBotControllerZuro* bot : Hiders()) {
        nlohmann::ordered_json b = Bot(*bot, "hider");
        b["form"] = std::string(EnumName(bot->Form()));
        bots.push_back(std::move(b));
    }
    for (const SeekerBotControllerZuro* bot : Seekers()) {
        nlohmann::ordered_json b = Bot(*bot, "seeker");
        // A seeker without a target gets an explicit null under "target", so the key itself is
        // always present.
        const GameObject* target = bot->CurTarget();
        b["target"] =
            target ? nlohmann::ordered_json{{"name", target->Name()}, {"position", Point(target->transform.Position())}}
                   : nlohmann::ordered_json();
        // -1 stands for no room being searched.
        b["searching"] = bot->TargetRoom() ? bot->TargetRoom()->RoomId : -1;
        b["striking"] = bot->IsAttacking();
        bots.push_back(std::move(b));
    }
    j["bots"] = std::move(bots);
    return j;
}

}  // namespace hideout
