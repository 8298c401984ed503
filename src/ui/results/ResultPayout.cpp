/*
 * Pays coins and gems into the player's progress, with or without refreshing the counters on
 * screen. Shown is Quiet followed by the refresh.
 */
#include "ui/results/ResultPayout.h"

#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

void ResultPayout::Quiet(World& world, int coins, int gems) {
    DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    if (!progress || !progress->IsDataLoaded) {
        Log::Error("A result screen could not pay " + std::to_string(coins) + " coins and " + std::to_string(gems) +
                   " gems: the progress is not loaded");
        return;
    }
    // Both updates sit between opening the transaction and Commit, so the store gets them as one
    // write. An amount of 0 is skipped.
    KeyValueStore::Transaction tx(world.Service<PlayerPrefs>().Store());
    if (coins != 0) progress->UpdateCoinNum(coins);
    if (gems != 0) progress->UpdateGemNum(gems);
    tx.Commit();
}

void ResultPayout::Shown(World& world, int coins, int gems) {
    Quiet(world, coins, gems);
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) {
        if (coins != 0) progress->UpdateCoinText();
        if (gems != 0) progress->UpdateGemText();
    }
}

}  // namespace hideout
