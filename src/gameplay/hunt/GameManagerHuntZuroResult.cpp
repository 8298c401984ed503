// The end of a Hunt match and the second chances: win, loss, revival, extra time, leaving, the
// time-running-out warning. Members of GameManagerHuntZuro (the road of a match is in
// GameManagerHuntZuro.cpp).
#include <cmath>

#include "data/AnalyticsLog.h"
#include "data/GameplayConstantZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/HuntScreens.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "services/SoundManager.h"

namespace hideout {

// The sound may be sitting paused after a caught loss or a game pause, so it is unpaused before
// Stop. Resetting the handle makes IsWarningSoundHeld report false and turns later OnPauseGame
// calls into no-ops.
void GameManagerHuntZuro::StopWarningSound() {
    if (AudioSource* source = warningSFX.Get()) {
        if (SoundManager* sound = SoundManager::Ins) sound->UnPauseAudioSource(warningSFX);
        source->Stop();
    }
    warningSFX.Reset();
}

// A match already at End keeps its outcome, so a win that arrives after a loss changes nothing.
void GameManagerHuntZuro::OnWin() {
    if (CurState() == GameStateZuro::End) return;
    StopWarningSound();
    // Has to come before the Invoke of WinScreenCall below, because a blanket cancel after it
    // would drop the win screen too.
    CancelInvoke();
    ReportLevel("win", RoleLabel(IsSpecialCharacter));
    result = HuntResult::Win;
    loseCause = -1;
    EnterPhase(HuntPhase::Ended, "won");
    EndGame.Raise();
    const bool hiderWon = curPlayerTeam == TeamZuro::Hider;
    // The player's side wins as a whole: with a hider player the hider bots get true and the
    // seeker bots false, and the other way round for a seeker.
    for (HiderBotControllerZuro* bot : Hiders()) bot->EndGame(hiderWon);
    for (SeekerBotControllerZuro* bot : Seekers()) bot->EndGame(!hiderWon);
    if (PlayerControllerHuntZuro* p = player.Get()) p->EndGame(true);
    if (gameplayCountDown) StopCoroutine(gameplayCountDown);
    gameplayCountDown = {};
    Invoke(WinScreenCall, WinScreenDelay, [this] {
        HuntScreens::Open(GetWorld(), UIConfigKesto::Win,
                          UIParams{GameplayConstantZuro::BonusMapCoinRewardNum,
                                   GameplayConstantZuro::BonusMapGemRewardNum, curPlayerTeam});
    });
}

// The cause decides which second chance applies: 0, caught, is accepted by Revival, and 1, time
// out, by AddTime. gameplayTime is left as it is, so a revived player goes on with the seconds
// that remained.
void GameManagerHuntZuro::OnLose(int cause) {
    if (CurState() == GameStateZuro::End) return;
    result = HuntResult::Lose;
    loseCause = cause;
    EnterPhase(HuntPhase::Ended, cause == 0 ? "caught" : "time out");
    // Only paused, with the handle kept, because Revival resumes the same sound.
    if (cause == 0 && warningSFX)
        if (SoundManager* sound = SoundManager::Ins) sound->PauseAudioSource(warningSFX);
    EndGame.Raise();
    CancelInvoke();
    // A quarter of the win reward, rounded up: a reward of 50 would give 12.5 and so 13 coins.
    const int coins = static_cast<int>(std::ceil(GameplayConstantZuro::BonusMapCoinRewardNum * 0.25));
    HuntScreens::Open(GetWorld(), UIConfigKesto::Lose, UIParams{cause, curMapId, coins});
    const bool hiderPlayer = curPlayerTeam == TeamZuro::Hider;
    for (HiderBotControllerZuro* bot : Hiders()) bot->EndGame(!hiderPlayer);
    for (SeekerBotControllerZuro* bot : Seekers()) bot->EndGame(hiderPlayer);
    if (PlayerControllerHuntZuro* p = player.Get()) p->EndGame(false);
    if (gameplayCountDown) StopCoroutine(gameplayCountDown);
    gameplayCountDown = {};
}

void GameManagerHuntZuro::Revival() {
    if (phase != HuntPhase::Ended || result != HuntResult::Lose || loseCause != 0) {
        Log::Error("Hunt: Revival is for a player who was caught; ignored");
        return;
    }
    ++revivals;
    result = HuntResult::None;
    loseCause = -1;
    // The revived player counts as a hider in play again, and this has to happen before the raise
    // below hands the number to listeners.
    ++curNumHiders;
    EnterPhase(HuntPhase::Playing, "revived, " + std::to_string(gameplayTime) + " s");
    OnHiderFound.Raise(curNumHiders, numSeekers);
    gameplayCountDown = StartCoroutine(MatchTimer());
    for (HiderBotControllerZuro* bot : Hiders()) bot->ContinueGame();
    for (SeekerBotControllerZuro* bot : Seekers()) bot->ContinueGame();
    if (PlayerControllerHuntZuro* p = player.Get()) p->ContinueGame();
    if (warningSFX)
        if (SoundManager* sound = SoundManager::Ins) sound->UnPauseAudioSource(warningSFX);
    // OnLose cancelled the pending calls, the next item drop among them, so the chain is started
    // again here.
    ScheduleItems();
}

void GameManagerHuntZuro::AddTime(int num) {
    if (phase != HuntPhase::Ended || result != HuntResult::Lose || loseCause != 1) {
        Log::Error("Hunt: AddTime is for a match whose time ran out; ignored");
        return;
    }
    ++extraTimes;
    result = HuntResult::None;
    loseCause = -1;
    // Added before the new MatchTimer starts, so the timer begins with the longer time: 0 seconds
    // left and a num of 30 give 30.
    gameplayTime += num;
    EnterPhase(HuntPhase::Playing, "+" + std::to_string(num) + " s");
    gameplayCountDown = StartCoroutine(MatchTimer());
    for (HiderBotControllerZuro* bot : Hiders()) bot->ContinueGame();
    for (SeekerBotControllerZuro* bot : Seekers()) bot->ContinueGame();
    if (PlayerControllerHuntZuro* p = player.Get()) p->ContinueGame();
    ScheduleItems();
}

void GameManagerHuntZuro::OnLeaveGame() {
    StopMatchWork();
    // These loops read the hiders and seekers lists, so they must run before the lists are cleared
    // below. Nobody wins when the match is left, so everyone gets false.
    for (HiderBotControllerZuro* bot : Hiders()) bot->EndGame(false);
    for (SeekerBotControllerZuro* bot : Seekers()) bot->EndGame(false);
    if (PlayerControllerHuntZuro* p = player.Get()) p->EndGame(false);
    if (PoolManagerZuro* pool = PoolManagerZuro::Ins) pool->RecycleAll();
    hiders.clear();
    seekers.clear();
    GetWorld().Service<Device>().SetSleepTimeout(SleepTimeout::SystemSetting);
    StopWarningSound();
    SetFog(false);
    // The item and role flags go back to their starting values, so the next match does not begin
    // with a role already chosen.
    itemEffectOn = false;
    roleChosen = false;
    presetRole.reset();
    HuntScreens::CloseMatchScreens(GetWorld());
    EnterPhase(HuntPhase::Idle, "left");
    EndGame.Raise();
}

void GameManagerHuntZuro::PlayWarringTimeSFX() {
    if (SoundManager* sound = SoundManager::Ins) warningSFX = sound->PlaySFX(WarningSound);
}

void GameManagerHuntZuro::OnPauseGame(bool isPause) {
    if (!warningSFX) return;
    SoundManager* sound = SoundManager::Ins;
    if (!sound) return;
    if (isPause)
        sound->PauseAudioSource(warningSFX);
    else
        sound->UnPauseAudioSource(warningSFX);
}

}  // namespace hideout
