// Any bytes as progress.db: the store opens (moving a damaged file aside) or refuses with a
// reason, and what it opens can be read and written.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In memory where the system has a folder for it: the store syncs its file on close, which on a
    // disk would cost a hundred times the rest of the run.
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::temp_directory_path();
    const auto dir = base / ("hideout-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / KeyValueStore::FileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        KeyValueStore store;
        store.SetBusyTimeoutMs(0);
        const StoreOpenStatus status = store.Open(dir);
        fuzz::Check(status.Ok || !status.Error.empty());
        if (status) {
            (void)store.Entries();
            fuzz::Check(store.SetInt("NumCoin", 5) && store.GetInt("NumCoin") == 5);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
