/*
 * Registers a thin SQLite file layer as the default one and passes nearly all work on to the layer
 * that was the default before. Opening a file places a small wrapper in front of the real file
 * object in the same block of memory, and later file calls find the real object through it. Writes
 * and truncations first consult one shared flag, so a test can open a database normally, fail its
 * writes and let them work again on the same connection. The object must be created before the
 * connection is opened and outlive it.
 */
#pragma once
// A disk that fills up on demand: while installed, every SQLite connection opened afterwards goes
// through a file layer whose writes answer "disk full" while Full is set. Lets the store's tests
// take its writes away without a real full disk.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace hideout::test {

class FailingVfs {
public:
    FailingVfs() {
        real = sqlite3_vfs_find(nullptr);
        // Copying the whole structure keeps the real layer's path, delete, access and time
        // functions; only the fields set below differ.
        vfs = *real;
        vfs.zName = "hideout-failing";
        // SQLite allocates this many bytes for a file it opens, so the size must cover the wrapper
        // and the real file object behind it.
        vfs.szOsFile = static_cast<int>(sizeof(Wrap)) + real->szOsFile;
        // Open is a static callback and gets back to this object through pAppData.
        vfs.pAppData = this;
        vfs.xOpen = &Open;
        // The second argument makes this layer the default, so code that opens a database without
        // naming a layer passes through it.
        sqlite3_vfs_register(&vfs, 1);
    }
    // SQLite connections keep a pointer to the layer they were opened with, so they must be closed
    // before this runs.
    ~FailingVfs() {
        sqlite3_vfs_register(real, 1);  // the real one is the default again
        sqlite3_vfs_unregister(&vfs);
    }
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // While true, writes and truncations fail with SQLITE_FULL.
    static inline std::atomic<bool> Full{false};

private:
    // The base must stay the first member: SQLite knows the block as a sqlite3_file, and the casts
    // between the two rely on both starting at the same address.
    struct Wrap {
        sqlite3_file base;
        sqlite3_file* inner;
    };

    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<Wrap*>(f)->inner; }

    static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FailingVfs*>(v->pAppData);
        auto* wrap = reinterpret_cast<Wrap*>(file);
        wrap->inner = reinterpret_cast<sqlite3_file*>(wrap + 1);
        // The real object is cleared so that its pMethods reads as null if the open fails before
        // setting it.
        std::memset(wrap->inner, 0, static_cast<size_t>(self->real->szOsFile));
        // The real layer is passed its own structure, not the copy, because its pAppData there is
        // still the one it expects.
        const int rc = self->real->xOpen(self->real, name, wrap->inner, flags, outFlags);
        // SQLite calls xClose after a failed open when pMethods is set, so the wrapper shows
        // methods exactly when the real file has them.
        wrap->base.pMethods = wrap->inner->pMethods ? &kMethods : nullptr;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return Inner(f)->pMethods->xRead(Inner(f), p, n, at);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        // The flag is read on each call, so files that are already open start or stop failing at
        // once.
        if (Full) return SQLITE_FULL;
        return Inner(f)->pMethods->xWrite(Inner(f), p, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Full) return SQLITE_FULL;
        return Inner(f)->pMethods->xTruncate(Inner(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Inner(f)->pMethods->xFetch(Inner(f), at, n, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
        return Inner(f)->pMethods->xUnfetch(Inner(f), at, p);
    }

    // The entries follow the field order of sqlite3_io_methods. The leading 3 is the interface
    // version that includes the shared-memory and fetch calls, so the real file must provide those
    // too.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        &Fetch,
        &Unfetch,
    };

    sqlite3_vfs* real = nullptr;
    // SQLite holds the address of this member while it is registered, so the object must not move.
    sqlite3_vfs vfs{};
};

}  // namespace hideout::test
