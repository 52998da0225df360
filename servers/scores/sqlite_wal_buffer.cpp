/*
 * Wraps SQLite's default file layer so that log frames gather in memory and reach the file in
 * larger writes. Registration installs a VFS whose Open gives only log files the buffering
 * methods; the other VFS calls go on to the default layer. Write keeps each frame header and the
 * page after it, and Flush empties the buffer once a commit frame is complete, the buffer is large
 * or a call needs the file's true content. The buffer has no lock, so calls on one open log must
 * not overlap.
 */
#include "servers/scores/sqlite_wal_buffer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace scores {
namespace {

// The log's frame header (SQLite's file format): page number, then the database size in pages
// after the commit for the last frame of a transaction and 0 for the others, then salts and
// checksums.
constexpr int kFrameHeaderBytes = 24;
// Kept frames are written out at this size even before their transaction's commit frame.
constexpr std::size_t kFlushBytes = 1 << 20;
// The most one write call hands the default layer: the Unix one takes at most 128 KiB - 1.
constexpr std::size_t kWriteBytes = 64 << 10;

// Lives in memory that SQLite allocates, so no constructor runs and Open has to set the fields.
// `base` must stay first because SQLite's file pointer is cast to this type. The kept bytes are
// one unbroken stretch of the file, from `start` to `start + size`.
struct BufferedLog {
    sqlite3_file base;
    sqlite3_file* real;
    unsigned char* data;
    std::size_t size;
    std::size_t capacity;
    sqlite3_int64 start;  // the file offset of data[0]
    bool pageExpected;    // a frame header is kept and its page is the next write
    bool commitFrame;     // that header ends a transaction
};

// The real file is placed right after the layer's part of the same allocation.
constexpr int kRealOffset = static_cast<int>((sizeof(BufferedLog) + 15) / 16 * 16);

sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
BufferedLog* Log(sqlite3_file* file) { return reinterpret_cast<BufferedLog*>(file); }
sqlite3_file* RealFile(sqlite3_file* file) { return Log(file)->real; }

// Writes the kept bytes in order, in pieces of at most 64 KiB. A hundred frames with 4096-byte
// pages are 412000 bytes, which makes six full pieces and one of 18784. An empty buffer makes no
// call and gives SQLITE_OK.
int Flush(BufferedLog* log) {
    int rc = SQLITE_OK;
    for (std::size_t done = 0; done < log->size && rc == SQLITE_OK; done += kWriteBytes) {
        const std::size_t bytes = std::min(kWriteBytes, log->size - done);
        rc = log->real->pMethods->xWrite(log->real, log->data + done, static_cast<int>(bytes),
                                         log->start + static_cast<sqlite3_int64>(done));
    }
    // The state is reset after a failed write too: the kept bytes are dropped, and the error goes
    // to the call that caused the flush.
    log->size = 0;
    log->pageExpected = false;
    log->commitFrame = false;
    return rc;
}

bool Append(BufferedLog* log, const void* bytes, int amount) {
    const auto n = static_cast<std::size_t>(amount);
    if (log->size + n > log->capacity) {
        // At least doubling keeps copies rare, and the extra 256 KiB gives the first header a
        // block of 262168 bytes instead of 24.
        const std::size_t capacity = std::max(log->capacity * 2, log->size + n + kFlushBytes / 4);
        auto* grown = static_cast<unsigned char*>(std::realloc(log->data, capacity));
        // A failed realloc leaves the old block in place, so data, size and capacity still agree.
        if (grown == nullptr) return false;
        log->data = grown;
        log->capacity = capacity;
    }
    std::memcpy(log->data + log->size, bytes, n);
    log->size += n;
    return true;
}

// Sorts each write by position and by what came before it. A 24-byte write where a header may come
// is kept, the next adjoining write is taken as its page, and anything else goes directly to the
// real file after a flush.
int Write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
    BufferedLog* log = Log(file);
    // An empty buffer accepts any offset, as the header then sets `start`. Otherwise the write
    // must touch the end: with start 32 and 4120 bytes kept, only offset 4152 follows.
    const bool follows = log->size == 0 || offset == log->start + static_cast<sqlite3_int64>(log->size);
    if (follows && !log->pageExpected && amount == kFrameHeaderBytes) {
        const auto* header = static_cast<const unsigned char*>(bytes);
        if (log->size == 0) log->start = offset;
        if (!Append(log, bytes, amount)) return SQLITE_IOERR_NOMEM;
        log->pageExpected = true;
        // Only zero or nonzero matters here, so the four size bytes are joined with OR and their
        // byte order plays no part.
        log->commitFrame = (header[4] | header[5] | header[6] | header[7]) != 0;
        return SQLITE_OK;
    }
    if (follows && log->pageExpected && log->size > 0) {
        if (!Append(log, bytes, amount)) return SQLITE_IOERR_NOMEM;
        log->pageExpected = false;
        // Size is checked only after a page, so this flush writes whole frames. With 4096-byte
        // pages the limit is reached at frame 255, at 1050600 bytes.
        return log->commitFrame || log->size >= kFlushBytes ? Flush(log) : SQLITE_OK;
    }
    // Kept bytes go first, so that an overlapping direct write lands on top of them and not
    // beneath.
    if (const int rc = Flush(log); rc != SQLITE_OK) return rc;
    return log->real->pMethods->xWrite(log->real, bytes, amount, offset);
}

// The real file is closed and the buffer freed even when the flush fails; the flush error is then
// the one reported.
int Close(sqlite3_file* file) {
    BufferedLog* log = Log(file);
    const int flushed = Flush(log);
    const int closed = log->real->pMethods->xClose(log->real);
    std::free(log->data);
    log->data = nullptr;
    return flushed != SQLITE_OK ? flushed : closed;
}

// Calls that see or change the file's bytes write what is kept first.
template <auto Method, typename... Args>
int Flushed(sqlite3_file* file, Args... args) {
    // Without this a size query after one kept 4120-byte frame would come out 4120 bytes short.
    if (const int rc = Flush(Log(file)); rc != SQLITE_OK) return rc;
    sqlite3_file* real = RealFile(file);
    return (real->pMethods->*Method)(real, args...);
}

// For calls that don't depend on the file's bytes, so kept frames stay in memory. The real file
// must be passed on, since its methods expect their own structure behind the pointer.
template <auto Method, typename... Args>
auto Forwarded(sqlite3_file* file, Args... args) {
    sqlite3_file* real = RealFile(file);
    return (real->pMethods->*Method)(real, args...);
}

// The method table below claims version 3, so SQLite may call the shared-memory and mapping
// methods whatever the real file supports. Each one checks the real version first, because an
// older table lacks these entries.
int ShmMap(sqlite3_file* file, int region, int bytes, int extend, void volatile** memory) {
    sqlite3_file* real = RealFile(file);
    if (real->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return real->pMethods->xShmMap(real, region, bytes, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = RealFile(file);
    return real->pMethods->iVersion < 2 ? SQLITE_IOERR_SHMLOCK : real->pMethods->xShmLock(real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = RealFile(file);
    if (real->pMethods->iVersion >= 2) real->pMethods->xShmBarrier(real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = RealFile(file);
    return real->pMethods->iVersion < 2 ? SQLITE_OK : real->pMethods->xShmUnmap(real, deleteFlag);
}
// A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it reads with xRead
// instead.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    *pointer = nullptr;
    if (const int rc = Flush(Log(file)); rc != SQLITE_OK) return rc;
    sqlite3_file* real = RealFile(file);
    return real->pMethods->iVersion < 3 ? SQLITE_OK : real->pMethods->xFetch(real, offset, amount, pointer);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    sqlite3_file* real = RealFile(file);
    return real->pMethods->iVersion < 3 ? SQLITE_OK : real->pMethods->xUnfetch(real, offset, pointer);
}

// The entries are positional and must keep the order of sqlite3_io_methods. A method that reads or
// changes content belongs under Flushed, not Forwarded.
const sqlite3_io_methods kLogMethods = {
    3,
    Close,
    Flushed<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    Write,
    Flushed<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    Flushed<&sqlite3_io_methods::xSync, int>,
    Flushed<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    Forwarded<&sqlite3_io_methods::xLock, int>,
    Forwarded<&sqlite3_io_methods::xUnlock, int>,
    Forwarded<&sqlite3_io_methods::xCheckReservedLock, int*>,
    Flushed<&sqlite3_io_methods::xFileControl, int, void*>,
    Forwarded<&sqlite3_io_methods::xSectorSize>,
    Forwarded<&sqlite3_io_methods::xDeviceCharacteristics>,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// Only the log is layered; every other file is the default layer's own.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = Real(vfs);
    // The default layer fills `file` itself here and installs its own methods, so Log must not be
    // used on such a file.
    if ((flags & SQLITE_OPEN_WAL) == 0) return real->xOpen(real, name, file, flags, outFlags);
    BufferedLog* log = Log(file);
    log->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    const int rc = real->xOpen(real, name, log->real, flags, outFlags);
    if (rc != SQLITE_OK || log->real->pMethods == nullptr) {
        // Null methods tell SQLite there is nothing to close, so Close doesn't run on fields that
        // are still unset.
        file->pMethods = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    // Null lets the first realloc act as a plain allocation, and lets Close free a log that was
    // never written.
    log->data = nullptr;
    log->size = log->capacity = 0;
    log->start = 0;
    log->pageExpected = log->commitFrame = false;
    file->pMethods = &kLogMethods;
    return SQLITE_OK;
}

// This and the following wrappers pass the default VFS as the first argument in place of the
// layer, because its functions may look up their own data through it.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Real(vfs)->xDelete(Real(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return Real(vfs)->xAccess(Real(vfs), name, flags, result);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int bytes, char* out) {
    return Real(vfs)->xFullPathname(Real(vfs), name, bytes, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Real(vfs)->xDlOpen(Real(vfs), name); }
void DlError(sqlite3_vfs* vfs, int bytes, char* out) { Real(vfs)->xDlError(Real(vfs), bytes, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) { return Real(vfs)->xDlSym(Real(vfs), handle, symbol); }
void DlClose(sqlite3_vfs* vfs, void* handle) { Real(vfs)->xDlClose(Real(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int bytes, char* out) { return Real(vfs)->xRandomness(Real(vfs), bytes, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Real(vfs)->xSleep(Real(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* now) { return Real(vfs)->xCurrentTime(Real(vfs), now); }
int GetLastError(sqlite3_vfs* vfs, int bytes, char* out) { return Real(vfs)->xGetLastError(Real(vfs), bytes, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    sqlite3_vfs* real = Real(vfs);
    // The 64-bit clock exists from VFS version 2 and may still be null. The fallback turns days
    // into milliseconds: 2460000.5 days become 212544043200000.
    if (real->iVersion >= 2 && real->xCurrentTimeInt64 != nullptr) return real->xCurrentTimeInt64(real, now);
    double days = 0;
    const int rc = real->xCurrentTime(real, &days);
    *now = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

// SQLite keeps a pointer to a registered VFS, so this needs static storage.
sqlite3_vfs layer;

}  // namespace

// The first call does the work and later ones return its result; a failed registration is not
// tried again.
const char* SqliteWalBufferVfs() {
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (real == nullptr) return;
        layer = sqlite3_vfs{};
        layer.iVersion = 2;
        // SQLite allocates this much for each file it opens, and a log needs room for both parts.
        // With 8-byte pointers and sizes BufferedLog takes 56 bytes, so the real file starts at
        // 64.
        layer.szOsFile = std::max(real->szOsFile, kRealOffset + real->szOsFile);
        layer.mxPathname = real->mxPathname;
        layer.zName = "trambolt-wal-buffer";
        layer.pAppData = real;
        layer.xOpen = Open;
        layer.xDelete = Delete;
        layer.xAccess = Access;
        layer.xFullPathname = FullPathname;
        layer.xDlOpen = DlOpen;
        layer.xDlError = DlError;
        layer.xDlSym = DlSym;
        layer.xDlClose = DlClose;
        layer.xRandomness = Randomness;
        layer.xSleep = Sleep;
        layer.xCurrentTime = CurrentTime;
        layer.xGetLastError = GetLastError;
        layer.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 leaves the default VFS as it is, so only connections that ask for this name get
        // the layer.
        registered = sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    });
    return registered ? layer.zName : "";
}

}  // namespace scores
