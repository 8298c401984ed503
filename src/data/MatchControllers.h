#pragma once
// How the screens reach the match controller of a mode without knowing its class: each match
// controller (GameManagerSurvivorZuro, GameManagerHuntZuro) derives from IMatchController and
// registers itself for its mode when it wakes:
//
//     void GameManagerHuntZuro::Awake() {
//         GetWorld().Service<MatchControllers>().Register(GameMode::Hunt, *this);
//     }
//
// The pause menu and the result screens then ask MatchControllers::For(CurGameMode) to pause,
// resume, continue or leave the match.
// A controller is held by handle, so one that is destroyed reads as none; with none registered
// the screens do their own part and skip the controller's.
#include "data/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace hideout {

class IMatchController {
public:
    virtual ~IMatchController() = default;
    // The pause menu opened (true) or closed by its resume button (false).
    virtual void OnPauseGame(bool isPause) = 0;
    // The player left the match for the home screen: every actor goes back to the pool.
    virtual void OnLeaveGame() = 0;
    // Second chances the lose screen sells for a video: after the player was caught, the player
    // comes back and the match goes on; after a time-out, the match goes on with more seconds.
    virtual void Revival() = 0;
    virtual void AddTime(int seconds) = 0;
};

class MatchControllers : public WorldService {
public:
    explicit MatchControllers(World&) {}

    // `controller` must be a component (its handle tells when it is gone). A later registration
    // for the same mode replaces the earlier one.
    template <class T>
    void Register(GameMode mode, T& controller) {
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IMatchController, T>);
        slots[Index(mode)] = Handle<Component>(&controller);
    }
    // Only the registered controller can take itself off.
    void Unregister(GameMode mode, const Component& controller);
    // The live controller of the mode, or null.
    IMatchController* For(GameMode mode) const;

private:
    static size_t Index(GameMode mode) { return mode == GameMode::Hunt ? 1 : 0; }
    Handle<Component> slots[2];
};

}  // namespace hideout
