/*
 * Keeps built meshes in a small in-memory queue and, when given a folder, in one binary file per
 * key. The memory functions share a single mutex and queue, while Save and Load touch only the
 * disk, so a caller that wants a loaded mesh in memory must store it itself. Writer and Reader are
 * mirror images: Load reads the fields in exactly the order Save wrote them, and a change to that
 * order or to a field's type needs a new FormatVersion.
 */
#include "platform/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"

namespace hideout {

namespace {

constexpr char kMagic[4] = {'H', 'N', 'A', 'V'};
// Refuse absurd sizes from a damaged file before allocating.
constexpr uint32_t kMaxLayers = 1u << 20;
// This is 16 MiB for a single layer.
constexpr uint32_t kMaxLayerBytes = 1u << 24;

// A function-local static is constructed on first use, so callers during static initialisation are
// served too.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Oldest entry at the front. Hold CacheMutex for as long as the returned reference is in use.
std::deque<std::shared_ptr<const NavMeshData>>& Entries() {
    static std::deque<std::shared_ptr<const NavMeshData>> e;
    return e;
}

// Writes values as their raw bytes in the machine's own byte order. Callers cast integers to
// fixed-width types so that the layout does not depend on the size of int.
class Writer {
public:
    explicit Writer(std::ofstream& o) : out(o) {}
    template <class T>
    void Put(const T& v) {
        out.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
    // Overload resolution prefers this to the template for a Vector3, so vectors go out component
    // by component.
    void Put(const Vector3& v) {
        Put(v.x);
        Put(v.y);
        Put(v.z);
    }
    void Bytes(const std::vector<uint8_t>& b) {
        Put(static_cast<uint32_t>(b.size()));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

private:
    std::ofstream& out;
};

class Reader {
public:
    explicit Reader(std::ifstream& i) : in(i) {}
    template <class T>
    bool Get(T& v) {
        return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
    }
    bool Get(Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    // The length is checked before the resize, so a damaged count cannot trigger a huge
    // allocation. A length of 0 is valid and gives an empty blob.
    bool Bytes(std::vector<uint8_t>& b) {
        uint32_t n = 0;
        if (!Get(n) || n > kMaxLayerBytes) return false;
        b.resize(n);
        return static_cast<bool>(in.read(reinterpret_cast<char*>(b.data()), n));
    }

private:
    std::ifstream& in;
};

// Eight floats, then four integers, 48 bytes in all. GetSettings must list the same fields in the
// same order.
void PutSettings(Writer& w, const NavBuildSettings& s) {
    for (float f : {s.AgentRadius, s.AgentHeight, s.MaxClimb, s.MaxSlope, s.CellSize, s.CellHeight, s.EdgeMaxLength,
                    s.EdgeMaxError})
        w.Put(f);
    for (int i : {s.TileSize, s.RegionMinSize, s.RegionMergeSize, s.MaxObstacles}) w.Put(static_cast<int32_t>(i));
}

bool GetSettings(Reader& r, NavBuildSettings& s) {
    float* floats[] = {&s.AgentRadius, &s.AgentHeight, &s.MaxClimb,      &s.MaxSlope,
                       &s.CellSize,    &s.CellHeight,  &s.EdgeMaxLength, &s.EdgeMaxError};
    int* ints[] = {&s.TileSize, &s.RegionMinSize, &s.RegionMergeSize, &s.MaxObstacles};
    for (float* f : floats)
        if (!r.Get(*f)) return false;
    for (int* i : ints) {
        int32_t v = 0;
        if (!r.Get(v)) return false;
        *i = v;
    }
    return true;
}

}  // namespace

// The result shares ownership, so it stays valid after the entry is dropped. A hit does not move
// the entry: age counts from storing, not from last use.
std::shared_ptr<const NavMeshData> NavMeshCache::FindInMemory(uint64_t key) {
    std::lock_guard lock(CacheMutex());
    for (const auto& e : Entries())
        if (e->Key == key) return e;
    return nullptr;
}

void NavMeshCache::StoreInMemory(std::shared_ptr<const NavMeshData> data) {
    if (!data) return;
    std::lock_guard lock(CacheMutex());
    auto& entries = Entries();
    // Replacing an entry with the same key keeps keys unique and makes the new one the youngest.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if ((*it)->Key == data->Key) {
            entries.erase(it);
            break;
        }
    entries.push_back(std::move(data));
    while (entries.size() > kMemoryEntries) entries.pop_front();
}

void NavMeshCache::ClearMemory() {
    std::lock_guard lock(CacheMutex());
    Entries().clear();
}

// The key is padded to 16 hex digits, so 0x2a gives navmesh-000000000000002a.bin. With its
// terminator the name takes 29 of the 40 bytes.
std::string NavMeshCache::FilePath(const std::string& folder, uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return (std::filesystem::path(folder) / name).string();
}

bool NavMeshCache::Save(const std::string& folder, const NavMeshData& data) {
    if (folder.empty()) return false;
    std::error_code ec;
    // The error code is not checked here; if the folder is missing, opening the file below fails
    // and is reported.
    std::filesystem::create_directories(folder, ec);
    const std::string path = FilePath(folder, data.Key);
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("NavMeshCache: cannot write " + temp);
            return false;
        }
        Writer w(out);
        out.write(kMagic, sizeof kMagic);
        w.Put(NavMeshData::FormatVersion);
        w.Put(data.Key);
        PutSettings(w, data.Settings);
        w.Put(data.Origin);
        w.Put(data.BoundsMax);
        w.Put(static_cast<int32_t>(data.TilesX));
        w.Put(static_cast<int32_t>(data.TilesZ));
        w.Put(static_cast<uint32_t>(data.Links.size()));
        for (const NavOffMeshLink& l : data.Links) {
            w.Put(l.Start);
            w.Put(l.End);
            w.Put(l.Radius);
            w.Put(static_cast<int32_t>(l.Bidirectional ? 1 : 0));
            w.Put(static_cast<int32_t>(l.Area));
        }
        w.Put(static_cast<uint32_t>(data.Layers.size()));
        for (const auto& layer : data.Layers) w.Bytes(layer);
        // Stream errors stick, so this one test after flushing covers all the writes above.
        if (!out.flush()) {
            Log::Error("NavMeshCache: writing " + temp + " failed");
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before ec is reused by the remove below.
        Log::Error("NavMeshCache: cannot move " + temp + " into place: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::shared_ptr<const NavMeshData> NavMeshCache::Load(const std::string& folder, uint64_t key) {
    if (folder.empty()) return nullptr;
    std::ifstream in(FilePath(folder, key), std::ios::binary);
    if (!in) return nullptr;
    Reader r(in);
    char magic[4];
    uint32_t version = 0;
    auto data = std::make_shared<NavMeshData>();
    // The key inside the file is compared as well, so a file renamed to another key is rejected.
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !r.Get(version) ||
        version != NavMeshData::FormatVersion || !r.Get(data->Key) || data->Key != key)
        return nullptr;
    int32_t tx = 0, tz = 0;
    uint32_t links = 0, layers = 0;
    if (!GetSettings(r, data->Settings) || !r.Get(data->Origin) || !r.Get(data->BoundsMax) || !r.Get(tx) ||
        !r.Get(tz) || !r.Get(links) || links > kMaxLayers)
        return nullptr;
    data->TilesX = tx;
    data->TilesZ = tz;
    data->Links.resize(links);
    for (NavOffMeshLink& l : data->Links) {
        int32_t bidir = 0, area = 0;
        if (!r.Get(l.Start) || !r.Get(l.End) || !r.Get(l.Radius) || !r.Get(bidir) || !r.Get(area)) return nullptr;
        l.Bidirectional = bidir != 0;
        l.Area = area;
    }
    if (!r.Get(layers) || layers > kMaxLayers) return nullptr;
    data->Layers.resize(layers);
    for (auto& layer : data->Layers)
        if (!r.Bytes(layer)) return nullptr;
    // Bytes left over after the last layer mean the file is not what Save wrote, so it is rejected
    // too.
    if (in.peek() != std::char_traits<char>::eof()) return nullptr;
    return data;
}

}  // namespace hideout
