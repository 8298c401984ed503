// The state tree's "match" entry of a Hunt match (docs/automation.md lists its fields).
#include "data/DynamicDataManagerZuro.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/core/GameObject.h"

namespace hideout {

namespace {

nlohmann::ordered_json Point(const Vector3& p) { return {p.x, p.y, p.z}; }

nlohmann::ordered_json Bot(const BaseBotControllerZuro& bot, const char* kind) {
    nlohmann::ordered_json j;
    j["name"] = bot.BotName();
    j["kind"] = kind;
    j["alive"] = !bot.IsDead();
    j["position"] = Point(bot.GetTransform().Position());
    j["intent"] = std::string(EnumName(bot.Intent()));
    j["moving"] = bot.IsMoving();
    j["room"] = bot.CurRoomId();
    j["stuckSeconds"] = bot.StuckSeconds();
    j["longestStuckSeconds"] = bot.LongestStuckSeconds();
    return j;
}

}  // namespace

nlohmann::ordered_json GameManagerHuntZuro::ToState() const {
    nlohmann::ordered_json j;
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    j["mode"] = progress ? std::string(EnumName(progress->CurGameMode)) : std::string("Hunt");
    j["huntOn"] = modeOn;
    j["state"] = std::string(EnumName(CurState()));
    j["CurState"] = std::string(EnumName(CurState()));
    j["phase"] = std::string(EnumName(phase));
    j["role"] = roleChosen ? std::string(EnumName(curPlayerTeam)) : std::string("none");
    j["special"] = IsSpecialCharacter;
    j["secondsLeft"] = gameplayTime;
    j["countdownLeft"] = countdownLeft;
    j["hidersInPlay"] = curNumHiders;
    j["hiders"] = numHiders;
    j["seekers"] = numSeekers;
    j["result"] = std::string(EnumName(result));
    j["loseCause"] = loseCause;
    j["revivals"] = revivals;
    j["extraTimes"] = extraTimes;
    j["foundByPlayer"] = foundByPlayer;
    j["foundByBots"] = foundByBots;
    j["isLoadDone"] = IsLoadDone;
    j["itemEffect"] = itemEffectOn;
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
    for (const HiderBotControllerZuro* bot : Hiders()) {
        nlohmann::ordered_json b = Bot(*bot, "hider");
        b["form"] = std::string(EnumName(bot->Form()));
        bots.push_back(std::move(b));
    }
    for (const SeekerBotControllerZuro* bot : Seekers()) bots.push_back(Bot(*bot, "seeker"));
    j["bots"] = std::move(bots);
    return j;
}

}  // namespace hideout
