#pragma once
// Built meshes, kept by the key of their input (geometry hash and settings):
//  - in memory for the life of the process (the few maps of the game; at most kMemoryEntries,
//    the oldest dropped first), shared between worlds, so tests and map reloads build once;
//  - optionally on disk, one file per key, `navmesh-<key in hex>.bin` in a folder the app gives
//    (a folder under the data directory). Files start with a magic and the format version; a
//    file that does not read back whole, or was written by another format, is ignored and
//    rebuilt. Writes go to a temporary file that is then renamed, so a crash leaves no half file.
// Thread-safe.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/nav/NavMeshData.h"

namespace hideout {

class NavMeshCache {
public:
    static constexpr size_t kMemoryEntries = 8;

    static std::shared_ptr<const NavMeshData> FindInMemory(uint64_t key);
    static void StoreInMemory(std::shared_ptr<const NavMeshData> data);
    static void ClearMemory();

    // Empty `folder` means no disk cache. Read failures are quiet (the caller builds instead).
    static std::shared_ptr<const NavMeshData> Load(const std::string& folder, uint64_t key);
    static bool Save(const std::string& folder, const NavMeshData& data);
    static std::string FilePath(const std::string& folder, uint64_t key);
};

}  // namespace hideout
