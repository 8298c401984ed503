#include "ProgressWriter.h"

#include <unistd.h>

#include <string>

#include "ProgressState.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

namespace {

void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // One write a line: whole lines reach the pipe even when the process dies between two.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(4);
}

// Reads the live game objects, not the store. It must fill the same fields as ProgressState::Read,
// with the same limit of 32 skins, for the two to be comparable.
ProgressState StateOf(const DynamicDataManagerZuro& p) {
    ProgressState s;
    s.Coins = p.NumCoin();
    s.Gems = p.NumGem();
    s.TotalWins = p.TotalWinNum();
    s.ModeWins = p.ModeSaveData.empty() ? 0 : p.ModeSaveData[0].NumWin;
    for (size_t i = 0; i < p.SkinUnlockData.size() && i < 32; ++i)
        if (p.SkinUnlockData[i] > 0) s.Skins |= 1u << i;
    return s;
}

}  // namespace

void ProgressWriter::Run(const std::filesystem::path& dataDir, uint64_t seed, int reportFd) {
    Log::SetConsole(false);
    std::string error;
    // Held like the game holds it: a lock a killed game left behind would refuse the next one.
    const auto lock = DataDirectoryLock::Acquire(dataDir, error);
    if (!lock) {
        Report(reportFd, "E " + error);
        _exit(3);
    }
    World world(WorldOptions{seed});
    world.GetWallClock().Simulate(DateTime::FromLocal(2026, 6, 1, 10, 0, 0));
    if (!world.Service<PlayerPrefs>().Open(dataDir)) _exit(3);
    GameObject* go = world.CreateGameObject("GameData");
    go->SetActive(false);
    go->AddComponent<StaticDataManagerZuro>();
    auto* progress = go->AddComponent<DynamicDataManagerZuro>();
    go->SetActive(true);
    for (int frame = 0; frame < 200 && !progress->IsDataLoaded; ++frame) world.Step(1.0 / 60);
    if (!progress->IsDataLoaded) _exit(3);
    KeyValueStore& store = world.Service<PlayerPrefs>().Store();
    Report(reportFd, "L " + StateOf(*progress).ToLine());

    Random& random = world.GetRandom();
    const int skins = static_cast<int>(std::min<size_t>(progress->SkinUnlockData.size(), 32));
    for (uint64_t seq = 1;; ++seq) {
        ProgressState intent = StateOf(*progress);
        // All three numbers are drawn in every round, even when the kind ignores some, so the
        // draws made here do not depend on the player's balance.
        const int kind = random.Range(0, 4);
        const int amount = random.Range(1, 60);
        const int skin = random.Range(1, skins);
        switch (kind) {
            case 0:
                intent.Coins += amount;
                break;
            case 1:  // a purchase: the price and the skin together
                // When the price is too high the intent stays equal to the current state, and the
                // round is still reported. With 300 coins, an amount of 40 and skin 3, it becomes
                // 260 coins with bit 3 set.
                if (intent.Coins >= amount) {
                    intent.Coins -= amount;
                    intent.Skins |= 1u << skin;
                }
                break;
            case 2:  // a win: the total and the mode's record together
                ++intent.TotalWins;
                ++intent.ModeWins;
                break;
            default:
                intent.Gems += amount;
                break;
        }
        // Written before anything changes, so a kill during the action leaves the reader with both
        // the earlier state and the one that was meant.
        Report(reportFd, "I " + std::to_string(seq) + " " + intent.ToLine());
        switch (kind) {
            case 0:
                progress->UpdateCoinNum(amount);
                break;
            case 1:
                if (progress->NumCoin() >= amount) {
                    // The coins and the skin are two separate updates; the transaction joins them
                    // so that they are saved as one purchase.
                    KeyValueStore::Transaction tx(store);
                    progress->UpdateCoinNum(-amount);
                    progress->UnlockSkin(skin);
                    tx.Commit();
                }
                break;
            case 2:
                progress->OnPlayModeWin(0);
                break;
            default:
                progress->UpdateGemNum(amount);
                break;
        }
        if (!(StateOf(*progress) == intent)) {
            Report(reportFd, "E the game's state after action " + std::to_string(seq) + " is not what was meant");
            _exit(5);
        }
        // The comparison above covers only memory. The A line is held back while saving fails, so
        // the reader does not count that action as stored.
        if (!store.SavingFails()) Report(reportFd, "A " + std::to_string(seq));
        world.Step(1.0 / 60);
    }
}

}  // namespace hideout
