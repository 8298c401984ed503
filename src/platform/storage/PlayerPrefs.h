#pragma once
// The world's handle on the persistent key-value store. The app opens it in the data directory at
// start-up; game code reaches it with world.Service<PlayerPrefs>().Store(). Tests open one in a
// temporary folder.
#include <filesystem>

#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

namespace hideout {

class PlayerPrefs : public WorldService {
public:
    explicit PlayerPrefs(World&) {}
    StoreOpenStatus Open(const std::filesystem::path& dataDir) { return store.Open(dataDir); }
    // The saved values, in memory only: nothing this run changes reaches the file.
    StoreOpenStatus OpenInMemoryCopy(const std::filesystem::path& dataDir) { return store.OpenInMemoryCopy(dataDir); }
    KeyValueStore& Store() { return store; }
    const KeyValueStore& Store() const { return store; }

private:
    KeyValueStore store;
};

}  // namespace hideout
