/*
 * Holds preferences in memory and mirrors them to one SQLite file. Getters read the values map;
 * put and deleteKey change it and note the change in pending, which commit writes in one
 * transaction. ensureOpen loads the file on first use, sets a damaged one aside and registers a
 * system whose endFrame drives commit. SQLite reaches the disk through a thin wrapper of its file
 * layer, which can return simulated write errors. The state sits in one static Store with no lock,
 * so calls must not overlap.
 */
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesTesting.h"

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Storage.h"

namespace hy::prefs {

namespace detail {
void folderChanging();
}

namespace {

// ---- A thin file layer over SQLite's own, so that tests can make the disk full or read-only. ----

sqlite3_vfs* gRealVfs = nullptr;
sqlite3_vfs gGuardVfs;

// SQLite allocates szOsFile bytes per open file: this header comes first, and the real layer's
// file object follows in the same block. base must stay the first member, because SQLite hands
// back a sqlite3_file pointer that is cast to GuardFile.
struct GuardFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<GuardFile*>(f)->real; }

// Maps the failure switched on in storage to an SQLite code. Ok gives SQLITE_OK, which is 0, so
// the callers' test falls through to the real call.
int simulatedError() {
    switch (storage::testing::simulatedWriteFailure()) {
        case storage::WriteResult::Ok:
            return SQLITE_OK;
        case storage::WriteResult::NoSpace:
            return SQLITE_FULL;
        case storage::WriteResult::ReadOnly:
            return SQLITE_READONLY;
        default:
            return SQLITE_IOERR_WRITE;
    }
}

int gClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int gRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
// Writes, truncations and syncs ask for a simulated error before touching the real file; reads and
// locks pass straight through, so the store can still be read while its writes fail.
int gWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (int e = simulatedError()) return e;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int gTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int e = simulatedError()) return e;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int gSync(sqlite3_file* f, int flags) {
    if (int e = simulatedError()) return e;
    return real(f)->pMethods->xSync(real(f), flags);
}
int gFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int gLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int gUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int gCheckReserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int gFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int gSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int gDeviceChars(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int gShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), pg, sz, ext, p);
}
int gShmLock(sqlite3_file* f, int off, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), off, n, flags); }
void gShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int gShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int gFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int gUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

const sqlite3_io_methods gGuardIo = {
    3,        gClose,      gRead,          gWrite,       gTruncate,   gSync,        gFileSize,
    gLock,    gUnlock,     gCheckReserved, gFileControl, gSectorSize, gDeviceChars, gShmMap,
    gShmLock, gShmBarrier, gShmUnmap,      gFetch,       gUnfetch};

int gOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* g = reinterpret_cast<GuardFile*>(f);
    g->real = reinterpret_cast<sqlite3_file*>(g + 1);
    g->real->pMethods = nullptr;
    int rc = gRealVfs->xOpen(gRealVfs, name, g->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even when xOpen failed. The wrapper
    // therefore offers its table exactly when the real file has one.
    g->base.pMethods = g->real->pMethods ? &gGuardIo : nullptr;
    return rc;
}

const char* guardVfs() {
    if (!gRealVfs) {
        gRealVfs = sqlite3_vfs_find(nullptr);
        gGuardVfs = *gRealVfs;
        gGuardVfs.zName = "hy-guarded";
        // Room for both objects in one block: GuardFile, then the real file where gOpen expects
        // it.
        gGuardVfs.szOsFile = int(sizeof(GuardFile)) + gRealVfs->szOsFile;
        gGuardVfs.xOpen = gOpen;
        gGuardVfs.pNext = nullptr;
        sqlite3_vfs_register(&gGuardVfs, 0);
    }
    return gGuardVfs.zName;
}

// ---- The store. ----

enum class Kind { Int = 1, Float = 2, String = 3 };

struct Value {
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

class PrefsSystem : public System {
public:
    int order() const override { return 1000; }
    void endFrame() override;
    void applicationPaused(bool paused) override {
        if (paused) save();
    }
};

// values is what the game reads; pending holds the changes since the last successful commit.
// pendingClear means the table is emptied before pending is applied. writable is set once a
// read-write load has finished. retryIn counts frames while canSave is false, and quiet marks
// process exit. The runtime is given the address of system, so a Store must not move.
struct Store {
    bool opened = false;
    bool writable = false;
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::optional<Value>, std::less<>> pending;  // nullopt: deleted
    bool pendingClear = false;
    bool canSave = true;
    std::string problem;
    bool afresh = false;
    std::string asidePath;
    int retryIn = 0;
    bool quiet = false;
    PrefsSystem system;
};

Store& store() {
    static Store s;
    return s;
}

constexpr int kRetryFrames = 300;

// Tells a file that cannot be used from a disk that refuses. The low byte is the primary code: 267
// (SQLITE_CORRUPT_VTAB) & 0xff gives 11, SQLITE_CORRUPT. SQLITE_ERROR counts because a prefs table
// with other columns makes the SELECT fail with it; a full, read-only or busy file does not count.
bool isDamage(int rc) {
    int base = rc & 0xff;
    return base == SQLITE_CORRUPT || base == SQLITE_NOTADB || base == SQLITE_ERROR || base == SQLITE_FORMAT ||
           base == SQLITE_MISMATCH || base == SQLITE_SCHEMA;
}

void closeDb(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.writable = false;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

/// Opens the file and reads every row into `out`. Returns SQLITE_OK or the first error.
int openAndLoad(Store& s, int flags, const std::string& uri, std::map<std::string, Value, std::less<>>& out) {
    // After an error past the open, the connection stays in s.db; callers close it or call again,
    // which closes it here. writable turns true at the very end, so commit does not write through
    // a connection whose load stopped midway.
    closeDb(s);
    int rc = sqlite3_open_v2(uri.c_str(), &s.db, flags | SQLITE_OPEN_URI, guardVfs());
    if (rc != SQLITE_OK) {
        closeDb(s);
        return rc;
    }
    sqlite3_busy_timeout(s.db, 200);
    bool rw = flags & SQLITE_OPEN_READWRITE;
    if (rw) {
        if ((rc = exec(s.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return rc;
        exec(s.db, "PRAGMA synchronous=NORMAL");
        rc = exec(s.db,
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                  " WITHOUT ROWID");
        if (rc != SQLITE_OK) return rc;
    }
    sqlite3_stmt* st = nullptr;
    // One row reading "ok" means the check passed; another text is treated as corruption, even
    // though no call failed.
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return rc;
    if (verdict != "ok") return SQLITE_CORRUPT;

    rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        Value v;
        switch (sqlite3_column_int(st, 1)) {
            case int(Kind::Int):
                v.kind = Kind::Int;
                v.i = sqlite3_column_int(st, 2);
                break;
            case int(Kind::Float):
                v.kind = Kind::Float;
                v.f = float(sqlite3_column_double(st, 2));
                break;
            case int(Kind::String): {
                v.kind = Kind::String;
                auto* t = sqlite3_column_text(st, 2);
                v.s = t ? reinterpret_cast<const char*>(t) : "";
                break;
            }
            // A row of unknown kind stays out of memory but remains in the file until its key is
            // set again or the table is emptied.
            default:
                continue;  // a row this version does not know
        }
        out[reinterpret_cast<const char*>(k)] = std::move(v);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    s.writable = rw;
    return SQLITE_OK;
}

void setAsideDamaged(Store& s, int rc) {
    closeDb(s);
    std::string aside = storage::setAside(s.path);
    // A journal left beside a fresh file would be replayed into it: it goes with the damaged file.
    if (!aside.empty()) {
        for (const char* ext : {"-wal", "-shm"})
            if (storage::fileExists(s.path + ext)) std::rename((s.path + ext).c_str(), (aside + ext).c_str());
    }
    s.afresh = true;
    s.asidePath = aside;
    log::error("The preference file {} was damaged ({}); it was set aside as {} and the game starts afresh", s.path,
               sqlite3_errstr(rc), aside.empty() ? "(could not be moved)" : aside);
}

// A failure starts the countdown anew, but the log line and the change of canSave belong to the
// first of a streak, so a full disk does not fill the log.
void noteCannotSave(Store& s, const std::string& why) {
    s.retryIn = kRetryFrames;
    if (!s.canSave) return;
    s.canSave = false;
    s.problem = why;
    if (!s.quiet)
        log::write(
            log::Level::Warn,
            fmt::format("Cannot save preferences ({}); the game plays on and keeps its changes until it can", why));
}

void noteSaved(Store& s) {
    if (!s.canSave && !s.quiet) log::write(log::Level::Info, "Preferences can be saved again");
    s.canSave = true;
    s.problem.clear();
    s.retryIn = 0;
}

void ensureOpen() {
    Store& s = store();
    if (s.opened) return;
    s.opened = true;
    static bool atExit = false;
    if (!atExit) {
        atExit = true;
        // store() was built before this call, so the handler runs before the Store is destroyed.
        // It is registered once, though the store may open and close many times.
        std::atexit([] {
            store().quiet = true;
            close();
        });
    }
    runtime::addSystem(&s.system);
    s.path = storage::dataPath("preferences.sqlite");
    s.values.clear();
    s.pending.clear();
    s.pendingClear = false;
    s.afresh = false;
    s.asidePath.clear();
    s.canSave = true;
    s.problem.clear();

    std::map<std::string, Value, std::less<>> loaded;
    int rc = openAndLoad(s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "file:" + s.path, loaded);
    // Up to three tries: read-write; after damage, once more on a fresh file; and, if there is
    // still an error, read-only. A full disk skips the second, so it does not set a good file
    // aside.
    if (rc != SQLITE_OK && isDamage(rc)) {
        setAsideDamaged(s, rc);
        loaded.clear();
        rc = openAndLoad(s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "file:" + s.path, loaded);
    }
    if (rc != SQLITE_OK) {
        // Most likely a read-only or full disk: read what is there and play on without saving.
        loaded.clear();
        // immutable=1 lets SQLite read without locks or a -shm file, which a read-only folder
        // would not let it create. Without a file the store starts empty.
        int rrc = storage::fileExists(s.path)
                      ? openAndLoad(s, SQLITE_OPEN_READONLY, "file:" + s.path + "?immutable=1", loaded)
                      : SQLITE_CANTOPEN;
        if (rrc != SQLITE_OK) {
            loaded.clear();
            closeDb(s);
        }
        noteCannotSave(s, sqlite3_errstr(rc));
    }
    s.values = std::move(loaded);
}

bool noting = false;
testing::KeyTypes& noted() {
    static testing::KeyTypes keys;
    return keys;
}
// The first use fixes the type: a key read as an integer and later set as a string stays 'i'.
void note(std::string_view key, char type) {
    if (noting && noted().find(key) == noted().end()) noted().emplace(std::string(key), type);
}

// The pointer leads into the map: it holds until the key is deleted or the store closes, and put
// changes the value under it.
Value* find(std::string_view key) {
    ensureOpen();
    auto it = store().values.find(key);
    return it == store().values.end() ? nullptr : &it->second;
}

void put(std::string_view key, Value v) {
    ensureOpen();
    Store& s = store();
    std::string k(key);
    s.values[k] = v;
    s.pending[k] = std::move(v);
}

bool bindValue(sqlite3_stmt* st, const Value& v) {
    switch (v.kind) {
        case Kind::Int:
            return sqlite3_bind_int(st, 3, v.i) == SQLITE_OK;
        case Kind::Float:
            return sqlite3_bind_double(st, 3, double(v.f)) == SQLITE_OK;
        case Kind::String:
            return sqlite3_bind_text(st, 3, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    return false;
}

/// Writes pending changes in one transaction; on failure rolls back and keeps them pending.
int writePending(Store& s) {
    // IMMEDIATE takes the write lock at once, so a busy file fails here, before there is anything
    // to roll back.
    int rc = exec(s.db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    // The clear must come before the upserts: deleteAll followed by setInt empties the table and
    // then adds the new key. From here on rc guards the steps, so the first error skips the rest
    // up to ROLLBACK.
    if (s.pendingClear) rc = exec(s.db, "DELETE FROM prefs");
    sqlite3_stmt *upsert = nullptr, *del = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &upsert,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    for (auto it = s.pending.begin(); rc == SQLITE_OK && it != s.pending.end(); ++it) {
        sqlite3_stmt* st = it->second ? upsert : del;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, it->first.data(), int(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) {
            sqlite3_bind_int(st, 2, int(it->second->kind));
            bindValue(st, *it->second);
        }
        rc = sqlite3_step(st);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = exec(s.db, "COMMIT");
    // Also runs after a failed COMMIT, which may leave the transaction open. Its own result is
    // ignored, since SQLite may have rolled back by itself after a full disk.
    if (rc != SQLITE_OK) exec(s.db, "ROLLBACK");
    return rc;
}

bool commit() {
    Store& s = store();
    if (!s.opened) return true;
    // With canSave false and nothing pending it still goes on, so that a store opened read-only
    // finds out when the disk is writable again.
    if (s.pending.empty() && !s.pendingClear && s.canSave) return true;
    if (!s.db || !s.writable) {
        // Started without a writable file: try again, keeping what is in memory.
        std::map<std::string, Value, std::less<>> ignored;
        int rc = openAndLoad(s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "file:" + s.path, ignored);
        if (rc != SQLITE_OK) {
            closeDb(s);
            noteCannotSave(s, sqlite3_errstr(rc));
            return false;
        }
        // Everything in memory is written, so that the file matches what the game saw.
        s.pendingClear = true;
        for (auto& [k, v] : s.values) s.pending[k] = v;
    }
    int rc = writePending(s);
    if (rc != SQLITE_OK) {
        noteCannotSave(s, sqlite3_errstr(rc));
        return false;
    }
    s.pending.clear();
    s.pendingClear = false;
    noteSaved(s);
    return true;
}

void PrefsSystem::endFrame() {
    Store& s = store();
    if (!s.opened) return;
    // After a failure retryIn is 300: 299 calls return here, and the next brings it to 0 and tries
    // again. save() does not wait for the countdown.
    if (!s.canSave && --s.retryIn > 0) return;
    commit();
}

}  // namespace

namespace detail {
void folderChanging() { close(); }
}  // namespace detail

int getInt(std::string_view key, int defaultValue) {
    note(key, 'i');
    Value* v = find(key);
    return v && v->kind == Kind::Int ? v->i : defaultValue;
}
float getFloat(std::string_view key, float defaultValue) {
    note(key, 'f');
    Value* v = find(key);
    return v && v->kind == Kind::Float ? v->f : defaultValue;
}
std::string getString(std::string_view key, std::string_view defaultValue) {
    note(key, 's');
    Value* v = find(key);
    return v && v->kind == Kind::String ? v->s : std::string(defaultValue);
}

void setInt(std::string_view key, int value) {
    note(key, 'i');
    put(key, Value{Kind::Int, value, 0, {}});
}
void setFloat(std::string_view key, float value) {
    note(key, 'f');
    put(key, Value{Kind::Float, 0, value, {}});
}
void setString(std::string_view key, std::string_view value) {
    note(key, 's');
    put(key, Value{Kind::String, 0, 0, std::string(value)});
}

bool hasKey(std::string_view key) { return find(key) != nullptr; }

std::vector<std::string> keysStartingWith(std::string_view prefix) {
    ensureOpen();
    std::vector<std::string> out;
    const auto& values = store().values;
    // Keys are sorted, so those with the prefix stand together from lower_bound on, and the loop
    // can stop at the first that lacks it. An empty prefix gives them all.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.rfind(prefix, 0) == 0; ++it)
        out.push_back(it->first);
    return out;
}

void moveKeys(const std::vector<std::pair<std::string, std::string>>& fromTo) {
    ensureOpen();
    // Values are copied out before a source is deleted. With a=1, b=2 and the moves a to b and b
    // to a, moving holds (b,1) and (a,2), both keys go, and the puts leave a=2, b=1. If two moves
    // share a target, the later one wins.
    std::vector<std::pair<std::string, Value>> moving;
    for (const auto& [from, to] : fromTo)
        if (const Value* v = find(from)) moving.emplace_back(to, *v);
    for (const auto& [from, to] : fromTo) {
        (void)to;
        if (find(from)) deleteKey(from);
    }
    for (auto& [to, v] : moving) put(to, v);
}

void deleteKey(std::string_view key) {
    ensureOpen();
    Store& s = store();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.pending[std::string(key)] = std::nullopt;
}

void deleteAll() {
    ensureOpen();
    Store& s = store();
    s.values.clear();
    // Earlier changes are dropped, since the table is emptied anyway; sets after this call become
    // pending and follow the clear.
    s.pending.clear();
    s.pendingClear = true;
}

bool save() {
    ensureOpen();
    return commit();
}

bool canSave() {
    ensureOpen();
    return store().canSave;
}
std::string saveProblem() {
    ensureOpen();
    return store().problem;
}
bool startedAfresh() {
    ensureOpen();
    return store().afresh;
}
std::string setAsidePath() {
    ensureOpen();
    return store().asidePath;
}
std::string filePath() {
    ensureOpen();
    return store().path;
}

void open() { ensureOpen(); }

namespace testing {
void noteKeys(bool on) {
    noting = on;
    if (on) noted().clear();
}
const KeyTypes& keysNoted() { return noted(); }
}  // namespace testing

void close() {
    Store& s = store();
    if (!s.opened) return;
    // Comes before closeDb, which drops the connection commit writes through. The maps are emptied
    // below whatever its result, so the next use starts from the file.
    commit();
    closeDb(s);
    // At exit the runtime's own lists may already be gone.
    if (!s.quiet) runtime::removeSystem(&s.system);
    s.opened = false;
    s.values.clear();
    s.pending.clear();
    s.pendingClear = false;
}

}  // namespace hy::prefs
