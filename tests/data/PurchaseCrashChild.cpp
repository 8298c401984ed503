// The purchase loop the crash test kills: loads the progress in DATA_DIR with the catalogues of
// ASSETS, writes "ready" on its standard output, then buys everything the shop sells, in the
// game's own store operations (gem skins, video skins one video at a time, mode unlocks, rolls for
// every Blocky skin and box), and writes "done <microseconds the loop took>".
//
//     purchase_crash_child DATA_DIR ASSETS
//
// Exit codes: 0 done, 2 bad arguments, 3 the store or the data did not load, 4 an operation
// refused what the loop expected it to do.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"

using namespace hideout;
using Result = DynamicDataManagerZuro::PurchaseResult;

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // Unbuffered: the parent waits for this line before it aims its kill.
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: purchase_crash_child DATA_DIR ASSETS\n");
        return 2;
    }
    Log::SetConsoleQuiet(true);
    World world(WorldOptions{1});
    world.GetResources().SetRoot(argv[2]);
    if (!world.Service<PlayerPrefs>().Open(argv[1])) return 3;
    GameObject* data = world.CreateGameObject("GameData");
    data->SetActive(false);
    data->AddComponent<StaticDataManagerZuro>();
    auto* store = data->AddComponent<DynamicDataManagerZuro>();
    data->SetActive(true);
    for (int i = 0; i < 300 && !store->IsDataLoaded; ++i) world.Step(1.0 / 60);
    if (!store->IsDataLoaded) return 3;

    Say("ready");
    const auto start = std::chrono::steady_clock::now();
    const auto& skins = StaticDataManagerZuro::Ins->SkinData->Data;
    const auto& boxes = StaticDataManagerZuro::Ins->BoxData->Data;
    const auto& modes = StaticDataManagerZuro::Ins->ModeData->Data;
    bool ok = true;
    auto expect = [&](Result r) { ok = ok && (r == Result::Done || r == Result::AlreadyOwned); };
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinDataZuro& s = skins[i];
        const int id = static_cast<int>(i);
        if (!s.IsInShop || store->SkinUnlockData[i] > 0) continue;
        if (s.Type == SkinTypeZuro::Bean) {
            expect(store->BuySkinWithGems(id));
        } else if (s.Type == SkinTypeZuro::Critter) {
            bool unlocked = false;
            while (ok && !unlocked) expect(store->RewardSkinVideo(id, &unlocked));
        } else {
            expect(store->BuyRoll(false, id));
        }
    }
    for (size_t i = 0; i < modes.size(); ++i)
        if (modes[i].UnlockPrice >= 0) expect(store->UnlockMode(static_cast<int>(i)));
    for (size_t i = 0; i < boxes.size(); ++i) expect(store->BuyRoll(true, static_cast<int>(i)));
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    Say("done " + std::to_string(us));
    return ok ? 0 : 4;
}
